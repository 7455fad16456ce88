/*
 * Forwards calls on a handle to the record it names in the live manager, looking that record up
 * again each time. Resolve is the gate: null means the call does nothing or the query gives its
 * dead-tween answer, while a record also proves that the manager exists, so the later Instance()
 * calls need no check. Plain settings are written straight into the record, whereas building a
 * timeline and jumping in time go through the manager. Delay, loops, play and pause are ignored
 * once the tween has a parent sequence.
 */
#include "platform/TweenHandle.h"

#include <algorithm>
#include <utility>

#include "platform/TweenManager.h"
#include "platform/TweenRecord.h"

namespace hoopfall::platform {

TweenRecord* TweenHandle::Resolve() const {
    TweenManager* m = TweenManager::Instance();
    return m ? m->Find(*this) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* r = Resolve()) r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Inside a sequence the delay is part of the timeline, fixed when it was added.
    if (TweenRecord* r = Resolve(); r && r->parent < 0) r->delay = std::max(0.0f, seconds);
    return *this;
}

// Any negative count is stored as -1 and 0 becomes 1, so the count stored here is never 0 and
// LoopOf can use loops - 1 as the last loop's index.
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = Resolve(); r && r->parent < 0) {
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
    return *this;
}

// Capture reads this flag once, on the first update, so changing it after the tween has started
// has no effect.
TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (TweenRecord* r = Resolve()) r->relative = relative;
    return *this;
}

// Tick reads this flag from top-level records, so a nested tween follows the clock of its
// outermost sequence.
TweenHandle& TweenHandle::SetUpdate(bool ignoreTimeScale) {
    if (TweenRecord* r = Resolve()) r->realTime = ignoreTimeScale;
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (TweenRecord* r = Resolve()) r->autoKill = autoKill;
    return *this;
}

// Capture applies this after the relative offset, so it too must be set before the first update.
TweenHandle& TweenHandle::SetShortestRotation(bool shortest) {
    if (TweenRecord* r = Resolve()) r->shortestRotation = shortest;
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target, GameObject* owner) {
    if (TweenRecord* r = Resolve()) {
        r->key = target;
        r->owner = owner;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> call) {
    if (TweenRecord* r = Resolve()) r->onComplete = std::move(call);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> call) {
    if (TweenRecord* r = Resolve()) r->onUpdate = std::move(call);
    return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> call) {
    if (TweenRecord* r = Resolve()) r->onStepComplete = std::move(call);
    return *this;
}

// The position is the duration before the new item counts: on a 3 second timeline the tween lands
// at 3, and a 2 second tween makes the total 5.
TweenHandle& TweenHandle::Append(TweenHandle tween) {
    if (TweenRecord* s = Resolve(); s && TweenManager::Instance()->CanBuild(*s))
        TweenManager::Instance()->Adopt(index_, tween, s->duration, false);
    return *this;
}

// Leaves lastInsert alone, so a later Join still lines up with the last tween and not with the
// gap.
TweenHandle& TweenHandle::AppendInterval(float seconds) {
    if (TweenRecord* s = Resolve(); s && TweenManager::Instance()->CanBuild(*s))
        s->duration += std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::AppendCallback(std::function<void()> call) {
    if (TweenRecord* s = Resolve(); s && TweenManager::Instance()->CanBuild(*s))
        TweenManager::Instance()->AddCallback(index_, std::move(call), s->duration);
    return *this;
}

TweenHandle& TweenHandle::Join(TweenHandle tween) {
    if (TweenRecord* s = Resolve(); s && TweenManager::Instance()->CanBuild(*s))
        TweenManager::Instance()->Adopt(index_, tween, s->lastInsert, false);
    return *this;
}

TweenHandle& TweenHandle::Insert(float atPosition, TweenHandle tween) {
    if (TweenRecord* s = Resolve(); s && TweenManager::Instance()->CanBuild(*s))
        TweenManager::Instance()->Adopt(index_, tween, std::max(0.0f, atPosition), false);
    return *this;
}

TweenHandle& TweenHandle::InsertCallback(float atPosition, std::function<void()> call) {
    if (TweenRecord* s = Resolve(); s && TweenManager::Instance()->CanBuild(*s))
        TweenManager::Instance()->AddCallback(index_, std::move(call), std::max(0.0f, atPosition));
    return *this;
}

TweenHandle& TweenHandle::Prepend(TweenHandle tween) {
    if (TweenRecord* s = Resolve(); s && TweenManager::Instance()->CanBuild(*s))
        TweenManager::Instance()->Adopt(index_, tween, 0.0, true);
    return *this;
}

// Negative seconds count as 0, which keeps items from moving to a position before 0.
TweenHandle& TweenHandle::PrependInterval(float seconds) {
    if (TweenRecord* s = Resolve(); s && TweenManager::Instance()->CanBuild(*s))
        TweenManager::Instance()->Shift(*s, std::max(0.0f, seconds));
    return *this;
}

void TweenHandle::Complete(bool withCallbacks) {
    if (TweenRecord* r = Resolve()) TweenManager::Instance()->CompleteRecord(*r, withCallbacks);
}

void TweenHandle::Rewind(bool includeDelay) {
    if (TweenRecord* r = Resolve()) TweenManager::Instance()->RewindRecord(*r, includeDelay, false);
}

void TweenHandle::Restart(bool includeDelay) {
    if (TweenRecord* r = Resolve()) TweenManager::Instance()->RewindRecord(*r, includeDelay, true);
}

void TweenHandle::Kill(bool complete) {
    if (TweenRecord* r = Resolve()) TweenManager::Instance()->KillRecord(*r, complete);
}

// Tick skips the record from now on, but elapsed time and delay keep their values, so Play resumes
// from the same point.
void TweenHandle::Pause() {
    if (TweenRecord* r = Resolve(); r && r->parent < 0) r->playing = false;
}

void TweenHandle::Play() {
    if (TweenRecord* r = Resolve(); r && r->parent < 0 && !r->complete) r->playing = true;
}

bool TweenHandle::IsActive() const {
    return Resolve() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenRecord* r = Resolve();
    // Tested before r moves up to the root, because an item that has ended is not playing even
    // while its sequence runs on.
    if (!r || r->complete) return false;
    // A nested tween plays when its outermost sequence does.
    const TweenManager* m = TweenManager::Instance();
    while (r->parent >= 0) r = &m->At(r->parent);
    return r->playing && !r->complete;
}

bool TweenHandle::IsComplete() const {
    const TweenRecord* r = Resolve();
    return r && r->complete;
}

float TweenHandle::Duration(bool includeLoops) const {
    const TweenRecord* r = Resolve();
    if (!r) return 0.0f;
    return static_cast<float>(includeLoops ? TweenManager::FullDuration(*r) : r->duration);
}

// With 2 second loops and 5 seconds elapsed this gives 5 for all loops and 1 for the current one.
// On completion LoopOf reports a full loop, so the second form gives 2 and not 0.
float TweenHandle::Elapsed(bool includeLoops) const {
    const TweenRecord* r = Resolve();
    if (!r) return 0.0f;
    return static_cast<float>(includeLoops ? r->elapsed
                                           : TweenManager::LoopOf(*r, r->elapsed).position);
}

int TweenHandle::CompletedLoops() const {
    const TweenRecord* r = Resolve();
    return r ? r->completedLoops : 0;
}

}  // namespace hoopfall::platform
