#include "platform/TaskGroup.h"

#include <utility>

#ifndef __EMSCRIPTEN__
#include "platform/TaskGroupPool.h"
#endif

namespace hoopfall::platform {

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
