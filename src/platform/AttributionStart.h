#pragma once

#include <string>

namespace hoopfall::platform {

/// Starting the install-attribution SDK. Each call may throw a std::exception when the SDK
/// refuses it.
class AttributionStart {
  public:
    virtual ~AttributionStart() = default;
    /// The developer key is a secret: implementations never log it.
    virtual void SetDeveloperKey(const std::string& key) = 0;
    /// The app's package identifier.
    virtual void SetAppId(const std::string& appId) = 0;
    /// Starts the SDK; it reports back to the scene object named `callbackObjectName`.
    virtual void Init(const std::string& key, const std::string& callbackObjectName) = 0;
};

}  // namespace hoopfall::platform
