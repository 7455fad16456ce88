#pragma once

#include <string>

#include "platform/AttributionStart.h"
#include "platform/LocalServiceBehaviour.h"

namespace hoopfall::platform {

/// The stand-in start of the attribution SDK: it keeps what it was given (the key only as
/// whether one was given) and refuses the call it is told to.
class LocalAttributionStart : public AttributionStart {
  public:
    /// Which call throws.
    enum class Refuse { Nothing, DeveloperKey, AppId, Init };

    explicit LocalAttributionStart(LocalServiceBehaviour behaviour)
        : refuse_(behaviour == LocalServiceBehaviour::Fail ? Refuse::Init : Refuse::Nothing) {}

    void SetRefuse(Refuse refuse) { refuse_ = refuse; }

    void SetDeveloperKey(const std::string& key) override;
    void SetAppId(const std::string& appId) override;
    void Init(const std::string& key, const std::string& callbackObjectName) override;

    bool keyGiven() const { return keyGiven_; }
    /// Whether Init got the same key as SetDeveloperKey.
    bool initKeyMatches() const { return initKeyMatches_; }
    const std::string& appId() const { return appId_; }
    const std::string& callbackObjectName() const { return callbackObject_; }
    bool initialized() const { return initialized_; }

  private:
    Refuse refuse_;
    std::string key_;
    bool keyGiven_ = false;
    bool initKeyMatches_ = false;
    std::string appId_;
    std::string callbackObject_;
    bool initialized_ = false;
};

}  // namespace hoopfall::platform
