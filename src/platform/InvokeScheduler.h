#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/FixedName.h"

namespace hoopfall::platform {

class Component;

/// Delayed calls by name, on scaled time: `Invoke`, `InvokeRepeating`, `CancelInvoke`.
class InvokeScheduler {
  public:
    InvokeScheduler() { entries_.reserve(128); }

    /// Calls `call` once after `delay` scaled seconds.
    void Invoke(const Component& owner, std::string_view name, std::function<void()> call,
                float delay);
    /// Calls `call` after `delay` and then every `rate` scaled seconds until cancelled.
    void InvokeRepeating(const Component& owner, std::string_view name, std::function<void()> call,
                         float delay, float rate);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;
    bool IsInvoking(const Component& owner) const;

    /// Runs the calls that are due (after the frame's routines).
    void Run();
    void Clear() { entries_.clear(); }

  private:
    struct Entry {
        const Component* owner = nullptr;
        FixedName name;
        std::function<void()> call;
        double due = 0.0;
        float rate = -1.0f;  // below 0: a single call
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
    int depth_ = 0;
};

}  // namespace hoopfall::platform
