#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace hoopfall {

/// A callback list that controls fire: the listeners wired by the screen layouts stay for good,
/// the ones the game adds while it runs can be removed again (a shop's back action, a mission's
/// go action).
template <class... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;

    /// A listener wired by the screen layout; RemoveAllListeners leaves it.
    void AddPersistentListener(Listener listener) { persistent_.push_back(std::move(listener)); }
    /// A listener added while the game runs.
    void AddListener(Listener listener) { runtime_.push_back(std::move(listener)); }
    /// Removes the listeners added while the game runs.
    void RemoveAllListeners() { runtime_.clear(); }
    /// How many listeners the layout wired.
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    int listenerCount() const { return static_cast<int>(persistent_.size() + runtime_.size()); }

    /// Calls the wired listeners, then the added ones, in the order they were added. A listener
    /// may change the list: it is called from a copy.
    void Invoke(Args... args) const {
        const std::vector<Listener> wired = persistent_;
        const std::vector<Listener> added = runtime_;
        for (const Listener& l : wired)
            if (l) l(args...);
        for (const Listener& l : added)
            if (l) l(args...);
    }

  private:
    std::vector<Listener> persistent_;
    std::vector<Listener> runtime_;
};

}  // namespace hoopfall
