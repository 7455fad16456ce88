#include "platform/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Log.h"
#include "platform/Texture.h"

namespace hoopfall::platform {

bool PngFile::Save(const Texture& texture, const std::string& path) {
    // Texture pixels are R, G, B, A bytes in memory order, which is SDL's ABGR8888 on any host.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(texture.pixels().data()), texture.width(), texture.height(), 32,
        texture.width() * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        Log::Error("PngFile: cannot wrap " + texture.name() + ": " + SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) Log::Error("PngFile: cannot write " + path + ": " + IMG_GetError());
    return saved;
}

}  // namespace hoopfall::platform
