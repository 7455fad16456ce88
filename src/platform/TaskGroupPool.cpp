#include "platform/TaskGroupPool.h"

#ifndef __EMSCRIPTEN__

#include <algorithm>
#include <exception>
#include <utility>

#include <pthread.h>

#include "platform/TaskGroup.h"

namespace hoopfall::platform {

TaskGroupPool& TaskGroupPool::Get() {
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

TaskGroupPool::TaskGroupPool() {
    const unsigned cores = std::thread::hardware_concurrency();
    maxWorkers_ = cores > 1 ? cores - 1 : 1;
}

void TaskGroupPool::Run(TaskGroup& group, std::function<void()> job) {
    std::lock_guard lock(mutex_);
    queue_.push_back({&group, std::move(job)});
    ++group.pending_;
    if (queue_.size() > idle_ && workers_.size() < maxWorkers_)
        workers_.emplace_back([this] { Work(); });
    else
        work_.notify_one();
}

void TaskGroupPool::Wait(TaskGroup& group) {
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

size_t TaskGroupPool::WorkerCount() {
    std::lock_guard lock(mutex_);
    return workers_.size();
}

void TaskGroupPool::Work() {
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

void TaskGroupPool::Execute(std::unique_lock<std::mutex>& lock, Entry& entry) {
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

}  // namespace hoopfall::platform

#endif
