#pragma once

#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace hoopfall::platform {

/// Runs independent jobs at the same time: on worker threads on the desktop, and one after
/// another in the calling thread where threads are not used (the web build). Jobs must not
/// share anything unguarded; Wait (or the destructor) returns once every job has finished.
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

  private:
    /// Takes jobs off the queue until it is empty.
    void Drain();

    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> workers_;
    std::exception_ptr error_;
};

}  // namespace hoopfall::platform
