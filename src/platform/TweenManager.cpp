/*
 * Runs tweens and sequences from a pool of records that handles name by index and serial. Tick
 * advances each playing top-level record: Advance uses up the delay, then Go writes a tweener's
 * value or moves a sequence's timeline, which calls Go again for its items. Items hang off their
 * sequence in a list sorted by position and are never ticked on their own. User callbacks can run
 * in the middle of all this, so kills only mark records, controls on an updating record are
 * postponed to FinishUpdate, and the outermost BusyScope frees records at the end.
 */
#include "platform/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TweenRecord.h"

namespace hoopfall::platform {

namespace {

constexpr int kMinChunk = 16;
// Negative, so that a callback at position 0 still lies after it and fires on the first forward
// move.
constexpr double kBeforeStart = -1.0;  // a timeline position before every item

// The target here is the record itself, as set by the accessor form of To. That pointer stays good
// because pool chunks never move.
void SetThroughAccessor(void* target, const float* value) {
    auto* r = static_cast<TweenRecord*>(target);
    if (r->floatSet) r->floatSet(value[0]);
}

void GetThroughAccessor(const void* target, float* value) {
    const auto* r = static_cast<const TweenRecord*>(target);
    value[0] = r->floatGet ? r->floatGet() : 0.0f;
}

// Leaves started and the captured start and end alone, so a replayed tween runs between the same
// values as before.
void ResetPlayState(TweenRecord& r) {
    r.before = true;
    r.elapsed = 0.0;
    r.loopIndex = 0;
    r.completedLoops = 0;
    r.complete = false;
}

}  // namespace

// Scopes nest when a callback kills or completes another tween, so only the outermost one flushes.
// Flushing earlier would erase entries from active_ while Tick is still indexing it.
TweenManager::BusyScope::~BusyScope() {
    if (--m_.busy_ == 0 && m_.needsFlush_) m_.Flush();
}

TweenManager::TweenManager(Scene& scene, int capacity) : chunkSize_(std::max(capacity, kMinChunk)) {
    instance_ = this;
    free_.reserve(static_cast<size_t>(chunkSize_));
    active_.reserve(static_cast<size_t>(chunkSize_));
    Grow();
    // The scene keeps its listeners for good, so one left behind by a dead manager must do nothing.
    scene.AddDestroyListener([this](GameObject& object) {
        if (instance_ == this) OnObjectDestroyed(object);
    });
}

// A newer manager may have taken over instance_ already, and it must stay registered.
TweenManager::~TweenManager() {
    if (instance_ == this) instance_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Pool

TweenRecord& TweenManager::At(int index) const {
    return chunks_[static_cast<size_t>(index / chunkSize_)]
                  [static_cast<size_t>(index % chunkSize_)];
}

// A reused record has a new serial, so old handles miss it. Killed records are refused at once,
// even though they are freed only at the next flush.
TweenRecord* TweenManager::Find(const TweenHandle& handle) const {
    if (handle.serial_ == 0 || handle.index_ < 0 || handle.index_ >= recordCount_) return nullptr;
    TweenRecord& r = At(handle.index_);
    return r.serial == handle.serial_ && !r.killed ? &r : nullptr;
}

void TweenManager::Grow() {
    // Chunks never move, so records stay put while callbacks create tweens mid-update.
    chunks_.push_back(std::make_unique<TweenRecord[]>(static_cast<size_t>(chunkSize_)));
    int first = recordCount_;
    recordCount_ += chunkSize_;
    if (chunks_.size() > 1) {
        extraRecords_ += chunkSize_;
        Log::Warning("tweens: the pool ran out and grew to " + std::to_string(recordCount_) +
                     " records");
    }
    // Pushed from high to low so that Allocate, which pops the back, hands out the lowest index
    // first: with 16 records, 0 comes before 1.
    for (int i = recordCount_ - 1; i >= first; --i) free_.push_back(i);
}

TweenHandle TweenManager::Allocate(TweenRecord*& out) {
    if (free_.empty()) Grow();
    int index = free_.back();
    free_.pop_back();
    TweenRecord& r = At(index);
    if (++nextSerial_ == 0) ++nextSerial_;  // 0 marks free records and empty handles
    r.serial = nextSerial_;
    out = &r;
    return TweenHandle(index, r.serial);
}

// Puts the record on the list that Tick walks. Timeline callbacks use plain Allocate, since they
// are reached through their sequence alone.
TweenHandle TweenManager::AllocatePlaying(TweenRecord*& out) {
    TweenHandle handle = Allocate(out);
    active_.push_back(handle.index_);
    ++activeCount_;
    return handle;
}

// Frees the whole subtree. The next link is read before the recursive call, because releasing a
// child resets its record and wipes that link.
void TweenManager::Release(int index) {
    TweenRecord& r = At(index);
    for (int c = r.firstChild; c >= 0;) {
        int next = At(c).next;
        Release(c);
        c = next;
    }
    r = TweenRecord{};
    free_.push_back(index);
}

void TweenManager::Flush() {
    needsFlush_ = false;
    // Nested entries go first: releasing a sequence frees its children's records too.
    std::erase_if(active_, [this](int index) { return At(index).parent >= 0; });
    std::erase_if(active_, [this](int index) {
        if (!At(index).killed) return false;
        Release(index);
        return true;
    });
}

// Top-level tweens of the object are killed. Inside a sequence the affected items only lose their
// target, so the timeline keeps its length and the other items and callbacks still play.
void TweenManager::OnObjectDestroyed(GameObject& object) {
    BusyScope busy(*this);
    for (size_t i = 0; i < active_.size(); ++i) {
        TweenRecord& r = At(active_[i]);
        if (r.killed || r.parent >= 0) continue;
        if (r.owner == &object) {
            MarkKilled(r);
        } else if (r.kind == TweenKind::Sequence) {
            for (int c = r.firstChild; c >= 0; c = At(c).next) LoseTarget(At(c), &object);
        }
    }
}

// Once a record is lost, everything below it is too, which the recursion expresses by passing a
// null object down.
void TweenManager::LoseTarget(TweenRecord& r, const GameObject* object) {
    bool lost = !object || r.owner == object;
    if (lost) r.targetLost = true;
    for (int c = r.firstChild; c >= 0; c = At(c).next) LoseTarget(At(c), lost ? nullptr : object);
}

// ---------------------------------------------------------------------------------------------
// Creating

TweenHandle TweenManager::To(void* target, TweenSetter set, TweenGetter get, int components,
                             const float* end, float duration) {
    if (!set || !end || components < 1 || components > 4) {
        Log::Error("tweens: To needs a setter and 1 to 4 end values");
        return {};
    }
    TweenRecord* r = nullptr;
    TweenHandle handle = AllocatePlaying(r);
    r->target = target;
    r->set = set;
    r->get = get;
    r->components = components;
    std::copy(end, end + components, r->given);
    // A zero duration is allowed: such a tween jumps to its end value on its first update and
    // completes.
    r->duration = std::max(0.0f, duration);
    return handle;
}

TweenHandle TweenManager::To(std::function<float()> get, std::function<void(float)> set, float end,
                             float duration) {
    if (!set) {
        Log::Error("tweens: To needs a setter");
        return {};
    }
    TweenRecord* r = nullptr;
    TweenHandle handle = AllocatePlaying(r);
    r->floatGet = std::move(get);
    r->floatSet = std::move(set);
    r->target = r;
    r->set = &SetThroughAccessor;
    r->get = &GetThroughAccessor;
    r->given[0] = end;
    r->duration = std::max(0.0f, duration);
    return handle;
}

TweenHandle TweenManager::Sequence() {
    TweenRecord* r = nullptr;
    TweenHandle handle = AllocatePlaying(r);
    r->kind = TweenKind::Sequence;
    // Linear keeps timeline seconds equal to played seconds unless SetEase asks for something
    // else.
    r->ease = Ease::Linear;
    return handle;
}

// Matches the key given through SetTarget, not the pointer being written to. Nested tweens are
// skipped and stay with their sequence. A null target is refused, since it would match tweens
// whose key is null.
int TweenManager::KillTweensOf(const void* target, bool complete) {
    if (!target) return 0;
    BusyScope busy(*this);
    int count = 0;
    const size_t n = active_.size();  // tweens made by completion callbacks are not included
    for (size_t i = 0; i < n; ++i) {
        TweenRecord& r = At(active_[i]);
        if (r.killed || r.parent >= 0 || r.key != target) continue;
        KillRecord(r, complete);
        ++count;
    }
    return count;
}

void TweenManager::Tick() {
    BusyScope busy(*this);
    const double scaled = Time::deltaTime();
    const double real = Time::unscaledDeltaTime();
    const size_t n = active_.size();  // tweens made during this update start on the next frame
    // Indexed rather than iterated, because a callback that creates a tween appends to active_ and
    // may reallocate it.
    for (size_t i = 0; i < n; ++i) {
        TweenRecord& r = At(active_[i]);
        if (r.killed || r.parent >= 0 || !r.playing || r.complete) continue;
        const double dt = r.realTime ? real : scaled;
        // With the time scale at 0, scaled tweens stand still and fire no callbacks, while those
        // on real time go on.
        if (dt > 0.0) Advance(r, dt);
    }
}

// ---------------------------------------------------------------------------------------------
// Timing

int TweenManager::EffectiveLoops(const TweenRecord& r) {
    return r.duration > 0.0 ? r.loops : 1;
}

double TweenManager::FullDuration(const TweenRecord& r) {
    if (r.duration <= 0.0) return 0.0;
    if (r.loops < 0) return std::numeric_limits<double>::infinity();
    return r.duration * r.loops;
}

// The room an item takes on a timeline. The delay counts once, not per loop: a delay of 1 with 3
// loops of 2 seconds gives 7.
double TweenManager::Span(const TweenRecord& r) {
    return r.delay + FullDuration(r);
}

// Splits elapsed time into loop index and position. With 3 loops of 2 seconds, 5 gives loop 2 at
// 1, and 4 gives loop 2 at 0. At 6 it reports the last loop at its full length, not a loop 3 at 0,
// so the end value is what gets shown.
TweenManager::LoopState TweenManager::LoopOf(const TweenRecord& r, double elapsed) {
    const double d = r.duration;
    if (d <= 0.0) return {0, 0.0, true};
    if (r.loops >= 0 && elapsed >= d * r.loops) return {r.loops - 1, d, true};
    // The cap keeps the conversion to int in range for a forever loop with a very short duration.
    double loop = std::min(std::floor(elapsed / d), 1e9);
    if (r.loops >= 0) loop = std::min(loop, static_cast<double>(r.loops - 1));
    return {static_cast<int>(loop), std::clamp(elapsed - loop * d, 0.0, d), false};
}

// Maps a position within a loop to a place on the timeline. On the way back of a 4 second yoyo,
// position 1 gives 3. The clamp stops curves that overshoot from leaving the timeline.
double TweenManager::TimelineAt(const TweenRecord& s, int loop, double position) {
    const double d = s.duration;
    if (d <= 0.0) return 0.0;
    const bool back = s.loopType == LoopType::Yoyo && loop % 2 == 1;
    if (s.ease == Ease::Linear) return back ? d - position : position;
    double f = position / d;
    if (back) f = 1.0 - f;
    return std::clamp(d * Evaluate(s.ease, static_cast<float>(f)), 0.0, d);
}

// ---------------------------------------------------------------------------------------------
// Playing

void TweenManager::Advance(TweenRecord& r, double dt) {
    if (r.delayElapsed < r.delay) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay) return;
        // Time beyond the delay is played in the same update: with a delay of 0.5, 0.4 already
        // waited and a step of 0.3, the tween moves by 0.2.
        dt = r.delayElapsed - r.delay;
        r.delayElapsed = r.delay;
    }
    // While this is set, Complete, Rewind, Restart and a completing Kill only leave a request, so
    // a callback cannot change the state that Go is working through.
    r.updating = true;
    Go(r, std::min(r.elapsed + dt, FullDuration(r)), true);
    r.updating = false;
    FinishUpdate(r);
}

void TweenManager::Go(TweenRecord& r, double elapsed, bool callbacks) {
    if (r.kind == TweenKind::Sequence)
        GoSequence(r, elapsed, callbacks);
    else
        GoTweener(r, elapsed, callbacks);
}

void TweenManager::GoTweener(TweenRecord& r, double elapsed, bool callbacks) {
    // Start values are read here and not at creation, so they reflect the target once the delay is
    // over.
    if (!r.started) {
        Capture(r);
        r.started = true;
    }
    if (r.renewPending) {
        // A new loop of an incremental sequence: carry on from wherever the target is now.
        r.renewPending = false;
        float current[4] = {};
        if (r.get && !r.targetLost) r.get(r.target, current);
        // The offset moves the whole motion: a tween captured as 0 to 2 whose target now stands at
        // 5 runs from 5 to 7.
        for (int c = 0; c < r.components; ++c) r.offset[c] = current[c] - r.start[c];
    }
    const LoopState state = LoopOf(r, elapsed);
    const int loopsBefore = r.completedLoops;
    const bool wasComplete = r.complete;
    r.elapsed = elapsed;
    r.loopIndex = state.loop;
    r.complete = state.complete;
    r.completedLoops = state.complete ? EffectiveLoops(r) : state.loop;
    r.before = false;
    // State and value are both up to date before any callback runs, so callbacks see the new
    // position.
    ApplyValue(r, state.loop, state.position);
    if (!callbacks) return;
    // One long step can end several loops: with 1 second loops, going from 0.5 to 2.5 fires this
    // twice.
    for (int i = loopsBefore; i < r.completedLoops && !r.killed; ++i)
        Fire(r, &TweenRecord::onStepComplete);
    if (!r.killed) Fire(r, &TweenRecord::onUpdate);
    if (!r.killed && r.complete && !wasComplete) Fire(r, &TweenRecord::onComplete);
}

void TweenManager::GoSequence(TweenRecord& s, double elapsed, bool callbacks) {
    s.started = true;
    s.before = false;
    const LoopState state = LoopOf(s, elapsed);
    const bool wasComplete = s.complete;
    // Loops that end within this step are played out one by one, so a long frame skips no item or
    // callback. The last loop never ends in here; its step callback fires further down.
    while (s.loopIndex < state.loop) {
        MoveTimeline(s, TimelineAt(s, s.loopIndex, s.duration), callbacks);
        if (s.killed) return;
        s.completedLoops = s.loopIndex + 1;
        if (callbacks) {
            Fire(s, &TweenRecord::onStepComplete);
            if (s.killed) return;
        }
        // After a yoyo's forward loop the timeline stays at its end, ready to run back. After a
        // full round trip it goes before the start, so that callbacks at position 0 can fire
        // again.
        ++s.loopIndex;
        // Nested, an incremental sequence plays like Restart: its parent owns the values.
        if (s.loopType == LoopType::Incremental && s.parent < 0)
            Renew(s);
        else if (s.loopType != LoopType::Yoyo || s.loopIndex % 2 == 0)
            MoveTimeline(s, kBeforeStart, false);
    }
    // Unwinds the current loop to where it began, then steps to the previous one. A loop that is
    // not a yoyo must also be placed at its end, so that the final move below runs backwards
    // through it.
    while (s.loopIndex > state.loop) {  // only nested, while a parent plays backwards
        const bool back = s.loopType == LoopType::Yoyo && s.loopIndex % 2 == 1;
        MoveTimeline(s, back ? s.duration : kBeforeStart, false);
        --s.loopIndex;
        s.completedLoops = s.loopIndex;
        if (s.loopType != LoopType::Yoyo) MoveTimeline(s, s.duration, false);
    }
    MoveTimeline(s, TimelineAt(s, state.loop, state.position), callbacks);
    if (s.killed) return;
    s.elapsed = elapsed;
    s.complete = state.complete;
    s.completedLoops = state.complete ? EffectiveLoops(s) : state.loop;
    if (!callbacks) return;
    const bool justCompleted = s.complete && !wasComplete;
    // Covers the last loop, which the loop above leaves out.
    if (justCompleted) Fire(s, &TweenRecord::onStepComplete);
    if (!s.killed) Fire(s, &TweenRecord::onUpdate);
    if (!s.killed && justCompleted) Fire(s, &TweenRecord::onComplete);
}

// Moves every affected item from the old position to the new one. Timeline callbacks fire when
// they lie after the old position and up to the new one, so a callback at 2 fires on a move from 1
// to 2 and not again from 2 to 3.
void TweenManager::MoveTimeline(TweenRecord& s, double to, bool callbacks) {
    const double from = s.timeline;
    if (to == from) return;
    s.timeline = to;
    if (to > from) {
        // Forwards in timeline order, so later items write over earlier ones on a shared value.
        for (int i = s.firstChild; i >= 0;) {
            TweenRecord& c = At(i);
            i = c.next;
            // The list is sorted by position, so nothing further on has been reached yet.
            if (c.seqStart > to) break;
            if (c.kind == TweenKind::Callback) {
                if (callbacks && c.seqStart > from) Fire(c, &TweenRecord::onComplete);
            } else {
                UpdateChild(c, to, callbacks);
            }
            if (s.killed) return;
        }
    } else {
        // Backwards in reverse order, so the earliest item restores a shared value last.
        for (int i = s.lastChild; i >= 0;) {
            TweenRecord& c = At(i);
            i = c.prev;
            // An item that never started has written nothing, so there is nothing to undo.
            if (c.kind == TweenKind::Callback || !c.started) continue;
            UpdateChild(c, to, false);
            if (s.killed) return;
        }
    }
}

// Turns a timeline position into the item's own elapsed time. For an item at 3 with a delay of 1
// and a length of 2, position 4.5 gives 0.5 and position 10 is cut to 2, so an item jumped over in
// one step still reaches its end value.
void TweenManager::UpdateChild(TweenRecord& c, double to, bool callbacks) {
    const double local = to - c.seqStart;
    if (local < 0.0) {
        if (!c.before) ResetChild(c);
        return;
    }
    double elapsed = local - c.delay;
    if (elapsed < 0.0) {
        if (!c.started) return;  // still in its delay: nothing captured, nothing to show
        elapsed = 0.0;
    }
    elapsed = std::min(elapsed, FullDuration(c));
    // Without this check an ended item would be written again on each move and fire its update
    // callback each time.
    if (c.started && !c.before && c.elapsed == elapsed) return;
    Go(c, elapsed, callbacks);
}

// Undoes an item that the timeline has moved back past. The offset is included, so it returns to
// where the current incremental loop began and not to the first captured value.
void TweenManager::ResetChild(TweenRecord& c) {
    if (c.started) {
        if (c.kind == TweenKind::Sequence) {
            MoveTimeline(c, kBeforeStart, false);
        } else {
            float value[4];
            for (int i = 0; i < c.components; ++i) value[i] = c.start[i] + c.offset[i];
            Write(c, value);
        }
    }
    ResetPlayState(c);
}

// Returns to the values captured first, dropping incremental offsets, unlike ResetChild. Items go
// in reverse, so that the earliest one restores a shared value last. Since started stays set, a
// rewound sequence still takes no new items.
void TweenManager::ResetAll(TweenRecord& r) {
    if (r.kind == TweenKind::Sequence) {
        for (int i = r.lastChild; i >= 0; i = At(i).prev)
            if (At(i).kind != TweenKind::Callback) ResetAll(At(i));
        r.timeline = kBeforeStart;
    } else {
        std::fill(std::begin(r.offset), std::end(r.offset), 0.0f);
        r.renewPending = false;
        if (r.started) Write(r, r.start);
    }
    ResetPlayState(r);
}

void TweenManager::Renew(TweenRecord& s) {
    // Nothing is written: each item picks up the target's values when the timeline reaches it.
    for (int i = s.firstChild; i >= 0; i = At(i).next) {
        TweenRecord& c = At(i);
        if (c.kind == TweenKind::Callback) continue;
        ResetPlayState(c);
        if (c.kind == TweenKind::Sequence)
            Renew(c);
        else if (c.started)
            c.renewPending = true;
    }
    s.timeline = kBeforeStart;
}

// Runs once per record. Starting at 3 with a given value of 2, the end is 5 if relative and 2 if
// not. Without a getter, or with the target lost, the start is 0.
void TweenManager::Capture(TweenRecord& r) {
    float current[4] = {};
    if (r.get && !r.targetLost) r.get(r.target, current);
    for (int c = 0; c < r.components; ++c) {
        r.start[c] = current[c];
        r.end[c] = r.relative ? current[c] + r.given[c] : r.given[c];
        if (r.shortestRotation) r.end[c] = r.start[c] + Mathf::WrapAngle(r.end[c] - r.start[c]);
        r.offset[c] = 0.0f;
    }
}

// Incremental loops add the full change once per finished loop: for 0 to 10, halfway through loop
// 2 with a linear ease gives 5 + 20 = 25. A yoyo's way back flips the time before easing, so it
// retraces the same curve.
void TweenManager::ApplyValue(TweenRecord& r, int loop, double position) {
    const float f = r.duration > 0.0 ? static_cast<float>(position / r.duration) : 1.0f;
    const bool back = r.loopType == LoopType::Yoyo && loop % 2 == 1;
    const float eased = Evaluate(r.ease, back ? 1.0f - f : f);
    const float steps = r.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    float value[4];
    for (int c = 0; c < r.components; ++c) {
        const float change = r.end[c] - r.start[c];
        // At full ease the stored end is used directly, as start + change may miss it by a
        // rounding error.
        const float base = eased == 1.0f ? r.end[c] : r.start[c] + change * eased;
        value[c] = base + change * steps + r.offset[c];
    }
    Write(r, value);
}

// Values reach the target through here alone, so a killed tween or a lost target is never written
// to, while the timing carries on.
void TweenManager::Write(TweenRecord& r, const float* value) {
    if (!r.killed && !r.targetLost) r.set(r.target, value);
}

void TweenManager::Fire(TweenRecord& r, std::function<void()> TweenRecord::*slot) {
    std::function<void()>& stored = r.*slot;
    if (!stored) return;
    // Moved out while it runs, so a callback may replace its own slot; records are not freed
    // while any update is in progress, so `r` outlives the call.
    std::function<void()> call = std::move(stored);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly for the
    // check after the call.
    stored = nullptr;
    call();
    if (!(r.*slot)) r.*slot = std::move(call);
}

// Carries out what callbacks asked for during the update. There is one request slot, so the last
// request wins, while a kill is kept apart and runs after it. Requests are cleared first, because
// CompleteRecord comes back into this method.
void TweenManager::FinishUpdate(TweenRecord& r) {
    if (r.killed) return;
    if (r.pending != TweenPendingOp::None || r.pendingKill) {
        const TweenPendingOp op = std::exchange(r.pending, TweenPendingOp::None);
        const bool kill = std::exchange(r.pendingKill, false);
        switch (op) {
            case TweenPendingOp::Complete:
                CompleteRecord(r, r.pendingFlag);
                break;
            case TweenPendingOp::Rewind:
                RewindRecord(r, r.pendingFlag, false);
                break;
            case TweenPendingOp::Restart:
                RewindRecord(r, r.pendingFlag, true);
                break;
            case TweenPendingOp::None:
                break;
        }
        if (kill) MarkKilled(r);
        if (r.killed) return;
    }
    // Checked after the requests: a Restart from OnComplete has cleared complete by now, so the
    // tween plays on instead of being killed.
    if (r.complete) {
        r.playing = false;
        if (r.autoKill) MarkKilled(r);
    }
}

// ---------------------------------------------------------------------------------------------
// Controls

void TweenManager::CompleteRecord(TweenRecord& r, bool withCallbacks) {
    if (r.killed || r.parent >= 0 || r.loops < 0) return;
    if (r.updating) {
        r.pending = TweenPendingOp::Complete;
        r.pendingFlag = withCallbacks;
        return;
    }
    if (r.complete) return;
    BusyScope busy(*this);
    // The delay is skipped as well, so a tween still waiting completes right away.
    r.delayElapsed = r.delay;
    r.updating = true;
    Go(r, FullDuration(r), withCallbacks);
    r.updating = false;
    FinishUpdate(r);
}

void TweenManager::RewindRecord(TweenRecord& r, bool includeDelay, bool play) {
    if (r.killed || r.parent >= 0) return;
    if (r.updating) {
        r.pending = play ? TweenPendingOp::Restart : TweenPendingOp::Rewind;
        r.pendingFlag = includeDelay;
        return;
    }
    BusyScope busy(*this);
    ResetAll(r);
    r.delayElapsed = includeDelay ? 0.0 : r.delay;
    r.playing = play;
}

// A plain kill takes effect at once, even inside a callback. One that completes first must wait
// for the running update to finish.
void TweenManager::KillRecord(TweenRecord& r, bool complete) {
    if (r.killed || r.parent >= 0) return;
    BusyScope busy(*this);
    if (complete) {
        if (r.updating) {
            r.pending = TweenPendingOp::Complete;
            r.pendingFlag = true;
            r.pendingKill = true;
            return;
        }
        // A forever loop cannot complete, so this does nothing for it and the kill below still
        // applies.
        CompleteRecord(r, true);
        if (r.killed) return;
    }
    MarkKilled(r);
}

// Marks the whole subtree, so handles to nested tweens go inert too. The count covers top-level
// records only. Callers hold a BusyScope, and the records are released when the outermost one
// ends.
void TweenManager::MarkKilled(TweenRecord& r) {
    if (r.killed) return;
    r.killed = true;
    r.playing = false;
    if (r.parent < 0) --activeCount_;
    needsFlush_ = true;
    for (int c = r.firstChild; c >= 0; c = At(c).next) MarkKilled(At(c));
}

// ---------------------------------------------------------------------------------------------
// Building sequences

bool TweenManager::CanBuild(const TweenRecord& s) const {
    if (s.kind == TweenKind::Sequence && !s.started && s.parent < 0) return true;
    Log::Warning("tweens: only a sequence that has not started playing can take more items");
    return false;
}

// Takes over a top-level tween or sequence. Since CanBuild admits only a top-level sequence,
// refusing nested children and the sequence itself is enough to rule out cycles.
void TweenManager::Adopt(int sequence, const TweenHandle& child, double at, bool prepend) {
    TweenRecord& s = At(sequence);
    TweenRecord* c = Find(child);
    if (!c || c == &s || c->parent >= 0 || c->started) {
        Log::Warning("tweens: a sequence takes only live tweens that have not started playing");
        return;
    }
    if (c->loops < 0) {
        Log::Warning("tweens: a forever loop plays once inside a sequence");
        c->loops = 1;
    }
    const double span = Span(*c);
    if (prepend) {
        Shift(s, span);
        at = 0.0;
    }
    c->parent = sequence;
    c->seqStart = at;
    Link(s, child.index_, prepend);
    // An item that fits inside the timeline leaves its length alone: with 5 seconds, one of length
    // 2 inserted at 1 keeps 5, and at 4 makes it 6.
    s.duration = std::max(s.duration, at + span);
    s.lastInsert = at;
    --activeCount_;
    needsFlush_ = true;
    // When idle, the child leaves active_ at once. During an update its entry stays until the
    // flush, and the loops skip it by its parent.
    if (busy_ == 0) Flush();
}

// The call is kept in the onComplete slot, where MoveTimeline finds it. lastInsert is not changed,
// so Join still refers to the last tween.
void TweenManager::AddCallback(int sequence, std::function<void()> call, double at) {
    TweenRecord* c = nullptr;
    TweenHandle handle = Allocate(c);
    TweenRecord& s = At(sequence);
    c->kind = TweenKind::Callback;
    c->onComplete = std::move(call);
    c->parent = sequence;
    c->seqStart = at;
    Link(s, handle.index_, false);
    s.duration = std::max(s.duration, at);
}

// Searches from the tail, as most additions belong at the end. With items at 0, 2 and 5, a new one
// at 2 goes right before 5. Insertion at the head relies on Adopt having shifted the other items
// first.
void TweenManager::Link(TweenRecord& s, int childIndex, bool atHead) {
    TweenRecord& c = At(childIndex);
    int after = -1;
    if (!atHead) {
        // Kept sorted by position; items at the same position keep the order they were added in.
        after = s.lastChild;
        while (after >= 0 && At(after).seqStart > c.seqStart) after = At(after).prev;
    }
    c.prev = after;
    c.next = after >= 0 ? At(after).next : s.firstChild;
    if (c.prev >= 0)
        At(c.prev).next = childIndex;
    else
        s.firstChild = childIndex;
    if (c.next >= 0)
        At(c.next).prev = childIndex;
    else
        s.lastChild = childIndex;
}

// Moving all items by the same amount keeps the list sorted, and lastInsert moves along so that it
// still points at the same item.
void TweenManager::Shift(TweenRecord& s, double seconds) {
    for (int c = s.firstChild; c >= 0; c = At(c).next) At(c).seqStart += seconds;
    s.duration += seconds;
    s.lastInsert += seconds;
}

}  // namespace hoopfall::platform
