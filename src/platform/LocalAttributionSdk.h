#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AdsSdk.h"

namespace hoopfall::platform {

/// The stand-in attribution SDK: keeps the events it is sent (for the state snapshot and tests).
class LocalAttributionSdk : public AttributionSdk {
  public:
    struct Event {
        std::string name;
        std::map<std::string, std::string> values;
    };
    void TrackEvent(const std::string& name,
                    const std::map<std::string, std::string>& values) override {
        std::lock_guard lock(mutex_);
        events_.push_back({name, values});
    }
    std::vector<Event> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
};

}  // namespace hoopfall::platform
