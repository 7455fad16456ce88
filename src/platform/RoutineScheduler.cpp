/*
 * Keeps started coroutines in one list and resumes them when the wait stored in their promise is
 * over. Start runs a routine at once up to its first wait; after that the frame, end-of-frame and
 * fixed-step passes ask Due about the entries and hand the ready ones to Resume. A pass serial
 * keeps a routine from being resumed twice in one pass. Stopping a routine only empties its entry,
 * and Compact erases it later, because indices into the list must hold while routines run.
 */
#include "platform/RoutineScheduler.h"

#include <algorithm>

#include "platform/Time.h"

namespace hoopfall::platform {

namespace detail {
double ScaledNow() {
    return Time::time();
}
double RealNow() {
    return Time::realtimeSinceStartup();
}
}  // namespace detail

namespace {
// Clocks are sums of float frame times; this keeps 30 frames of 1/60 s equal to 0.5 s.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::RoutineScheduler() {
    entries_.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Start(Component& owner, std::string_view name, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    Entry e;
    e.owner = &owner;
    e.name = FixedName(name);
    e.handle = h;
    entries_.push_back(e);
    Resume(entries_.back(), Time::frameCount());
}

void RoutineScheduler::Resume(Entry& entry, int frame) {
    // The vector may grow while the routine runs, so keep the index, not the reference.
    size_t index = static_cast<size_t>(&entry - entries_.data());
    entries_[index].running = true;
    ++depth_;
    entries_[index].handle.resume();
    --depth_;
    Entry& e = entries_[index];
    e.running = false;
    e.suspendFrame = frame;
    // Stamped after the run, so a routine that waits again, or one started in the middle of a
    // pass, is not due until a later pass raises serial_.
    e.armedSerial = serial_;
    if (e.stopped || e.handle.done()) Kill(e);
}

// Leaves the dead entry in place, so a routine can stop others without shifting the entries a pass
// is walking.
void RoutineScheduler::Kill(Entry& e) {
    if (e.running) {
        e.stopped = true;  // destroyed once it suspends
        return;
    }
    if (e.handle) e.handle.destroy();
    e.handle = {};
    e.owner = nullptr;
    e.stopped = true;
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
    for (Entry& e : entries_)
        if (e.owner == &owner && !e.stopped && e.name == name) Kill(e);
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& e : entries_)
        if (e.owner == &owner && !e.stopped) Kill(e);
}

bool RoutineScheduler::IsRunning(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.owner == &owner && !e.stopped && e.name == name;
    });
}

int RoutineScheduler::runningCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::Due(const Entry& e, WaitKind phase, int frame) const {
    // Tested before the promise is read: a killed entry has an empty handle.
    if (e.stopped || e.running || e.armedSerial == serial_) return false;
    const auto& p = e.handle.promise();
    switch (phase) {
        case WaitKind::FixedStep:
            return p.wait == WaitKind::FixedStep;
        case WaitKind::EndOfFrame:
            return p.wait == WaitKind::EndOfFrame;
        default:
            switch (p.wait) {
                case WaitKind::NextFrame:
                    // Strictly later: a routine that suspended in frame 10 resumes in frame 11,
                    // even if the pass of frame 10 is still to come.
                    return frame > e.suspendFrame;
                case WaitKind::ScaledSeconds:
                    return Time::time() + kTimeEpsilon >= p.until;
                case WaitKind::RealSeconds:
                    return Time::realtimeSinceStartup() + kTimeEpsilon >= p.until;
                default:
                    return false;
            }
    }
}

void RoutineScheduler::RunPhase(WaitKind phase, int frame) {
    ++serial_;
    // Fixed up front, so entries added during the pass are not visited by it.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i)
        if (Due(entries_[i], phase, frame)) Resume(entries_[i], frame);
    // When the pass was run from inside a routine, an outer Resume still holds an index that
    // erasing could shift.
    if (depth_ == 0) Compact();
}

void RoutineScheduler::RunFramePhase(int frame) {
    RunPhase(WaitKind::NextFrame, frame);
}
void RoutineScheduler::RunEndOfFramePhase() {
    RunPhase(WaitKind::EndOfFrame, Time::frameCount());
}
void RoutineScheduler::RunFixedStepPhase() {
    RunPhase(WaitKind::FixedStep, Time::frameCount());
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.running; });
}

void RoutineScheduler::Clear() {
    for (Entry& e : entries_) {
        if (e.handle && !e.running) e.handle.destroy();
        e.handle = {};
    }
    entries_.clear();
}

}  // namespace hoopfall::platform
