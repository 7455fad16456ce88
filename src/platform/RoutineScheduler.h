#pragma once

#include <string_view>
#include <vector>

#include "platform/FixedName.h"
#include "platform/Routine.h"

namespace hoopfall::platform {

class Component;

/// Runs the timed routines of a scene at their points of the frame.
class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` for `owner` under `name` and runs it up to its first wait.
    void Start(Component& owner, std::string_view name, Routine routine);
    /// Stops every routine of `owner` with that name.
    void Stop(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    bool IsRunning(const Component& owner, std::string_view name) const;
    int runningCount() const;

    /// Resumes the routines waiting for frames or seconds (after Update).
    void RunFramePhase(int frame);
    void RunEndOfFramePhase();
    void RunFixedStepPhase();
    /// Destroys every routine (scene teardown).
    void Clear();

  private:
    struct Entry {
        const Component* owner = nullptr;
        FixedName name;
        Routine::Handle handle{};
        int suspendFrame = 0;
        unsigned armedSerial = 0;
        bool running = false;
        bool stopped = false;
    };

    void Resume(Entry& e, int frame);
    void Kill(Entry& e);
    void Compact();
    bool Due(const Entry& e, WaitKind phase, int frame) const;
    void RunPhase(WaitKind phase, int frame);

    std::vector<Entry> entries_;
    unsigned serial_ = 1;
    int depth_ = 0;
};

}  // namespace hoopfall::platform
