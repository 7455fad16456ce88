#include "platform/WebStorage.h"

#include <emscripten.h>

namespace hoopfall::platform {

void WebStorage::Sync() {
    // The page's script owns the mount, so it also owns the write-back (web/hoopfall-pre.js).
    EM_ASM({
        if (Module.hoopfallSyncSave) Module.hoopfallSyncSave();
    });
}

}  // namespace hoopfall::platform
