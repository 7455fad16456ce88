/*
 * Keeps a list of named calls with due times and fires them from Run. Cancelling only marks an
 * entry, and Run removes marked ones once its outermost pass ends, so a running call may freely
 * schedule or cancel others. Entries belong to an owner by address, which is compared and not
 * followed here.
 */
#include "platform/InvokeScheduler.h"

#include <algorithm>

#include "platform/Time.h"

namespace hoopfall::platform {

namespace {
constexpr double kTimeEpsilon = 1e-6;
constexpr float kMinRate = 1e-3f;  // a repeating call never fires more than once per millisecond
}  // namespace

void InvokeScheduler::Invoke(const Component& owner, std::string_view name,
                             std::function<void()> call, float delay) {
    Entry e;
    e.owner = &owner;
    e.name = FixedName(name);
    e.call = std::move(call);
    e.due = Time::time() + std::max(0.0f, delay);
    entries_.push_back(std::move(e));
}

void InvokeScheduler::InvokeRepeating(const Component& owner, std::string_view name,
                                      std::function<void()> call, float delay, float rate) {
    Invoke(owner, name, std::move(call), delay);
    // Invoke has just appended the entry, so it is the last one. The lower bound on the rate
    // matters because Run's catch-up loop would not end with a rate of zero.
    entries_.back().rate = std::max(rate, kMinRate);
}

void InvokeScheduler::Cancel(const Component& owner, std::string_view name) {
    for (Entry& e : entries_)
        if (e.owner == &owner && e.name == name) e.cancelled = true;
}

void InvokeScheduler::CancelAll(const Component& owner) {
    for (Entry& e : entries_)
        if (e.owner == &owner) e.cancelled = true;
}

bool InvokeScheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.owner == &owner && e.name == name;
    });
}

bool InvokeScheduler::IsInvoking(const Component& owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.owner == &owner; });
}

void InvokeScheduler::Run() {
    ++depth_;
    // Calls added during the pass lie beyond this count and wait for the next Run.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // Repeats missed in a long frame are caught up: due at 1.0 with rate 0.1 and time 1.25, it
        // fires three times and is next due at 1.3.
        while (!entries_[i].cancelled && Time::time() + kTimeEpsilon >= entries_[i].due) {
            // The entry is updated before its call, so the call sees itself as finished or moved
            // on, and a nested Run does not fire the same turn again.
            if (entries_[i].rate < 0.0f)
                entries_[i].cancelled = true;
            else
                entries_[i].due += entries_[i].rate;
            // The call may add entries and so move the vector: call a copy of the target.
            std::function<void()> call = entries_[i].call;
            if (call) call();
        }
    }
    --depth_;
    // Erasing shifts entries, which would upset the indices of an outer Run still looping.
    if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace hoopfall::platform
