#include "platform/ServiceCallQueue.h"

#include <algorithm>
#include "platform/ServiceThread.h"
#include "platform/Time.h"

namespace hoopfall::platform {

void ServiceCallQueue::Post(double delaySeconds, std::function<void()> work) {
    std::lock_guard lock(mutex_);
    entries_.push_back({now_ + delaySeconds, nextOrder_++, std::move(work)});
}

void ServiceCallQueue::RunDue(double now) {
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(mutex_);
            now_ = std::max(now_, now);
            auto next = std::min_element(
                entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
                    return a.due != b.due ? a.due < b.due : a.order < b.order;
                });
            if (next == entries_.end() || next->due > now_ + 1e-9) return;
            work = std::move(next->work);
            entries_.erase(next);
        }
        // Outside the lock: an answer may post the next one.
        ServiceThread::Run(work);
    }
}

int ServiceCallQueue::pending() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(entries_.size());
}

void ServiceCallQueue::Tick() {
    RunDue(Time::realtimeSinceStartup());
}

}  // namespace hoopfall::platform
