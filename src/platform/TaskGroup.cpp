#include "platform/TaskGroup.h"

#include <utility>

namespace hoopfall::platform {

#ifndef __EMSCRIPTEN__
namespace {

/// Workers per group: the machine's cores, leaving one for the thread that waits.
size_t MaxWorkers() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? cores - 1 : 1;
}

}  // namespace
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
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
    if (workers_.size() < MaxWorkers()) workers_.emplace_back([this] { Drain(); });
#endif
}

void TaskGroup::Drain() {
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            job();
        } catch (...) {
            std::lock_guard lock(mutex_);
            if (!error_) error_ = std::current_exception();
        }
    }
}

void TaskGroup::Wait() {
    Drain();
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (std::thread& worker : workers) worker.join();
    std::exception_ptr error;
    {
        std::lock_guard lock(mutex_);
        error = std::exchange(error_, nullptr);
    }
    if (error) std::rethrow_exception(error);
}

}  // namespace hoopfall::platform
