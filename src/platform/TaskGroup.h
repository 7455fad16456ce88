#pragma once

#include <cstddef>
#include <exception>
#include <functional>

namespace hoopfall::platform {

/// Runs independent jobs at the same time: on one set of worker threads shared by every group of
/// the process on the desktop, and one after another in the calling thread where threads are
/// not used (the web build). Jobs must not share anything unguarded; Wait (or the destructor)
/// returns once every job of the group has finished.
class TaskGroup {
  public:
    TaskGroup() = default;
    ~TaskGroup();
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;

    /// Starts `job` (on the web build it runs before Run returns).
    void Run(std::function<void()> job);
    /// Waits for every job started so far, helping with the ones not yet taken, and throws again
    /// the first exception a job threw.
    void Wait();

    /// How many worker threads the shared set has started so far (it never shrinks).
    static size_t WorkerCount();

  private:
    friend class TaskGroupPool;

    /// Jobs queued or running; kept under the shared set's lock.
    size_t pending_ = 0;
    std::exception_ptr error_;
};

}  // namespace hoopfall::platform
