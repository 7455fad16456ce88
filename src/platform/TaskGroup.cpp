#include "platform/TaskGroup.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <pthread.h>
#endif

namespace hoopfall::platform {

#ifndef __EMSCRIPTEN__
/// The worker threads every group shares: started as jobs arrive, up to the machine's cores
/// less the one that waits, and kept for the life of the process, so start-up pays for a
/// thread once and not once per group. Never destroyed: workers sleep until the process ends.
class TaskGroupPool {
  public:
    static TaskGroupPool& Get() {
        static std::once_flag once;
        std::call_once(once, [] {
            current_ = new TaskGroupPool();
            // A forked child has none of the workers, and the set's lock and signals may be
            // caught mid-use: the child starts a set of its own and leaves the old one alone.
            pthread_atfork(nullptr, nullptr, [] {
                forsaken_ = current_.load();
                current_ = new TaskGroupPool();
            });
        });
        return *current_;
    }

    void Run(TaskGroup& group, std::function<void()> job) {
        std::lock_guard lock(mutex_);
        queue_.push_back({&group, std::move(job)});
        ++group.pending_;
        if (queue_.size() > idle_ && workers_.size() < maxWorkers_)
            workers_.emplace_back([this] { Work(); });
        else
            work_.notify_one();
    }

    /// Runs the group's own queued jobs here, then sleeps until the ones taken by workers end.
    /// Whoever waits can always finish its own jobs, so nested groups cannot starve each other.
    void Wait(TaskGroup& group) {
        std::unique_lock lock(mutex_);
        for (;;) {
            const auto mine = std::find_if(queue_.begin(), queue_.end(),
                                           [&group](const Entry& e) { return e.group == &group; });
            if (mine != queue_.end()) {
                Entry entry = std::move(*mine);
                queue_.erase(mine);
                Execute(lock, entry);
            } else if (group.pending_ == 0) {
                return;
            } else {
                finished_.wait(lock);
            }
        }
    }

    size_t WorkerCount() {
        std::lock_guard lock(mutex_);
        return workers_.size();
    }

  private:
    struct Entry {
        TaskGroup* group;
        std::function<void()> job;
    };

    TaskGroupPool() {
        const unsigned cores = std::thread::hardware_concurrency();
        maxWorkers_ = cores > 1 ? cores - 1 : 1;
    }

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (queue_.empty()) {
                ++idle_;
                work_.wait(lock);
                --idle_;
                continue;
            }
            Entry entry = std::move(queue_.front());
            queue_.pop_front();
            Execute(lock, entry);
        }
    }

    /// Runs one job without the lock and books its end; the group is not touched once its last
    /// job is booked, since its waiter may then destroy it.
    void Execute(std::unique_lock<std::mutex>& lock, Entry& entry) {
        lock.unlock();
        std::exception_ptr error;
        try {
            entry.job();
        } catch (...) {
            error = std::current_exception();
        }
        // The job's captures are released outside the lock, before the group hears it is done.
        entry.job = nullptr;
        lock.lock();
        TaskGroup& group = *entry.group;
        if (error && !group.error_) group.error_ = error;
        if (--group.pending_ == 0) finished_.notify_all();
    }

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
#endif

TaskGroup::~TaskGroup() {
    // A group is never left with jobs running; an error nobody asked for is dropped.
    try {
        Wait();
    } catch (...) {
    }
}

void TaskGroup::Run(std::function<void()> job) {
#ifdef __EMSCRIPTEN__
    try {
        job();
    } catch (...) {
        if (!error_) error_ = std::current_exception();
    }
#else
    TaskGroupPool::Get().Run(*this, std::move(job));
#endif
}

void TaskGroup::Wait() {
#ifndef __EMSCRIPTEN__
    TaskGroupPool::Get().Wait(*this);
#endif
    if (std::exception_ptr error = std::exchange(error_, nullptr)) std::rethrow_exception(error);
}

size_t TaskGroup::WorkerCount() {
#ifdef __EMSCRIPTEN__
    return 0;
#else
    return TaskGroupPool::Get().WorkerCount();
#endif
}

}  // namespace hoopfall::platform
