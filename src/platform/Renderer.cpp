/*
 * Draws the game with SDL, into a window or onto an off-screen surface, and turns the window's
 * events into pointer and key input. A frame is recorded first, the world and then the layers, as
 * commands with copied vertices, and replayed afterwards in runs that share a texture. In a window
 * the recording is hashed, so an unchanged picture is not drawn again; where SDL can draw into
 * textures, the last picture is kept in one and just its changed area is repainted. Uploaded
 * textures, prepared copies and blur levels are caches that can be dropped and made again from the
 * textures' own pixels. Positions are in pixels of the play column, which therefore has to be laid
 * out before a frame is recorded.
 */
#include "platform/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/BlurEffect.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RenderLayer.h"
#include "platform/Screen.h"
#include "platform/Texture.h"
#include "platform/WorldDrawable.h"

namespace hoopfall::platform {

namespace {

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Call it straight after the SDL call that failed: SDL keeps one current error text, and a later
// call may replace it.
std::string SdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

/// The bars beside the play column: darker than any backdrop of the game.
constexpr SDL_Color kBarColor{8, 9, 14, 255};

/// SDL's software rasterizer multiplies a texel coordinate (or a colour byte) by twice a
/// triangle's doubled area in 32-bit integers; above this product it overflows and draws
/// streaks of other memory, so larger triangles are split first.
constexpr double kSoftwareTriangleLimit = 1.0e8;
// A split makes four triangles of a quarter of the area, so this bounds the recursion in
// AddTriangle at 4^8 = 65536 pieces for one triangle.
constexpr int kMaxTriangleSplits = 8;

/// Frames a prepared (stretched or mirrored) picture is kept after it was last drawn: a sprite
/// whose edges round to a pixel more or less from frame to frame keeps both sizes.
constexpr std::uint64_t kPreparedKeepFrames = 3;
/// Small untinted prepared pictures (the shaft's background blocks, which come and go as the
/// stage scrolls, each kind in four mirrorings) are kept this long after they were last drawn,
/// at most kSmallPicturesKept of them: making one again costs more than the copy itself.
constexpr std::uint64_t kSmallPictureKeepFrames = 120;
// Measured on the prepared size, not on the cut-out of the texture it was made from.
constexpr int kSmallPictureArea = 128 * 128;
constexpr size_t kSmallPicturesKept = 64;
/// Copies of at least this many pixels are prepared.
constexpr int kPreparedCopyArea = 64 * 64;

/// Mixes `bytes` into a running 64-bit signature.
std::uint64_t Mix(std::uint64_t h, const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    size_t i = 0;
    // Whole 8-byte words go first and the rest byte by byte: 20 bytes take two words and four
    // single bytes. The memcpy is there because `p` need not be aligned for a 64-bit read.
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        h = (h ^ word) * 0x100000001b3ull;
        // The multiplication carries a difference only towards higher bits; folding the high bits
        // down lets it reach the low ones as well.
        h ^= h >> 29;
    }
    for (; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// Hashes the object's own bytes, so it suits plain values. What a pointer or container refers to
// is not covered, which is why RecordFrame mixes vertices and indices by address and length.
template <class T>
std::uint64_t MixValue(std::uint64_t h, const T& value) {
    return Mix(h, &value, sizeof(T));
}

// Edges that merely touch do not count: a box over columns 0 to 9 (x 0, width 10) and one starting
// at column 10 fail the test 10 < 10.
bool OverlapsImpl(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

// The result is the same with `a` and `b` exchanged, so two triangles that split a common edge get
// the same new corner and stay joined. Colour halves round up: 10 and 13 give 12.
SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
            {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b),
             mid(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

/// The box around the pixels of `texture` that are not wholly transparent (empty if none).
template <class Box>
Box ContentBoxOf(const Texture& texture) {
    const int w = texture.width(), h = texture.height();
    const std::uint32_t* pixels = texture.pixels().data();
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    // Each row is searched inwards from both ends, so the inside of a filled row is never read.
    // Alpha is the top byte of a pixel.
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(w);
        int first = 0;
        while (first < w && (row[first] >> 24) == 0) ++first;
        if (first == w) continue;
        // The row has at least one visible pixel by now, at `first`, so the backward search ends
        // there at the latest and needs no bounds test.
        int last = w - 1;
        while ((row[last] >> 24) == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) return {0, 0, 0, 0};
    // The limits are inclusive, hence the + 1: content in columns 3 to 7 gives x 3 and width 5.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

/// Rows of one band of a banded triangle.
constexpr int kBandRows = 16;

/// SDL's software rasterizer tests every pixel of a triangle's bounding box. A slanted
/// triangle (a turned block's thin cell) leaves most of its box empty, and is cheaper drawn a
/// band of rows at a time, each band clipped to the triangle's span in it. Clipping never
/// changes the pixels drawn inside the clip, and a triangle with three different columns and
/// three different rows is never half of an axis-aligned rectangle, which SDL draws as a copy.
bool WorthBanding(const SDL_Vertex* t) {
    const SDL_FPoint &a = t[0].position, &b = t[1].position, &c = t[2].position;
    if (a.x == b.x || b.x == c.x || a.x == c.x || a.y == b.y || b.y == c.y || a.y == c.y)
        return false;
    const float width = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    const float height = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
    const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    // The added 2048 keeps small triangles whole, since each band costs a draw call. The corners
    // (0, 0), (200, 190), (190, 200) have a box of 40000 and an area of 1950, and 40000 > 7898
    // makes banding worth it; with (10, 200) as the last corner the area is 19050, the limit
    // 59198, and the triangle stays whole.
    return height > 2.0f * kBandRows && width * height > 3.0f * area + 2048.0f;
}

/// The columns a triangle covers between rows `y0` and `y1`.
void SpanBetween(const SDL_Vertex* t, float y0, float y1, float& left, float& right) {
    // The extremes of a triangle within a strip lie at its corners inside the strip or where its
    // edges cross the strip's two border lines, so only those points are taken. Without any,
    // `left` stays above `right`, which DrawBanded reads as an empty band.
    left = std::numeric_limits<float>::max();
    right = std::numeric_limits<float>::lowest();
    auto take = [&](float x) {
        left = std::min(left, x);
        right = std::max(right, x);
    };
    for (int k = 0; k < 3; ++k) {
        const SDL_FPoint& p = t[k].position;
        const SDL_FPoint& q = t[(k + 1) % 3].position;
        if (p.y >= y0 && p.y <= y1) take(p.x);
        // A strict change of sign means that the edge's ends differ in y, so the division is never
        // by zero; an end exactly on the line is taken as a corner above. From (0, 0) to (40, 20)
        // the crossing at y = 5 is x = 10.
        for (float y : {y0, y1})
            if ((p.y - y) * (q.y - y) < 0.0f) take(p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y));
    }
}

}  // namespace

// A failure undoes what was set up before it and returns nullptr. On success the Renderer owns the
// window, the SDL renderer and, if this call had to start it, the video subsystem; video that was
// already running is left to whoever started it.
std::unique_ptr<Renderer> Renderer::CreateWindowed(int width, int height,
                                                   const std::string& title) {
    bool ownsVideo = false;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(SdlError("Renderer: cannot start video"));
            return nullptr;
        }
        ownsVideo = true;
    }
    // Touches arrive as finger events; the copies SDL would make of them as mouse events go.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(SdlError("Renderer: cannot open the window"));
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    // The warning is built before the second attempt, while SDL still holds the error of the
    // first. The software renderer is asked for without vsync or texture targets; the constructor
    // reads back what it can really do.
    if (!renderer) {
        Log::Warning(SdlError("Renderer: no accelerated renderer, drawing in software"));
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error(SdlError("Renderer: cannot draw into the window"));
        SDL_DestroyWindow(window);
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(window, nullptr, renderer, ownsVideo));
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
    // The size is raised to at least 1 × 1, since UpdateScreenSize ignores an empty output and
    // would leave the column without a layout. The software renderer draws straight into this
    // surface, which therefore has to outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(SdlError("Renderer: cannot make the off-screen surface"));
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(SdlError("Renderer: cannot draw off-screen"));
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(nullptr, surface, renderer, false));
}

// Takes over the handles it is given. The factories pass either a window or a surface and leave
// the other null, and the destructor frees what is there.
Renderer::Renderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer, bool ownsVideo)
    : window_(window),
      surface_(surface),
      renderer_(renderer),
      ownsVideo_(ownsVideo),
      batch_(*this) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // What SDL granted counts, not what was requested. `software_` later decides on
        // whole-pixel corners, rectangle copies and banding in the drawing code.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    targetsSupported_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawList_.reserve(1024);
    layers_.reserve(16);
    layerScratch_.reserve(16);
    clips_.reserve(16);
    commands_.reserve(1024);
    recordedVertices_.reserve(16384);
    recordedIndices_.reserve(24576);
    sdlVertices_.reserve(8192);
    sdlIndices_.reserve(12288);
    int w = 0, h = 0;
    // Set before UpdateScreenSize, whose layout uses it. An output narrower than the design aspect
    // keeps its own shape and is filled; a wider one is held to the design aspect and gets bars at
    // the sides.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0)
        columnAspect_ = std::min(static_cast<float>(w) / static_cast<float>(h), kDesignAspect);
    UpdateScreenSize();
    Texture::AddObserver(*this);
    instance_ = this;
}

Renderer::~Renderer() {
    // Another Renderer may have become the instance since, and must stay registered. The observer
    // goes next, so that no texture reports to an object half torn down. SDL textures are
    // destroyed before their renderer, the renderer before the window or surface it draws into,
    // and video last.
    if (instance_ == this) instance_ = nullptr;
    Texture::RemoveObserver(*this);
    for (auto& [id, uploaded] : textures_) SDL_DestroyTexture(uploaded.texture);
    ReleasePreparedPictures(false);
    ReleaseBlur();
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Renderer::UpdateScreenSize() {
    int w = 0, h = 0;
    // A failed query or an empty size keeps the last layout, so the column never shrinks to
    // nothing.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    // Leaving early on an unchanged size makes the call cheap enough for Render to repeat every
    // frame.
    if (w == outputWidth_ && h == outputHeight_) return;
    outputWidth_ = w;
    outputHeight_ = h;
    LayOutColumn();
}

void Renderer::SetColumnAspect(float aspect) {
    // Written as a negation so that NaN is refused together with zero and negative values.
    if (!(aspect > 0.0f)) return;
    columnAspect_ = std::min(aspect, kDesignAspect);
    LayOutColumn();
}

void Renderer::LayOutColumn() {
    const float w = static_cast<float>(outputWidth_), h = static_cast<float>(outputHeight_);
    Column c;
    // The column takes the full height or the full width, whichever leaves it inside the output.
    // At an aspect of 0.5 an output of 1000 × 800 gives a column of 400 × 800 at x 300; an output
    // of 300 × 800 gives 300 × 600 at y 100.
    if (w > h * columnAspect_) {
        c.height = outputHeight_;
        c.width = std::clamp(static_cast<int>(std::lround(h * columnAspect_)), 1, outputWidth_);
    } else {
        c.width = outputWidth_;
        c.height = std::clamp(static_cast<int>(std::lround(w / columnAspect_)), 1, outputHeight_);
    }
    c.x = (outputWidth_ - c.width) / 2;
    c.y = (outputHeight_ - c.height) / 2;
    column_ = c;
    // The game is told the size of the column, not of the output, so that it never lays anything
    // out over the bars.
    Screen::SetSize(c.width, c.height);
}

// Adding a layer twice changes nothing: it keeps its first number, which orders layers of equal
// `layerOrder`. Removing and adding it again gives it a higher number and puts it over its equals.
// A bare pointer is kept, so a layer has to be removed before it is destroyed.
void Renderer::AddLayer(RenderLayer& layer) {
    for (const Layer& l : layers_)
        if (l.layer == &layer) return;
    layers_.push_back({&layer, nextLayerOrder_++});
}

void Renderer::RemoveLayer(RenderLayer& layer) {
    std::erase_if(layers_, [&](const Layer& l) { return l.layer == &layer; });
}

void Renderer::ToggleFullscreen() {
    if (!window_) return;
    // SDL's desktop full-screen flag includes the bit of ordinary full screen, so either kind
    // counts as full here and is switched off.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(SdlError("Renderer: cannot switch full screen"));
    UpdateScreenSize();
    redrawRequested_ = true;
}

// ---- Events ----

void Renderer::PreFrame() {
    // Without a window nothing is polled, so a headless run takes no input from here and leaves
    // SDL's queue alone.
    if (headless()) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

// One change can bring several events (a minimised window may also lose the focus), so the handler
// runs only when the state really changes. `paused_` is set first, so the handler already finds
// the new state.
void Renderer::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (pauseHandler_) pauseHandler_(paused);
}

// Takes pixels of the output, not window points; the callers scale first. The result is not
// clamped: with the column at x 300, a touch at 250 in the left bar becomes -50.
Vector2 Renderer::WindowToColumn(float x, float y) const {
    return {x - static_cast<float>(column_.x), y - static_cast<float>(column_.y)};
}

void Renderer::HandleEvent(const SDL_Event& event) {
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    // Mouse positions come in window points; the game works in drawable pixels of the column.
    auto toColumn = [&](int x, int y) {
        // On a dense display the output has more pixels than the window has points: in a window
        // 400 points wide with an output of 800 pixels, x = 100 becomes 200 before the column's
        // offset is taken off.
        return WindowToColumn(static_cast<float>(x) * static_cast<float>(outputWidth_) /
                                  static_cast<float>(std::max(windowW, 1)),
                              static_cast<float>(y) * static_cast<float>(outputHeight_) /
                                  static_cast<float>(std::max(windowH, 1)));
    };
    switch (event.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            // All mouse buttons together make one pointer, down with the first button and up with
            // the last. Left down, right down, left up, right up gives a single Down at the start
            // and a single Up at the end.
            if (mouseButtons_ == 0)
                Input::PushPointer(
                    {PointerEvent::Kind::Down, 0, toColumn(event.button.x, event.button.y)});
            mouseButtons_ |= SDL_BUTTON(event.button.button);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a known press, such as one that began outside the window, must not
            // produce an Up that has no Down.
            if (event.button.which == SDL_TOUCH_MOUSEID || mouseButtons_ == 0) break;
            mouseButtons_ &= ~SDL_BUTTON(event.button.button);
            if (mouseButtons_ == 0)
                Input::PushPointer(
                    {PointerEvent::Kind::Up, 0, toColumn(event.button.x, event.button.y)});
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while a button is held, as a finger cannot hover either.
            if (event.motion.which == SDL_TOUCH_MOUSEID || mouseButtons_ == 0) break;
            Input::PushPointer(
                {PointerEvent::Kind::Move, 0, toColumn(event.motion.x, event.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key, event.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateScreenSize();
                    redrawRequested_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    redrawRequested_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    SetPaused(false);
                    redrawRequested_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // After a device reset the textures have to be made anew, after a target reset just
            // the contents of the target textures are lost. Both are answered by dropping
            // everything, which the next drawn frame rebuilds.
            ReleaseDeviceObjects();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            redrawRequested_ = true;
            break;
        default:
            break;
    }
}

void Renderer::HandleKey(const SDL_KeyboardEvent& key, bool down) {
    switch (key.keysym.sym) {
        case SDLK_a:
            Input::SetKey(KeyCode::A, down);
            break;
        case SDLK_s:
            Input::SetKey(KeyCode::S, down);
            break;
        case SDLK_d:
            Input::SetKey(KeyCode::D, down);
            break;
        // Space and Enter tap the shaft as a finger would.
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER: {
            Input::SetKey(KeyCode::Space, down);
            // Space and Enter share one pointer, and key repeat must not press it again. Space
            // down, Enter down, Space up, Enter up gives one Down at the first event and one Up at
            // the third; the other two find the state already as they want it.
            if (key.repeat || down == keyTapDown_) break;
            keyTapDown_ = down;
            // Worked out from the current column at each event, so the tap stays at the same
            // relative place after a resize. Its own pointer id keeps it apart from the mouse and
            // the fingers.
            const Vector2 at{static_cast<float>(column_.width) * kKeyTapX,
                             static_cast<float>(column_.height) * kKeyTapY};
            Input::PushPointer(
                {down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, kKeyPointerId, at});
            break;
        }
        // A phone's back button is the desktop's Escape.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            Input::SetKey(KeyCode::Escape, down);
            break;
        case SDLK_F11:
            // Without the repeat test a held key would flip the window back and forth.
            if (down && !key.repeat) ToggleFullscreen();
            break;
        default:
            break;
    }
}

void Renderer::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // SDL reports a touch as fractions of the window, so it is scaled to the output first: 0.5 on
    // an output 1000 wide is 500, which is 200 in a column that starts at x 300.
    const Vector2 position = WindowToColumn(f.x * static_cast<float>(outputWidth_),
                                            f.y * static_cast<float>(outputHeight_));
    int slot = -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingerDown_[i] && fingers_[i] == f.fingerId) slot = static_cast<int>(i);
    if (event.type == SDL_FINGERDOWN) {
        if (slot >= 0) return;
        // The lowest free slot is taken and kept until the finger lifts, so pointer ids stay small
        // and steady. With slots 0 and 1 in use, lifting the first finger frees slot 0, and the
        // next finger becomes pointer 1 again.
        for (size_t i = 0; i < fingers_.size() && slot < 0; ++i)
            if (!fingerDown_[i]) slot = static_cast<int>(i);
        if (slot < 0) return;  // more fingers than anyone plays with
        fingerDown_[static_cast<size_t>(slot)] = true;
        fingers_[static_cast<size_t>(slot)] = f.fingerId;
        // Pointer 0 is the mouse; fingers count from 1.
        Input::PushPointer({PointerEvent::Kind::Down, slot + 1, position});
        return;
    }
    // Moves and releases of a finger that found no free slot are dropped, just as its Down was.
    if (slot < 0) return;
    if (event.type == SDL_FINGERMOTION) {
        Input::PushPointer({PointerEvent::Kind::Move, slot + 1, position});
    } else {
        // Freed at once, so that the next finger can have the slot even within the same round of
        // events.
        fingerDown_[static_cast<size_t>(slot)] = false;
        Input::PushPointer({PointerEvent::Kind::Up, slot + 1, position});
    }
}

// ---- Recording ----

void Renderer::SetWindowTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

// Headless frames are always drawn and never presented. In a window a frame passes through four
// stages: measure the output, record, compare with what is shown, and only then replay and
// present.
void Renderer::Render() {
    if (headless()) {
        DrawFrame();
        return;
    }
    UpdateScreenSize();
    // A replay running ahead draws only some of its frames.
    if (!drawFrames_) return;
    if (++frame_ % kTextureIdleFrames == 0) EvictUnusedTextures();
    const std::uint64_t signature = RecordFrame();
    // The signature covers what was recorded; `redrawRequested_` covers what a recording cannot
    // show, such as an uncovered window, lost textures or a back buffer overwritten by a
    // screenshot.
    lastFrameUnchanged_ = signature == shownSignature_ && !redrawRequested_;
    // A still picture costs no more than its recording. Nothing is presented, so this call does
    // not wait for the display either.
    if (lastFrameUnchanged_) return;
    ReplayFrame();
    SDL_RenderPresent(renderer_);
    // Taken over only after presenting, so it always describes what the window shows.
    shownSignature_ = signature;
    redrawRequested_ = false;
    ++presentedFrames_;
}

// Records and replays whatever the signature says and leaves the result unpresented, for headless
// frames and screenshots. It uses the column as last laid out and does not measure the output
// itself.
void Renderer::DrawFrame() {
    if (++frame_ % kTextureIdleFrames == 0) EvictUnusedTextures();
    RecordFrame();
    ReplayFrame();
    // What is in the back buffer now is not what the window shows.
    redrawRequested_ = true;
}

std::uint64_t Renderer::RecordFrame() {
    commands_.clear();
    recordedVertices_.clear();
    recordedIndices_.clear();
    clips_.clear();
    // While this is set, geometry and clips are appended to the lists; otherwise they go straight
    // to SDL.
    recording_ = true;

    Camera* camera = Camera::main();
    BlurEffect* blur = camera ? camera->GetComponent<BlurEffect>() : nullptr;
    recordedBlur_ = blur && blur->isActiveAndEnabled() ? blur->iterations() : 0;
    // Without a camera the world part stays empty and the background is black, but the layers are
    // still recorded.
    recordedBackground_ = camera ? camera->backgroundColor() : Color::Black();
    if (camera) RecordWorld(*camera);
    // Commands before this index belong to the world and those from it on to the layers. Replay
    // splits the list here, because blur applies to the world alone.
    worldCommandCount_ = commands_.size();
    RecordLayers();
    recording_ = false;

    std::uint64_t h = 0xcbf29ce484222325ull;
    h = MixValue(h, column_);
    h = MixValue(h, outputWidth_);
    h = MixValue(h, outputHeight_);
    h = MixValue(h, recordedBackground_);
    h = MixValue(h, recordedBlur_);
    h = MixValue(h, worldCommandCount_);
    commandHashes_.clear();
    for (const Command& c : commands_) {
        // The offsets into the shared vertex and index lists are left out on purpose. If an
        // earlier command grows from 4 to 8 vertices, the ones after it move along but keep their
        // hashes, so FindChangedArea sees one change and not a whole tail of them. The texture's
        // version is included, so a repainted picture counts as changed even where its geometry
        // stays the same.
        std::uint64_t ch = 0x84222325cbf29ce4ull;
        ch = MixValue(ch, c.kind);
        ch = MixValue(ch, c.textureId);
        ch = MixValue(ch, c.texture ? c.texture->version() : 0);
        ch = MixValue(ch, c.vertexCount);
        ch = MixValue(ch, c.indexCount);
        ch = MixValue(ch, c.clipped);
        ch = MixValue(ch, c.clip);
        ch = Mix(ch, recordedVertices_.data() + c.firstVertex,
                 static_cast<size_t>(c.vertexCount) * sizeof(Vertex2D));
        ch = Mix(ch, recordedIndices_.data() + c.firstIndex,
                 static_cast<size_t>(c.indexCount) * sizeof(int));
        commandHashes_.push_back(ch);
        h = MixValue(h, ch);
    }
    return h;
}

void Renderer::RecordWorld(const Camera& camera) {
    drawList_.clear();
    for (WorldDrawable* d : WorldDrawable::all())
        if (d->isActiveAndEnabled()) drawList_.push_back(d);
    // The creation index decides between equal sorting orders. std::sort may swap equal elements,
    // which could make overlapping sprites flicker and would change the signature of a scene that
    // stands still.
    std::sort(drawList_.begin(), drawList_.end(),
              [](const WorldDrawable* a, const WorldDrawable* b) {
                  if (a->sortingOrder() != b->sortingOrder())
                      return a->sortingOrder() < b->sortingOrder();
                  return a->creationIndex() < b->creationIndex();
              });
    // The world is transformed to column pixels here, with y down, as the layers' geometry is. All
    // of it has to be out when End returns, because RecordFrame then takes the command count as
    // the end of the world.
    batch_.Begin(camera.WorldToScreenMatrix());
    for (const WorldDrawable* d : drawList_) d->DrawWorld(batch_);
    batch_.End();
}

void Renderer::RecordLayers() {
    // Works on a copy, since a layer may add or remove layers while it draws and would upset a
    // loop over `layers_`. A layer added meanwhile is first drawn in the next frame.
    layerScratch_.assign(layers_.begin(), layers_.end());
    std::sort(layerScratch_.begin(), layerScratch_.end(), [](const Layer& a, const Layer& b) {
        int oa = a.layer->layerOrder(), ob = b.layer->layerOrder();
        return oa != ob ? oa < ob : a.order < b.order;
    });
    for (const Layer& l : layerScratch_) {
        // A layer may remove another while it draws.
        bool stillThere = std::any_of(layers_.begin(), layers_.end(),
                                      [&](const Layer& live) { return live.layer == l.layer; });
        if (stillThere) l.layer->DrawLayer(*this);
        // A layer that ends with clips still open must not mask the next one. The stack is emptied
        // and the lifted mask recorded, so that replay drops it at the same point.
        if (!clips_.empty()) {
            clips_.clear();
            Command unclip;
            unclip.kind = Command::Kind::Clip;
            commands_.push_back(unclip);
        }
    }
}

void Renderer::DrawGeometry(const Texture* texture, const Vertex2D* vertices, int vertexCount,
                            const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    // Pairs with ApplyClip, which leaves SDL's clip untouched for an empty mask: geometry let
    // through here could be drawn under the mask before it.
    if (!clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0)) return;
    if (texture && (texture->width() <= 0 || texture->height() <= 0)) return;
    Command c;
    c.texture = texture;
    c.textureId = texture ? texture->id() : 0;
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < vertexCount; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        y1 = std::max(y1, vertices[i].position.y);
    }
    // A pixel of margin: rounding to whole pixels may move an edge by half of one.
    c.bounds = {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1, 0, 0};
    // For x from 10.2 to 19.5 the box starts at 10 - 1 = 9 and is 20 + 1 - 9 = 12 wide. Being too
    // large merely costs some drawing; being too small would leave stale pixels behind when only
    // the changed area is repainted.
    c.bounds.width = static_cast<int>(std::ceil(x1)) + 1 - c.bounds.x;
    c.bounds.height = static_cast<int>(std::ceil(y1)) + 1 - c.bounds.y;
    // The vertices and indices are copied, so the caller may reuse its arrays at once. The indices
    // stay relative to the command's own first vertex. The texture is kept by pointer until the
    // replay, and OnTextureDestroyed clears it if it goes before then.
    c.firstVertex = static_cast<int>(recordedVertices_.size());
    c.vertexCount = vertexCount;
    c.firstIndex = static_cast<int>(recordedIndices_.size());
    c.indexCount = indexCount;
    recordedVertices_.insert(recordedVertices_.end(), vertices, vertices + vertexCount);
    recordedIndices_.insert(recordedIndices_.end(), indices, indices + indexCount);
    commands_.push_back(c);
    // Outside a recorded frame (a tool drawing by hand) the geometry goes out at once.
    if (!recording_) {
        DrawRun(texture, commands_.size() - 1, commands_.size());
        commands_.clear();
        recordedVertices_.clear();
        recordedIndices_.clear();
    }
}

void Renderer::PushClip(float x, float y, float width, float height) {
    // The edges are rounded, not the width, so masks that share an edge still meet: from 0.4 with
    // width 10.4 the edges are 0 and 11, and a mask starting at 10.8 begins at 11.
    int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
    int x1 = static_cast<int>(std::lround(x + width)),
        y1 = static_cast<int>(std::lround(y + height));
    if (!clips_.empty()) {
        const ClipRect& outer = clips_.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.width);
        y1 = std::min(y1, outer.y + outer.height);
    }
    // A mask that misses the outer one gets size 0 and is pushed all the same, so that its PopClip
    // removes it and not the outer mask. Outer columns 0 to 10 with a new 20 to 30 give 20 and 10,
    // a width of -10, raised to 0.
    clips_.push_back({x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)});
    Command c;
    c.kind = Command::Kind::Clip;
    c.clipped = true;
    c.clip = clips_.back();
    if (recording_)
        commands_.push_back(c);
    else
        ApplyClip(c);
}

void Renderer::PopClip() {
    if (clips_.empty()) return;
    // SDL knows one clip at a time, not a stack, so the mask that comes back to the top has to be
    // issued again. As each entry was already cut to the ones around it, the top one alone is
    // enough.
    clips_.pop_back();
    Command c;
    c.kind = Command::Kind::Clip;
    c.clipped = !clips_.empty();
    if (c.clipped) c.clip = clips_.back();
    if (recording_)
        commands_.push_back(c);
    else
        ApplyClip(c);
}

void Renderer::OnTextureDestroyed(std::uint64_t textureId) {
    // Geometry recorded this frame with a texture that is gone draws nothing.
    for (Command& c : commands_)
        if (c.textureId == textureId) {
            // The command is emptied in place and not erased: removing it would shift the commands
            // behind it and make `worldCommandCount_` point at the wrong one.
            c.texture = nullptr;
            c.textureId = 0;
            c.indexCount = 0;
        }
    auto it = textures_.find(textureId);
    if (it == textures_.end()) return;
    // Prepared copies of the texture have pixels of their own; they are not touched here and leave
    // by age in ReleasePreparedPictures.
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

// ---- Drawing the recorded frame ----

bool Renderer::Overlaps(const ClipRect& a, const ClipRect& b) {
    return OverlapsImpl(a.x, a.y, a.width, a.height, b.x, b.y, b.width, b.height);
}

void Renderer::ReplayFrame() {
    // The kept picture is brought up to date in its own texture and then copied whole, because a
    // window's back buffer cannot be relied on to hold the last frame after a present. Headless,
    // or without texture targets, the frame is drawn from scratch.
    if (!headless() && PrepareFrameTarget()) {
        UpdateFrameTarget();
        SDL_SetRenderTarget(renderer_, nullptr);
        // Comes after the target is switched back, because that changes the viewport and clip in
        // force.
        BeginColumn();
        SDL_RenderCopy(renderer_, frameTarget_, nullptr, nullptr);
    } else {
        SDL_SetRenderTarget(renderer_, nullptr);
        const bool bars = BeginColumn();
        bool blurred = recordedBlur_ > 0 && PrepareBlur(recordedBlur_);
        if (blurred) SDL_SetRenderTarget(renderer_, blurChain_[0]);
        SDL_SetRenderDrawColor(renderer_, ToByte(recordedBackground_.r),
                               ToByte(recordedBackground_.g), ToByte(recordedBackground_.b),
                               SDL_ALPHA_OPAQUE);
        // SDL's clear ignores the viewport and would wipe the bars, whereas a fill stays inside
        // the column. A blur level has no bars, so there the clear is right.
        if (bars && !blurred)
            SDL_RenderFillRect(renderer_, nullptr);
        else
            SDL_RenderClear(renderer_);
        ReplayCommands(0, worldCommandCount_);
        if (blurred) ResolveBlur(recordedBlur_, nullptr);
        ReplayCommands(worldCommandCount_, commands_.size());
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // SDL may hold draw calls back. Headless ReadPixels and ReadPixel look straight into the
    // surface's memory, so the drawing has to have happened by the time this returns.
    SDL_RenderFlush(renderer_);
    // Prepared pictures live while they are drawn: a zooming panel does not pile them up.
    ReleasePreparedPictures(true);
    // Read-back and screenshots address the whole output.
    SDL_RenderSetViewport(renderer_, nullptr);
}

// Clears the whole output in the bar colour when the column does not fill it, and returns whether
// there are bars. From then on (0, 0) is the column's top left corner, the system in which the
// commands are recorded.
bool Renderer::BeginColumn() {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const bool bars = column_.width != outputWidth_ || column_.height != outputHeight_;
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
        SDL_RenderClear(renderer_);
    }
    const SDL_Rect viewport{column_.x, column_.y, column_.width, column_.height};
    SDL_RenderSetViewport(renderer_, &viewport);
    return bars;
}

bool Renderer::PrepareFrameTarget() {
    if (!targetsSupported_) return false;
    if (frameTarget_ && frameTargetWidth_ == column_.width && frameTargetHeight_ == column_.height)
        return true;
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    frameTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     column_.width, column_.height);
    frameTargetWidth_ = column_.width;
    frameTargetHeight_ = column_.height;
    // A new texture holds no earlier picture to build on. Without the old hashes the command
    // counts differ, and a frame that has commands is drawn in full.
    shownCommandHashes_.clear();
    if (!frameTarget_) return false;
    // The kept picture replaces what is under it in the window; there is nothing to blend with.
    SDL_SetTextureBlendMode(frameTarget_, SDL_BLENDMODE_NONE);
    return true;
}

// Decides whether repainting a single rectangle is enough and returns it in column pixels. False
// asks for a full redraw. True with an empty area means that nothing in the kept picture has
// changed, as when the window was only uncovered.
bool Renderer::FindChangedArea(ClipRect& area) const {
    // Blur carries a change beyond the bounds of its command, and a new background touches every
    // pixel. Commands are compared by position in the list, so with a different number of them the
    // pairs would no longer match.
    if (shownCommandHashes_.size() != commands_.size() || recordedBlur_ != 0 || shownBlur_ != 0 ||
        !(recordedBackground_ == shownBackground_) || shownWorldCount_ != worldCommandCount_)
        return false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    auto add = [&](const ClipRect& r) {
        if (!any) {
            x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
            any = true;
            return;
        }
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width);
        y1 = std::max(y1, r.y + r.height);
    };
    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        const Shown& was = shownCommands_[i];
        if (c.kind != was.kind || c.textureId != was.textureId) return false;
        if (commandHashes_[i] == shownCommandHashes_[i]) continue;
        // A changed mask changes what everything under it shows.
        if (c.kind == Command::Kind::Clip) return false;
        // Both the old and the new place need repainting: a sprite that moves from columns 10 to
        // 20 to columns 15 to 25 gives 10 to 25, which also removes it from where it was.
        add(was.bounds);
        add(c.bounds);
    }
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, column_.width);
    y1 = std::min(y1, column_.height);
    area = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    // Past half the column a whole redraw costs about the same and is simpler.
    return static_cast<long>(area.width) * area.height * 2 <
           static_cast<long>(column_.width) * column_.height;
}

void Renderer::UpdateFrameTarget() {
    SDL_SetRenderTarget(renderer_, frameTarget_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    ClipRect area{};
    const bool partial = FindChangedArea(area);
    SDL_SetRenderDrawColor(renderer_, ToByte(recordedBackground_.r), ToByte(recordedBackground_.g),
                           ToByte(recordedBackground_.b), SDL_ALPHA_OPAQUE);
    if (partial) {
        // Only the pixels under what changed are drawn again, everything over them included.
        if (area.width > 0 && area.height > 0) {
            changedArea_ = area;
            // While set, ReplayCommands skips what lies outside the area and ApplyClip holds every
            // mask inside it. It has to be off again before a full replay.
            cullToChangedArea_ = true;
            const SDL_Rect rect{area.x, area.y, area.width, area.height};
            SDL_RenderSetClipRect(renderer_, &rect);
            // A fill keeps to the clip, where SDL's clear would wipe the whole kept picture. The
            // background has to come back first, since translucent commands would otherwise blend
            // over their own old pixels.
            SDL_RenderFillRect(renderer_, &rect);
            ReplayCommands(0, commands_.size());
            cullToChangedArea_ = false;
        }
    } else {
        SDL_RenderClear(renderer_);
        const bool blurred = recordedBlur_ > 0 && PrepareBlur(recordedBlur_);
        if (blurred) {
            // The world goes into level 0 of the blur chain in place of the kept picture.
            // ResolveBlur then writes the blurred result into `frameTarget_` and leaves it as the
            // target, so the layers land sharp on top.
            SDL_SetRenderTarget(renderer_, blurChain_[0]);
            SDL_RenderClear(renderer_);
        }
        ReplayCommands(0, worldCommandCount_);
        if (blurred) ResolveBlur(recordedBlur_, frameTarget_);
        ReplayCommands(worldCommandCount_, commands_.size());
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // From here on these describe what `frameTarget_` holds, so they are written after the
    // comparison and after the drawing. They are kept apart from `shownSignature_`, which
    // describes the window: a screenshot updates the kept picture without presenting it.
    shownCommandHashes_ = commandHashes_;
    shownCommands_.resize(commands_.size());
    for (size_t i = 0; i < commands_.size(); ++i)
        shownCommands_[i] = {commands_[i].kind, commands_[i].textureId, commands_[i].bounds};
    shownBlur_ = recordedBlur_;
    shownBackground_ = recordedBackground_;
    shownWorldCount_ = worldCommandCount_;
}

void Renderer::ReplayCommands(size_t begin, size_t end) {
    // What lies wholly outside the column (or the changed part of it) would only be clipped.
    const ClipRect reach =
        cullToChangedArea_ ? changedArea_ : ClipRect{0, 0, column_.width, column_.height};
    size_t i = begin;
    while (i < end) {
        const Command& c = commands_[i];
        // Clips are applied even where the geometry around them is skipped, since later commands
        // depend on the mask in force. They also end a run, because one SDL call draws under one
        // clip.
        if (c.kind == Command::Kind::Clip) {
            ApplyClip(c);
            ++i;
            continue;
        }
        if (!Overlaps(c.bounds, reach)) {
            ++i;
            continue;
        }
        // Only neighbours in the list are joined, so the painting order holds: textures A, A, B, A
        // make three runs. A command out of reach ends a run too and is skipped when the outer
        // loop comes to it.
        size_t j = i + 1;
        while (j < end && commands_[j].kind == Command::Kind::Geometry &&
               commands_[j].textureId == c.textureId && Overlaps(commands_[j].bounds, reach))
            ++j;
        DrawRun(c.texture, i, j);
        i = j;
    }
}

// Draws the commands from `begin` up to, but not including, `end`, which share a texture and a
// clip. A hardware renderer gets them as one list of triangles; the software renderer is first
// offered each pair of triangles as a rectangle, which it copies much faster. If the upload fails
// the run draws nothing.
void Renderer::DrawRun(const Texture* texture, size_t begin, size_t end) {
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = Upload(*texture);
        if (!sdlTexture) return;
    }
    sdlVertices_.clear();
    sdlIndices_.clear();
    // The software renderer copies axis-aligned quads as whole-pixel rectangles and cuts each
    // edge on its own; on whole pixels neighbouring quads meet without a seam.
    auto place = [this](float p) { return software_ ? std::floor(p + 0.5f) : p; };
    for (size_t k = begin; k < end; ++k) {
        const Command& c = commands_[k];
        if (c.indexCount <= 0) continue;
        const Vertex2D* vertices = recordedVertices_.data() + c.firstVertex;
        const int* indices = recordedIndices_.data() + c.firstIndex;
        auto convert = [&](int index) {
            const Vertex2D& v = vertices[index];
            return SDL_Vertex{
                {place(v.position.x), place(v.position.y)},
                {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                {v.uv.x, v.uv.y}};
        };
        if (!software_) {
            // The commands' vertices are joined in one array, so each index moves up by what is
            // already there: index 2 of a second command behind 4 vertices becomes 6.
            const int base = static_cast<int>(sdlVertices_.size());
            for (int v = 0; v < c.vertexCount; ++v) sdlVertices_.push_back(convert(v));
            for (int n = 0; n < c.indexCount; ++n) {
                const int index = indices[n];
                if (index >= 0 && index < c.vertexCount) sdlIndices_.push_back(base + index);
            }
            continue;
        }
        // Indices left over after the last full triangle are ignored: 8 indices make 2 triangles.
        const int triangles = c.indexCount / 3;
        for (int t = 0; t < triangles;) {
            const int* tri = indices + 3 * t;
            bool valid = true;
            for (int n = 0; n < (t + 1 < triangles ? 6 : 3); ++n)
                valid = valid && tri[n] >= 0 && tri[n] < c.vertexCount;
            if (!valid) {
                ++t;
                continue;
            }
            if (t + 1 < triangles) {
                // A success uses up both triangles. After a failure only the first goes out as a
                // triangle, and the second is tried again together with the one after it, so
                // rectangles are still found behind an odd triangle.
                SDL_Vertex quad[6];
                for (int n = 0; n < 6; ++n) quad[n] = convert(tri[n]);
                if (CopyQuad(texture, sdlTexture, quad, tri)) {
                    t += 2;
                    continue;
                }
            }
            AddTriangle(texture, convert(tri[0]), convert(tri[1]), convert(tri[2]), 0);
            ++t;
        }
    }
    FlushTriangles(sdlTexture);
}

// Draws two triangles as one rectangle fill or copy, if the result is the same. False means that
// nothing was drawn and the caller has to use triangles: every such return comes before the first
// SDL call. Behind the tests the cheapest source is chosen, in this order: a tinted copy, a
// stretched or mirrored copy, the texture trimmed to its content, the texture as it is.
bool Renderer::CopyQuad(const Texture* texture, SDL_Texture* sdlTexture, const SDL_Vertex* quad,
                        const int* tri) {
    // Two triangles make a rectangle when they have four corners between them, share a
    // diagonal, and every corner sits on one of two columns and one of two rows.
    int corner[4];
    int corners = 0;
    // Corners are told apart by index, not by position. `corner` keeps where in the six each was
    // first seen: the indices 0, 1, 2, 2, 1, 3 give 0, 1, 2, 5.
    for (int n = 0; n < 6; ++n) {
        bool seen = false;
        for (int k = 0; k < corners; ++k) seen = seen || tri[corner[k]] == tri[n];
        if (!seen) {
            if (corners == 4) return false;
            corner[corners++] = n;
        }
    }
    if (corners != 4) return false;
    const SDL_Vertex& first = quad[corner[0]];
    // `x0` and `y0` belong to whichever corner comes first, so they may be the right or bottom
    // edge. Comparing floats exactly works because DrawRun has already rounded software corners to
    // whole pixels.
    const float x0 = first.position.x, y0 = first.position.y;
    float x1 = x0, y1 = y0;
    for (int k = 1; k < 4; ++k) {
        const SDL_FPoint& p = quad[corner[k]].position;
        if (p.x != x0) x1 = p.x;
        if (p.y != y0) y1 = p.y;
    }
    // Corners on a single column or row enclose no area, so there is no rectangle to copy.
    if (x1 == x0 || y1 == y0) return false;
    // u follows x alone and v follows y alone; one colour over the whole quad.
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    bool haveU0 = false, haveU1 = false, haveV0 = false, haveV1 = false;
    int onX0 = 0, onY0 = 0;
    for (int k = 0; k < 4; ++k) {
        const SDL_Vertex& v = quad[corner[k]];
        if (!SameColor(v.color, first.color)) return false;
        const bool atX0 = v.position.x == x0, atY0 = v.position.y == y0;
        if (!atX0 && v.position.x != x1) return false;
        if (!atY0 && v.position.y != y1) return false;
        onX0 += atX0;
        onY0 += atY0;
        // Each column has one u and each row one v. The first corner there sets it and the second
        // has to agree; otherwise the picture is turned or sheared, which a copy cannot show.
        float& u = atX0 ? u0 : u1;
        bool& haveU = atX0 ? haveU0 : haveU1;
        if (haveU && u != v.tex_coord.x) return false;
        u = v.tex_coord.x;
        haveU = true;
        float& w = atY0 ? v0 : v1;
        bool& haveV = atY0 ? haveV0 : haveV1;
        if (haveV && w != v.tex_coord.y) return false;
        w = v.tex_coord.y;
        haveV = true;
    }
    if (onX0 != 2 || onY0 != 2) return false;
    // The corners the triangles share must be opposite ones, or they overlap.
    int shared[2];
    int sharedCount = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = 3; b < 6; ++b)
            if (tri[a] == tri[b] && sharedCount < 2) shared[sharedCount++] = a;
    if (sharedCount != 2 || quad[shared[0]].position.x == quad[shared[1]].position.x ||
        quad[shared[0]].position.y == quad[shared[1]].position.y)
        return false;

    SDL_Rect src{};
    int flip = SDL_FLIP_NONE;
    if (texture) {
        const float tw = static_cast<float>(texture->width()),
                    th = static_cast<float>(texture->height());
        // Left/right and top/bottom of the destination, and the texels they show.
        const bool xAscending = x0 < x1, yAscending = y0 < y1;
        const float uLeft = (xAscending ? u0 : u1) * tw, uRight = (xAscending ? u1 : u0) * tw;
        const float vTop = (yAscending ? v0 : v1) * th, vBottom = (yAscending ? v1 : v0) * th;
        if (uLeft > uRight) flip |= SDL_FLIP_HORIZONTAL;
        if (vTop > vBottom) flip |= SDL_FLIP_VERTICAL;
        const float sx0 = std::min(uLeft, uRight), sx1 = std::max(uLeft, uRight);
        const float sy0 = std::min(vTop, vBottom), sy1 = std::max(vTop, vBottom);
        // A copy shows whole texels: a tile cut off mid-texel shows the nearest whole ones.
        src = {static_cast<int>(std::lround(sx0)), static_cast<int>(std::lround(sy0)),
               static_cast<int>(std::lround(sx1)), static_cast<int>(std::lround(sy1))};
        // At this point `w` and `h` still hold the right and bottom edges; the subtraction turns
        // them into a size. Texels 2.4 to 9.6 round to the edges 2 and 10, giving x 2 and w 8.
        src.x = std::clamp(src.x, 0, texture->width() - 1);
        src.y = std::clamp(src.y, 0, texture->height() - 1);
        src.w = std::min(src.w, texture->width()) - src.x;
        src.h = std::min(src.h, texture->height()) - src.y;
        // A part narrower than a texel can round to nothing: 2.1 to 2.4 gives 2 and 2. Triangles
        // can still show it.
        if (src.w < 1 || src.h < 1) return false;
    }
    // Triangles gathered earlier in the run lie below this rectangle, which is drawn at once, so
    // they have to go out first. It comes after the last test that can fail, so a refused pair
    // does not break up the batch.
    FlushTriangles(sdlTexture);
    const SDL_Rect dst{static_cast<int>(std::min(x0, x1)), static_cast<int>(std::min(y0, y1)),
                       static_cast<int>(std::fabs(x1 - x0)), static_cast<int>(std::fabs(y1 - y0))};
    const SDL_Color& color = first.color;
    if (!texture) {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, &dst);
        return true;
    }
    const auto uploaded = textures_.find(texture->id());
    const bool opaque = uploaded != textures_.end() && uploaded->second.opaque && color.a == 255;
    SDL_Texture* source = sdlTexture;
    const SDL_Rect* sourceRect = &src;
    SDL_Color mod = color;
    // Multiplying every pixel by a tint is SDL's slowest copy; an opaque picture under a tint
    // that holds (the shaft's backdrop) is tinted once, exactly as SDL would, and then copied.
    const std::uint32_t tint = (static_cast<std::uint32_t>(color.r) << 16) |
                               (static_cast<std::uint32_t>(color.g) << 8) | color.b;
    // The packed tint has no room for alpha, which is fine as `opaque` already requires it to be
    // 255. Without a tinted copy the code below goes on with the plain texture and its colour
    // modulation.
    if (opaque && tint != kNoTint && dst.w * dst.h >= kPreparedCopyArea) {
        if (SDL_Texture* tinted =
                TintedCopy(*texture, {src.x, src.y, src.w, src.h}, dst.w, dst.h, flip, tint)) {
            // The copy already contains the cut-out, the size, the mirroring and the tint, so each
            // of them is set back to neutral here; otherwise it would be applied a second time.
            source = tinted;
            sourceRect = nullptr;
            flip = SDL_FLIP_NONE;
            mod = {255, 255, 255, 255};
        }
    }
    // SDL stretches and mirrors through temporary surfaces on every copy; a picture drawn
    // stretched or mirrored is made once at that size and then copied pixel for pixel. Small
    // ones (particles that shrink every frame) are cheaper stretched as they are drawn.
    if (source == sdlTexture && (src.w != dst.w || src.h != dst.h || flip != SDL_FLIP_NONE) &&
        dst.w * dst.h >= kPreparedCopyArea) {
        if (SDL_Texture* prepared =
                PreparedCopy(*texture, {src.x, src.y, src.w, src.h}, dst.w, dst.h, flip)) {
            // `mod` stays as it is, unlike with the tinted copy, so the colour and alpha are still
            // applied when the picture is copied.
            source = prepared;
            sourceRect = nullptr;
            flip = SDL_FLIP_NONE;
        }
    }
    // Wholly transparent texels leave what is below as it was: a copy at its own size skips
    // the margins around a picture's content (a label's outline and shadow copies above all).
    SDL_Rect trimmedSrc;
    SDL_Rect placedDst = dst;
    if (source == sdlTexture && !opaque && uploaded != textures_.end() && src.w == dst.w &&
        src.h == dst.h && flip == SDL_FLIP_NONE) {
        // Found when first needed: a picture changed every frame and never copied at its own
        // size is not searched.
        if (!uploaded->second.contentKnown) {
            uploaded->second.content = ContentBoxOf<ClipRect>(*texture);
            uploaded->second.contentKnown = true;
        }
        const ClipRect& box = uploaded->second.content;
        const SDL_Rect content{box.x, box.y, box.width, box.height};
        // The cut-out has no visible texel. Drawing nothing is the finished result, so this counts
        // as a success and not as a case for triangles.
        if (!SDL_IntersectRect(&src, &content, &trimmedSrc)) return true;
        // The destination moves by as much as the source was cut: with the source at x 0 and 100
        // wide, content from x 10 and 80 wide, and the target at x 50, the copy is 80 wide at x
        // 60.
        placedDst = {dst.x + trimmedSrc.x - src.x, dst.y + trimmedSrc.y - src.y, trimmedSrc.w,
                     trimmedSrc.h};
        sourceRect = &trimmedSrc;
    }
    SDL_SetTextureColorMod(source, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(source, mod.a);
    // Opaque pixels replace what is below; skipping the blend is the same picture, faster.
    if (opaque) SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopy(renderer_, source, sourceRect, &placedDst);
    else
        SDL_RenderCopyEx(renderer_, source, sourceRect, &placedDst, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
    // Blend mode and modulation stay with the SDL texture, which later draws share, so they are
    // put back to what Upload and PreparedCopy set.
    if (opaque) SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    return true;
}

SDL_Texture* Renderer::TintedCopy(const Texture& texture, const ClipRect& src, int width,
                                  int height, int flip, std::uint32_t tint) {
    const PictureKey key{texture.id(), texture.version(), src, width, height, flip};
    if (SDL_Texture* made = FindPrepared(key, tint)) return made;
    // A tint that changes every frame (a theme blending into the next) is drawn as it comes.
    auto seen = std::find_if(tintsSeen_.begin(), tintsSeen_.end(),
                             [&](const TintSeen& t) { return t.key == key; });
    // The first sight of a tint is only noted, and nullptr makes the caller draw it directly.
    if (seen == tintsSeen_.end()) {
        tintsSeen_.push_back({key, tint, frame_});
        return nullptr;
    }
    // The same tint has to come back in the same or the next frame before a copy pays off. Seen in
    // frames 10 and 11, the copy is made in 11; seen in 10 and then in 12, the wait starts again,
    // as it does when the tint differs.
    const bool steady = seen->tint == tint && seen->frame + 1 >= frame_;
    seen->tint = tint;
    seen->frame = frame_;
    return steady ? PreparedCopy(texture, src, width, height, flip, tint) : nullptr;
}

SDL_Texture* Renderer::FindPrepared(const PictureKey& key, std::uint32_t tint) {
    for (PreparedPicture& p : preparedPictures_)
        if (p.tint == tint && p.key == key) {
            // The stamp keeps the picture from being released at the end of the frame. It stays
            // owned by `preparedPictures_`; callers only borrow it.
            p.usedFrame = frame_;
            return p.texture;
        }
    return nullptr;
}

SDL_Texture* Renderer::PreparedCopy(const Texture& texture, const ClipRect& src, int width,
                                    int height, int flip, std::uint32_t tint) {
    const PictureKey key{texture.id(), texture.version(), src, width, height, flip};
    if (SDL_Texture* made = FindPrepared(key, tint)) return made;
    // A prepared picture depends on nothing but its key, so a frame draws the same whether
    // it was made now or frames ago.
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(texture.pixels().data()), texture.width(), texture.height(), 32,
        texture.width() * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* converted =
        whole ? SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_Surface* sized =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* result = nullptr;
    SDL_Rect from{src.x, src.y, src.width, src.height};
    bool made = false;
    if (converted && sized) {
        // An equal size means that the copy is made for its mirroring or its tint. Blending is
        // switched off so that alpha is carried over as it is and not mixed with the empty
        // surface.
        if (src.width == width && src.height == height) {
            SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_NONE);
            made = SDL_BlitSurface(converted, &from, sized, nullptr) == 0;
        } else {
            made = SDL_SoftStretchLinear(converted, &from, sized, nullptr) == 0;
        }
    }
    if (made) {
        auto* pixels = static_cast<std::uint32_t*>(sized->pixels);
        // SDL may pad the rows, so they are stepped by pitch, converted from bytes to pixels, and
        // not by width.
        const int stride = sized->pitch / static_cast<int>(sizeof(std::uint32_t));
        if (flip & SDL_FLIP_HORIZONTAL)
            for (int y = 0; y < height; ++y)
                std::reverse(pixels + y * stride, pixels + y * stride + width);
        // Rows are swapped from the outside in, and a middle row stays where it is: with a height
        // of 5, rows 0 and 4 and rows 1 and 3 change places.
        if (flip & SDL_FLIP_VERTICAL)
            for (int y = 0; y < height / 2; ++y)
                std::swap_ranges(pixels + y * stride, pixels + y * stride + width,
                                 pixels + (height - 1 - y) * stride);
        if (tint == kNoTint) {
            result = SDL_CreateTextureFromSurface(renderer_, sized);
        } else {
            // SDL's own tinted copy into a picture of the same format: the pixels the tinted
            // draw would have put on the screen.
            SDL_Surface* tinted =
                SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_SetSurfaceBlendMode(sized, SDL_BLENDMODE_NONE);
            // The tint is packed as red, green and blue from the top down, and each cast keeps the
            // lowest 8 bits: 0x102030 gives 0x10, 0x20 and 0x30.
            SDL_SetSurfaceColorMod(sized, static_cast<Uint8>(tint >> 16),
                                   static_cast<Uint8>(tint >> 8), static_cast<Uint8>(tint));
            if (tinted && SDL_BlitSurface(sized, nullptr, tinted, nullptr) == 0)
                result = SDL_CreateTextureFromSurface(renderer_, tinted);
            if (tinted) SDL_FreeSurface(tinted);
        }
    }
    if (sized) SDL_FreeSurface(sized);
    if (converted) SDL_FreeSurface(converted);
    // SDL does not own the memory of a surface made around existing pixels, so this leaves the
    // texture's pixels alone.
    if (whole) SDL_FreeSurface(whole);
    // A failure is not remembered: the caller draws from the uploaded texture, and the next draw
    // tries again.
    if (!result) return nullptr;
    SDL_SetTextureBlendMode(result, SDL_BLENDMODE_BLEND);
    preparedPictures_.push_back({key, tint, result, frame_});
    return result;
}

void Renderer::ReleasePreparedPictures(bool unusedOnly) {
    // The most recently drawn first, so the small ones kept are the ones last seen.
    std::sort(preparedPictures_.begin(), preparedPictures_.end(),
              [](const PreparedPicture& a, const PreparedPicture& b) {
                  return a.usedFrame > b.usedFrame;
              });
    size_t smallKept = 0;
    // With `unusedOnly` false everything goes. Otherwise a picture last drawn in frame 10 stays
    // through frame 13, and a small untinted one through frame 130 while it is among the first 64
    // of its kind. The predicate runs once per picture, so destroying the texture inside it
    // happens once.
    std::erase_if(preparedPictures_, [&](const PreparedPicture& p) {
        if (unusedOnly && p.usedFrame + kPreparedKeepFrames >= frame_) return false;
        // A tint once left behind (the theme blended on) does not come back.
        const bool small = p.tint == kNoTint && p.key.width * p.key.height <= kSmallPictureArea;
        if (unusedOnly && small && p.usedFrame + kSmallPictureKeepFrames >= frame_ &&
            smallKept < kSmallPicturesKept) {
            ++smallKept;
            return false;
        }
        SDL_DestroyTexture(p.texture);
        return true;
    });
    // A tint not drawn for a few frames is forgotten too, or the list would grow with every
    // passing size and cut-out.
    std::erase_if(tintsSeen_, [&](const TintSeen& t) {
        return !unusedOnly || t.frame + kPreparedKeepFrames < frame_;
    });
}

void Renderer::AddTriangle(const Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b,
                           const SDL_Vertex& c, int depth) {
    const double area =
        std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                  static_cast<double>(b.position.y - a.position.y) *
                      (c.position.x - a.position.x)) *
        0.5;
    // The larger of the two factors SDL multiplies by: a colour byte of up to 255 or a texel
    // coordinate of up to the texture's longer side.
    const double reach = texture ? std::max({255.0, static_cast<double>(texture->width()),
                                             static_cast<double>(texture->height())})
                                 : 255.0;
    // An untextured right triangle of 1000 × 1000 has an area of 500000; times 255 that is
    // 1.275e8, over the limit. Its four parts have 125000 each, about 3.2e7, and are drawn as they
    // are.
    if (area * reach > kSoftwareTriangleLimit && depth < kMaxTriangleSplits) {
        const SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
        AddTriangle(texture, a, ab, ca, depth + 1);
        AddTriangle(texture, ab, b, bc, depth + 1);
        AddTriangle(texture, ca, bc, c, depth + 1);
        AddTriangle(texture, ab, bc, ca, depth + 1);
        return;
    }
    // Corners are stored again for each triangle and never shared. FlushTriangles relies on this
    // when it takes three vertices in a row as one triangle.
    const int base = static_cast<int>(sdlVertices_.size());
    sdlVertices_.push_back(a);
    sdlVertices_.push_back(b);
    sdlVertices_.push_back(c);
    for (int n = 0; n < 3; ++n) sdlIndices_.push_back(base + n);
}

// Sends the gathered triangles to SDL and empties the lists, so calling it with nothing gathered
// is harmless. Banding is left out under a render scale, because the bands are worked out in
// unscaled pixels.
void Renderer::FlushTriangles(SDL_Texture* sdlTexture) {
    const int vertices = static_cast<int>(sdlVertices_.size());
    const int indices = static_cast<int>(sdlIndices_.size());
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    // In software every triangle has three vertices of its own, in order.
    const bool banding =
        software_ && bandedTriangles_ && indices == vertices && scaleX == 1.0f && scaleY == 1.0f;
    int first = 0;
    for (int t = 0; banding && t + 3 <= indices; t += 3) {
        if (!WorthBanding(sdlVertices_.data() + t)) continue;
        // What came before goes first, as one call: the order of the triangles holds.
        if (t > first)
            SDL_RenderGeometry(renderer_, sdlTexture, sdlVertices_.data(), vertices,
                               sdlIndices_.data() + first, t - first);
        DrawBanded(sdlTexture, sdlVertices_.data() + t);
        first = t + 3;
    }
    // The rest after the last banded triangle. If the third of five is banded, indices 0 to 5 go
    // out before it and 9 to 14 here.
    if (indices > first)
        SDL_RenderGeometry(renderer_, sdlTexture, sdlVertices_.data(), vertices,
                           sdlIndices_.data() + first, indices - first);
    sdlVertices_.clear();
    sdlIndices_.clear();
}

void Renderer::DrawBanded(SDL_Texture* sdlTexture, const SDL_Vertex* triangle) {
    // The clip in force is remembered, because each band sets its own, and is put back at the end.
    // Layers drawn afterwards still depend on it.
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_Rect reach{};
    SDL_RenderGetViewport(renderer_, &reach);
    // Clip rectangles count from the viewport's corner, so only its size matters here.
    reach.x = reach.y = 0;
    if (clipped && !SDL_IntersectRect(&reach, &clip, &reach)) return;
    const SDL_FPoint &a = triangle[0].position, &b = triangle[1].position,
                     &c = triangle[2].position;
    // A pixel of margin everywhere: SDL samples at pixel centres from whole-pixel corners.
    const int top = std::max(static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))) - 1, reach.y);
    const int bottom =
        std::min(static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))) + 2, reach.y + reach.h);
    // From top 9 to bottom 50 the bands start at 9, 25 and 41 and have 16, 16 and 9 rows. They
    // neither overlap nor leave a gap, so a translucent triangle is blended once per pixel.
    for (int y = top; y < bottom; y += kBandRows) {
        const int rows = std::min(kBandRows, bottom - y);
        float left = 0.0f, right = 0.0f;
        // The span is taken one row beyond the band on both sides, so a slanted edge that only
        // just enters the band is not cut off.
        SpanBetween(triangle, static_cast<float>(y - 1), static_cast<float>(y + rows + 1), left,
                    right);
        if (left > right) continue;
        const int x0 = std::max(static_cast<int>(std::floor(left)) - 1, reach.x);
        const int x1 = std::min(static_cast<int>(std::ceil(right)) + 2, reach.x + reach.w);
        if (x1 <= x0) continue;
        const SDL_Rect band{x0, y, x1 - x0, rows};
        SDL_RenderSetClipRect(renderer_, &band);
        // The whole triangle is submitted for every band and only the clip differs, so colours and
        // texels come out as in a single draw.
        SDL_RenderGeometry(renderer_, sdlTexture, triangle, 3, nullptr, 0);
    }
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
}

void Renderer::ApplyClip(const Command& clip) {
    ClipRect c = clip.clip;
    if (cullToChangedArea_) {
        // During a partial redraw, lifting the mask means going back to the changed area, not to
        // no clip at all; otherwise the next commands would paint over pixels whose background was
        // not restored. A mask over columns 150 to 400 with a changed area of 100 to 200 becomes
        // 150 to 200.
        if (!clip.clipped) c = changedArea_;
        const int x0 = std::max(c.x, changedArea_.x), y0 = std::max(c.y, changedArea_.y);
        const int x1 = std::min(c.x + c.width, changedArea_.x + changedArea_.width);
        const int y1 = std::min(c.y + c.height, changedArea_.y + changedArea_.height);
        c = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
        // Nothing of this mask is in the changed area; a one-pixel clip outside it hides all.
        if (c.width <= 0 || c.height <= 0) c = {-2, -2, 1, 1};
    } else if (!clip.clipped) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // An empty clip draws nothing; recording skips geometry under it, as SDL would turn
    // clipping off.
    if (c.width <= 0 || c.height <= 0) return;
    SDL_Rect rect{c.x, c.y, c.width, c.height};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// ---- Blur ----

bool Renderer::PrepareBlur(int iterations) {
    if (!targetsSupported_) {
        if (!blurWarned_)
            Log::Warning("Renderer: this renderer cannot draw into textures; no blur");
        blurWarned_ = true;
        return false;
    }
    // The levels derive from the column's size, so a resize drops them all. When only `iterations`
    // falls, the extra levels stay for later use.
    if (blurWidth_ != column_.width || blurHeight_ != column_.height) ReleaseBlur();
    blurWidth_ = column_.width;
    blurHeight_ = column_.height;
    // Level k is the column halved k times; level 0 takes the world pass.
    while (static_cast<int>(blurChain_.size()) <= iterations) {
        // For a column 400 wide, levels 0 to 3 are 400, 200, 100 and 50 wide. The sides stop at 1,
        // as a texture cannot be empty.
        int k = static_cast<int>(blurChain_.size());
        SDL_Texture* level =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              std::max(blurWidth_ >> k, 1), std::max(blurHeight_ >> k, 1));
        if (!level) {
            if (!blurWarned_) Log::Warning(SdlError("Renderer: cannot make the blur textures"));
            blurWarned_ = true;
            // Levels made before the failure stay in the chain, where a later call goes on from
            // them or ReleaseBlur frees them.
            return false;
        }
        SDL_SetTextureBlendMode(level, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(level, SDL_ScaleModeLinear);
        blurChain_.push_back(level);
    }
    return true;
}

// Needs `iterations` of at least 1, as it ends by reading level 1; the callers test for that. With
// 3 the picture goes 0, 1, 2, 3, back through 2 and 1, and then to `finalTarget`. With 1 there is
// no step back, and the half-size level is stretched straight onto the target.
void Renderer::ResolveBlur(int iterations, SDL_Texture* finalTarget) {
    // Down: each pass averages 2 × 2 blocks into the next smaller level.
    for (int k = 1; k <= iterations; ++k) {
        SDL_SetRenderTarget(renderer_, blurChain_[static_cast<size_t>(k)]);
        SDL_RenderCopy(renderer_, blurChain_[static_cast<size_t>(k - 1)], nullptr, nullptr);
    }
    // Up: bilinear steps back to half size, then onto the column.
    for (int k = iterations - 1; k >= 1; --k) {
        SDL_SetRenderTarget(renderer_, blurChain_[static_cast<size_t>(k)]);
        SDL_RenderCopy(renderer_, blurChain_[static_cast<size_t>(k + 1)], nullptr, nullptr);
    }
    // Null stands for the renderer's own output, where the column's viewport set by BeginColumn is
    // in force again, so the picture does not cover the bars. The target stays selected for the
    // layers that follow.
    SDL_SetRenderTarget(renderer_, finalTarget);
    SDL_RenderCopy(renderer_, blurChain_[1], nullptr, nullptr);
}

void Renderer::ReleaseBlur() {
    for (SDL_Texture* t : blurChain_) SDL_DestroyTexture(t);
    blurChain_.clear();
}

void Renderer::ReleaseDeviceObjects() {
    // Everything dropped here can be made again: the Texture objects keep their pixels, and Upload
    // sends them once more when they are next drawn.
    for (auto& [id, uploaded] : textures_) SDL_DestroyTexture(uploaded.texture);
    textures_.clear();
    ReleasePreparedPictures(false);
    ReleaseBlur();
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    // Null makes PrepareFrameTarget create a new texture and forget the hashes of the lost
    // picture.
    frameTarget_ = nullptr;
    redrawRequested_ = true;
}

// ---- Uploads ----

SDL_Texture* Renderer::Upload(const Texture& texture) {
    auto it = textures_.find(texture.id());
    // An SDL texture cannot change its size, so a resized picture gets a new one; with the size
    // unchanged, the existing one is refreshed in place.
    if (it != textures_.end() &&
        (it->second.width != texture.width() || it->second.height != texture.height())) {
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
        it = textures_.end();
    }
    if (it != textures_.end() && it->second.version == texture.version()) {
        it->second.lastUsedFrame = frame_;
        return it->second.texture;
    }
    if (texture.width() <= 0 || texture.height() <= 0) return nullptr;
    if (it == textures_.end()) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              texture.width(), texture.height());
        if (!t) {
            Log::Error(
                SdlError(("Renderer: cannot upload texture '" + texture.name() + "'").c_str()));
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        it = textures_
                 .emplace(texture.id(),
                          UploadedTexture{t, 0, texture.width(), texture.height(), frame_})
                 .first;
    }
    SDL_UpdateTexture(it->second.texture, nullptr, texture.pixels().data(),
                      texture.width() * static_cast<int>(sizeof(std::uint32_t)));
    // Checked once per upload, so that CopyQuad reads a flag at each draw and need not search the
    // pixels. A single pixel with less than full alpha makes the whole texture count as not
    // opaque.
    it->second.opaque = std::all_of(texture.pixels().begin(), texture.pixels().end(),
                                    [](std::uint32_t p) { return (p >> 24) == 0xFFu; });
    // The box belonged to the previous pixels. CopyQuad searches again when it first needs it.
    it->second.contentKnown = false;
    it->second.version = texture.version();
    it->second.lastUsedFrame = frame_;
    return it->second.texture;
}

// Runs before a frame is recorded, when no replay holds a pointer to these textures. The stamps
// move only when a texture is drawn, so a picture that stands still for long loses its uploads;
// the window keeps showing it, and the next draw uploads them again.
void Renderer::EvictUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsedFrame < static_cast<std::uint64_t>(kTextureIdleFrames)) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        it = textures_.erase(it);
    }
}

// ---- Read-back ----

bool Renderer::SaveScreenshot(const std::string& pngPath) {
    // Headless, this borrows the renderer's own surface with the last frame still in it. In a
    // window it is replaced by a surface made here, hence the test before it is freed.
    SDL_Surface* shot = surface_;
    if (!headless()) {
        // Drawn afresh, since after a present the back buffer need not hold the picture any more.
        DrawFrame();
        shot = SDL_CreateRGBSurfaceWithFormat(0, outputWidth_, outputHeight_, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
        if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          shot->pixels, shot->pitch) != 0) {
            Log::Error(SdlError("Renderer: cannot read the frame back"));
            if (shot) SDL_FreeSurface(shot);
            return false;
        }
    }
    bool saved = IMG_SavePNG(shot, pngPath.c_str()) == 0;
    if (!saved) Log::Error(SdlError(("Renderer: cannot write '" + pngPath + "'").c_str()));
    if (shot != surface_) SDL_FreeSurface(shot);
    return saved;
}

bool Renderer::ReadPixels(std::vector<std::uint32_t>& argb) {
    argb.assign(static_cast<size_t>(outputWidth_) * static_cast<size_t>(outputHeight_), 0u);
    const int pitch = outputWidth_ * static_cast<int>(sizeof(std::uint32_t));
    if (!headless())
        return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                                    pitch) == 0;
    // Copied row by row because the surface's rows may be padded, while `argb` is packed tightly.
    for (int y = 0; y < outputHeight_; ++y)
        std::memcpy(argb.data() + static_cast<size_t>(y) * static_cast<size_t>(outputWidth_),
                    static_cast<const Uint8*>(surface_->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(surface_->pitch),
                    static_cast<size_t>(pitch));
    return true;
}

Color Renderer::ReadPixel(int x, int y) {
    // The position is in pixels of the whole output, bars included, not of the column. A position
    // outside gives the same clear colour as a failed read, so the caller cannot tell these from a
    // transparent pixel.
    if (x < 0 || y < 0 || x >= outputWidth_ || y >= outputHeight_) return Color::Clear();
    Uint32 pixel = 0;
    if (headless()) {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) +
                          static_cast<size_t>(y) * static_cast<size_t>(surface_->pitch);
        pixel = reinterpret_cast<const Uint32*>(row)[x];
    } else {
        SDL_Rect one{x, y, 1, 1};
        if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0)
            return Color::Clear();
    }
    // Both the surface and the read-back are ARGB8888.
    return Color::FromBytes(static_cast<int>((pixel >> 16) & 0xFF),
                            static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF),
                            static_cast<int>(pixel >> 24));
}

}  // namespace hoopfall::platform
