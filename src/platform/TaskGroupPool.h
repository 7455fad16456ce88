#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace hoopfall::platform {

class TaskGroup;

/// The worker threads every group shares: started as jobs arrive, up to the machine's cores
/// less the one that waits, and kept for the life of the process, so start-up pays for a
/// thread once and not once per group. Never destroyed: workers sleep until the process ends.
/// Desktop only: where threads are not used, groups run their jobs in the calling thread.
class TaskGroupPool {
  public:
    /// The process's set (a forked child gets a fresh one of its own).
    static TaskGroupPool& Get();

    /// Queues `job` for `group`, starting a worker when none is idle and the set may grow.
    void Run(TaskGroup& group, std::function<void()> job);
    /// Runs the group's own queued jobs here, then sleeps until the ones taken by workers end.
    /// Whoever waits can always finish its own jobs, so nested groups cannot starve each other.
    void Wait(TaskGroup& group);
    /// How many worker threads have been started so far.
    size_t WorkerCount();

  private:
    struct Entry {
        TaskGroup* group;
        std::function<void()> job;
    };

    TaskGroupPool();
    void Work();
    /// Runs one job without the lock and books its end; the group is not touched once its last
    /// job is booked, since its waiter may then destroy it.
    void Execute(std::unique_lock<std::mutex>& lock, Entry& entry);

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable finished_;
    std::deque<Entry> queue_;
    std::vector<std::thread> workers_;
    size_t maxWorkers_ = 1;
    size_t idle_ = 0;
    static inline std::atomic<TaskGroupPool*> current_{nullptr};
    /// The parent's set as a forked child inherited it, kept only so it is not counted as lost.
    static inline TaskGroupPool* forsaken_ = nullptr;
};

}  // namespace hoopfall::platform
