/*
 * Records the key, application identifier and callback name it is given; the one call that refuse_
 * names throws std::runtime_error before it changes anything.
 */
#include "platform/LocalAttributionStart.h"

#include <stdexcept>

namespace hoopfall::platform {

void LocalAttributionStart::SetDeveloperKey(const std::string& key) {
    if (refuse_ == Refuse::DeveloperKey) throw std::runtime_error("the developer key is refused");
    key_ = key;
    keyGiven_ = !key.empty();
}

void LocalAttributionStart::SetAppId(const std::string& appId) {
    if (refuse_ == Refuse::AppId) throw std::runtime_error("the app identifier is refused");
    appId_ = appId;
}

void LocalAttributionStart::Init(const std::string& key, const std::string& callbackObjectName) {
    if (refuse_ == Refuse::Init)
        throw std::runtime_error("the attribution server refuses to start");
    // Stays false unless SetDeveloperKey was given a non-empty key first, so two empty keys are no
    // match.
    initKeyMatches_ = keyGiven_ && key == key_;
    callbackObject_ = callbackObjectName;
    initialized_ = true;
}

}  // namespace hoopfall::platform
