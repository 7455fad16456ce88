/*
 * Finishes initialisation inside the Initialize call, on the caller's thread, and counts
 * activations.
 */
#pragma once

#include <functional>

#include "platform/AdsSdk.h"

namespace hoopfall::platform {

/// The stand-in social SDK: initialises at once.
class LocalSocialSdk : public SocialSdk {
  public:
    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> onInitialized, std::function<void(bool)>) override {
        // Set before the callback, so IsInitialized is already true inside it. The second callback
        // is never called.
        initialized_ = true;
        if (onInitialized) onInitialized();
    }
    void ActivateApp() override { ++activations_; }
    int activations() const { return activations_; }

  private:
    bool initialized_ = false;
    int activations_ = 0;
};

}  // namespace hoopfall::platform
