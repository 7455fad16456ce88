#include "platform/ServiceCallQueue.h"

#include <algorithm>
#include "platform/ServiceThread.h"
#include "platform/Time.h"

namespace hoopfall::platform {

void ServiceCallQueue::Post(double delaySeconds, std::function<void()> work) {
    std::lock_guard lock(mutex_);
    const double due = now_.load() + delaySeconds;
    entries_.push_back({due, nextOrder_++, std::move(work)});
    if (due < firstDue_.load()) firstDue_.store(due);
}

std::vector<ServiceCallQueue::Entry>::iterator ServiceCallQueue::Next() {
    return std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
}

void ServiceCallQueue::RunDue(double now) {
    if (now > now_.load()) now_.store(now);
    for (;;) {
        // An answer posted from another thread while this looks is run by the next call, as if
        // it had come just after this one.
        if (firstDue_.load() > now_.load() + 1e-9) return;
        std::function<void()> work;
        {
            std::lock_guard lock(mutex_);
            auto next = Next();
            if (next == entries_.end() || next->due > now_.load() + 1e-9) return;
            work = std::move(next->work);
            entries_.erase(next);
            next = Next();
            firstDue_.store(next == entries_.end() ? std::numeric_limits<double>::infinity()
                                                   : next->due);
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
