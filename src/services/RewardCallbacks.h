#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace hoopfall {

/// An ordered list of parameterless callbacks that a feature hands to the rewarded-video
/// service; it is invoked as a whole, on the main thread, if and when the reward is earned.
class RewardCallbacks {
  public:
    RewardCallbacks() = default;
    explicit RewardCallbacks(std::function<void()> callback) { Add(std::move(callback)); }

    void Add(std::function<void()> callback) { callbacks_.push_back(std::move(callback)); }
    void Invoke() const {
        for (const auto& c : callbacks_)
            if (c) c();
    }
    bool empty() const { return callbacks_.empty(); }

    /// A fresh list holding one callback, as each request builds it.
    static std::shared_ptr<RewardCallbacks> Of(std::function<void()> callback) {
        return std::make_shared<RewardCallbacks>(std::move(callback));
    }

  private:
    std::vector<std::function<void()>> callbacks_;
};

/// The event a social mission button fires, with the mission number (0 Instagram, 1 Twitter,
/// 2 YouTube, 3 Facebook). An empty function stands for "no event".
using MissionSuccessEvent = std::function<void(int mission)>;

}  // namespace hoopfall
