/*
 * Opens typeface files through SDL_ttf, measures lines of text and draws them into textures. Get
 * looks for an open face of the wanted style and size and opens one if there is none; the registry
 * owns the faces, and callers hold plain pointers that dangle after ReleaseAll or SetFiles. Calls
 * into an open face take the one font lock, which also guards the registry and its scratch buffer.
 */
#include "platform/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Texture.h"

namespace hoopfall::platform {

namespace {

struct FontRegistry {
    std::string regularPath = Font::kRegularFile;
    std::string boldPath = Font::kBoldFile;
    std::vector<std::unique_ptr<Font>> open;
    /// Files already reported missing, so each is logged once.
    std::vector<std::string> failed;
    // Set when SDL_ttf fails to start; Get then opens no further face, and SetFiles does not clear
    // it.
    bool ttfFailed = false;
    std::string scratch;
};

FontRegistry& Registry() {
    static FontRegistry registry;
    return registry;
}

// SDL_ttf shares one FreeType library and per-font glyph caches, and pictures with text are
// drawn on worker threads at start: one font call at a time.
std::mutex& FontLock() {
    static std::mutex lock;
    return lock;
}

bool IsFailed(const FontRegistry& r, const std::string& path) {
    return std::find(r.failed.begin(), r.failed.end(), path) != r.failed.end();
}

}  // namespace

Font::~Font() {
    // The registry is a static, so its faces may be destroyed after SDL_ttf has shut down; closing
    // one then would touch a library that is gone.
    if (face_ && TTF_WasInit()) TTF_CloseFont(face_);
}

const Font* Font::Get(bool bold, int pixelSize) {
    std::lock_guard lock(FontLock());
    FontRegistry& r = Registry();
    pixelSize = std::max(1, pixelSize);
    for (const auto& font : r.open)
        if (font->bold_ == bold && font->pixelSize_ == pixelSize) return font.get();

    const std::string& path = bold ? r.boldPath : r.regularPath;
    // Failure is kept by path, not by size: once a file fails at size 12, size 20 is not tried
    // either, until SetFiles clears the list.
    if (r.ttfFailed || IsFailed(r, path)) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        r.ttfFailed = true;
        Log::Error(std::string("Font: SDL_ttf did not start: ") + TTF_GetError());
        return nullptr;
    }
    TTF_Font* face = TTF_OpenFont(path.c_str(), pixelSize);
    if (!face) {
        r.failed.push_back(path);
        Log::Error("Font: cannot open " + path + ": " + TTF_GetError() +
                   "; its text draws nothing");
        return nullptr;
    }
    r.open.push_back(std::unique_ptr<Font>(new Font(face, bold, pixelSize)));
    return r.open.back().get();
}

void Font::SetFiles(std::string regularPath, std::string boldPath) {
    // Must come before the lock below: ReleaseAll takes the same mutex, which is not recursive, so
    // the reverse order would deadlock.
    ReleaseAll();
    std::lock_guard lock(FontLock());
    FontRegistry& r = Registry();
    r.regularPath = std::move(regularPath);
    r.boldPath = std::move(boldPath);
    r.failed.clear();
}

void Font::ReleaseAll() {
    std::lock_guard lock(FontLock());
    Registry().open.clear();
}

// Call with FontLock held. The pointer is good only until the next call, which overwrites the
// shared buffer.
const char* Font::Terminated(std::string_view line) {
    std::string& scratch = Registry().scratch;
    scratch.assign(line);
    return scratch.c_str();
}

int Font::lineSkip() const {
    std::lock_guard lock(FontLock());
    return TTF_FontLineSkip(face_);
}

int Font::height() const {
    std::lock_guard lock(FontLock());
    return TTF_FontHeight(face_);
}

int Font::MeasureWidth(std::string_view line) const {
    if (line.empty()) return 0;
    std::lock_guard lock(FontLock());
    int w = 0, h = 0;
    if (TTF_SizeUTF8(face_, Terminated(line), &w, &h) != 0) return 0;
    return w;
}

void Font::DrawLine(std::string_view line, Texture& target, int x, int y) const {
    if (line.empty()) return;
    std::lock_guard lock(FontLock());
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(face_, Terminated(line), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    SDL_Surface* surface = rendered;
    if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!surface) return;
    }
    SDL_LockSurface(surface);
    std::vector<std::uint32_t>& pixels = target.mutablePixels();
    for (int row = 0; row < surface->h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= target.height()) continue;
        // Rows are found by pitch, which counts bytes and may include padding beyond the width.
        const auto* src = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + row * surface->pitch);
        for (int col = 0; col < surface->w; ++col) {
            // Pixels outside the target are skipped one by one, so with x at -3 the first three
            // columns are dropped and the rest still land.
            int tx = x + col;
            if (tx < 0 || tx >= target.width()) continue;
            auto coverage = static_cast<std::uint8_t>(src[col] >> 24);
            std::uint32_t& dst =
                pixels[static_cast<size_t>(ty) * static_cast<size_t>(target.width()) +
                       static_cast<size_t>(tx)];
            // The stronger alpha wins instead of adding up: coverage 200 over 120 gives 200, and
            // 120 over 200 changes nothing, so overlapping lines do not thicken.
            if (coverage > (dst >> 24)) dst = Texture::Pack(255, 255, 255, coverage);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    target.MarkChanged();
}

}  // namespace hoopfall::platform
