#include "platform/Vibration.h"

#include "platform/Log.h"

namespace hoopfall::platform {

void Vibration::Vibrate() {
    Log::Info("Vibrate");
    ++count_;
}

}  // namespace hoopfall::platform
