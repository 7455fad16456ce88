#include "platform/Vibration.h"

#include "platform/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace hoopfall::platform {

void Vibration::Vibrate() {
    Log::Info("Vibrate");
    ++count_;
#ifdef __EMSCRIPTEN__
    // A phone's browser buzzes where it can (not every one has the call).
    EM_ASM({
        if (navigator.vibrate) navigator.vibrate(40);
    });
#endif
}

}  // namespace hoopfall::platform
