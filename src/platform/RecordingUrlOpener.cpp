/*
 * Reports success for each address and keeps repeats as separate entries in call order.
 */
#include "platform/RecordingUrlOpener.h"

#include "platform/Log.h"

namespace hoopfall::platform {

bool RecordingUrlOpener::OpenWebAddress(const std::string& url) {
    Log::Info("OpenURL " + url);
    opened_.push_back(url);
    return true;
}

}  // namespace hoopfall::platform
