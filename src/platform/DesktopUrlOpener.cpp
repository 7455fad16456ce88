/*
 * Hands the address to SDL and turns its result, zero for success, into true or false.
 */
#include "platform/DesktopUrlOpener.h"

#include <SDL.h>

#include "platform/Log.h"

namespace hoopfall::platform {

bool DesktopUrlOpener::OpenWebAddress(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("url: cannot open " + url + " (" + SDL_GetError() + ")");
    return false;
}

}  // namespace hoopfall::platform
