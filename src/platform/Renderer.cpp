#include "platform/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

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

std::string SdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

}  // namespace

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

Renderer::Renderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer, bool ownsVideo)
    : window_(window),
      surface_(surface),
      renderer_(renderer),
      ownsVideo_(ownsVideo),
      batch_(*this) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    targetsSupported_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawList_.reserve(1024);
    layers_.reserve(16);
    layerScratch_.reserve(16);
    clips_.reserve(16);
    sdlVertices_.reserve(8192);
    UpdateScreenSize();
    instance_ = this;
}

Renderer::~Renderer() {
    if (instance_ == this) instance_ = nullptr;
    for (auto& [key, uploaded] : textures_) SDL_DestroyTexture(uploaded.texture);
    ReleaseBlur();
    SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Renderer::UpdateScreenSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    width_ = w;
    height_ = h;
    Screen::SetSize(w, h);
}

void Renderer::AddLayer(RenderLayer& layer) {
    for (const Layer& l : layers_)
        if (l.layer == &layer) return;
    layers_.push_back({&layer, nextLayerOrder_++});
}

void Renderer::RemoveLayer(RenderLayer& layer) {
    std::erase_if(layers_, [&](const Layer& l) { return l.layer == &layer; });
}

// ---- Events ----

void Renderer::PreFrame() {
    if (headless()) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void Renderer::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (pauseHandler_) pauseHandler_(paused);
}

void Renderer::HandleEvent(const SDL_Event& event) {
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    // Mouse positions come in window points; the game works in drawable pixels.
    auto toPixels = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * static_cast<float>(width_) /
                           static_cast<float>(std::max(windowW, 1)),
                       static_cast<float>(y) * static_cast<float>(height_) /
                           static_cast<float>(std::max(windowH, 1))};
    };
    switch (event.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            if (mouseButtons_ == 0)
                Input::PushPointer(
                    {PointerEvent::Kind::Down, 0, toPixels(event.button.x, event.button.y)});
            mouseButtons_ |= SDL_BUTTON(event.button.button);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || mouseButtons_ == 0) break;
            mouseButtons_ &= ~SDL_BUTTON(event.button.button);
            if (mouseButtons_ == 0)
                Input::PushPointer(
                    {PointerEvent::Kind::Up, 0, toPixels(event.button.x, event.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || mouseButtons_ == 0) break;
            Input::PushPointer(
                {PointerEvent::Kind::Move, 0, toPixels(event.motion.x, event.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = event.type == SDL_KEYDOWN;
            switch (event.key.keysym.sym) {
                case SDLK_a:
                    Input::SetKey(KeyCode::A, down);
                    break;
                case SDLK_s:
                    Input::SetKey(KeyCode::S, down);
                    break;
                case SDLK_d:
                    Input::SetKey(KeyCode::D, down);
                    break;
                case SDLK_SPACE:
                    Input::SetKey(KeyCode::Space, down);
                    break;
                // A phone's back button is the desktop's Escape.
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    Input::SetKey(KeyCode::Escape, down);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateScreenSize();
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
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        default:
            break;
    }
}

void Renderer::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    Vector2 position{f.x * static_cast<float>(width_), f.y * static_cast<float>(height_)};
    int slot = -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingerDown_[i] && fingers_[i] == f.fingerId) slot = static_cast<int>(i);
    if (event.type == SDL_FINGERDOWN) {
        if (slot >= 0) return;
        for (size_t i = 0; i < fingers_.size() && slot < 0; ++i)
            if (!fingerDown_[i]) slot = static_cast<int>(i);
        if (slot < 0) return;  // more fingers than anyone plays with
        fingerDown_[static_cast<size_t>(slot)] = true;
        fingers_[static_cast<size_t>(slot)] = f.fingerId;
        // Pointer 0 is the mouse; fingers count from 1.
        Input::PushPointer({PointerEvent::Kind::Down, slot + 1, position});
        return;
    }
    if (slot < 0) return;
    if (event.type == SDL_FINGERMOTION) {
        Input::PushPointer({PointerEvent::Kind::Move, slot + 1, position});
    } else {
        fingerDown_[static_cast<size_t>(slot)] = false;
        Input::PushPointer({PointerEvent::Kind::Up, slot + 1, position});
    }
}

// ---- Drawing ----

void Renderer::SetWindowTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void Renderer::Render() {
    if (!headless()) UpdateScreenSize();
    if (!drawFrames_) return;
    DrawFrame();
    if (!headless()) SDL_RenderPresent(renderer_);
}

void Renderer::DrawFrame() {
    if (++frame_ % kTextureIdleFrames == 0) EvictUnusedTextures();
    SDL_SetRenderTarget(renderer_, nullptr);
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);

    Camera* camera = Camera::main();
    BlurEffect* blur = camera ? camera->GetComponent<BlurEffect>() : nullptr;
    int iterations = blur && blur->isActiveAndEnabled() ? blur->iterations() : 0;
    bool blurred = iterations > 0 && PrepareBlur(iterations);
    if (blurred) SDL_SetRenderTarget(renderer_, blurChain_[0]);

    Color background = camera ? camera->backgroundColor() : Color::Black();
    SDL_SetRenderDrawColor(renderer_, ToByte(background.r), ToByte(background.g),
                           ToByte(background.b), SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    if (camera) DrawWorld(*camera);
    if (blurred) ResolveBlur(iterations);

    DrawLayers();
    SDL_RenderFlush(renderer_);
}

void Renderer::DrawWorld(const Camera& camera) {
    drawList_.clear();
    for (WorldDrawable* d : WorldDrawable::all())
        if (d->isActiveAndEnabled()) drawList_.push_back(d);
    std::sort(drawList_.begin(), drawList_.end(),
              [](const WorldDrawable* a, const WorldDrawable* b) {
                  if (a->sortingOrder() != b->sortingOrder())
                      return a->sortingOrder() < b->sortingOrder();
                  return a->creationIndex() < b->creationIndex();
              });
    batch_.Begin(camera.WorldToScreenMatrix());
    for (const WorldDrawable* d : drawList_) d->DrawWorld(batch_);
    batch_.End();
}

void Renderer::DrawLayers() {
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
        if (!clips_.empty()) {
            clips_.clear();
            ApplyClip();
        }
    }
}

// ---- Blur ----

bool Renderer::PrepareBlur(int iterations) {
    if (!targetsSupported_) {
        if (!blurWarned_)
            Log::Warning("Renderer: this renderer cannot draw into textures; no blur");
        blurWarned_ = true;
        return false;
    }
    if (blurWidth_ != width_ || blurHeight_ != height_) ReleaseBlur();
    blurWidth_ = width_;
    blurHeight_ = height_;
    // Level k is the screen halved k times; level 0 takes the world pass.
    while (static_cast<int>(blurChain_.size()) <= iterations) {
        int k = static_cast<int>(blurChain_.size());
        SDL_Texture* level =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              std::max(width_ >> k, 1), std::max(height_ >> k, 1));
        if (!level) {
            if (!blurWarned_) Log::Warning(SdlError("Renderer: cannot make the blur textures"));
            blurWarned_ = true;
            return false;
        }
        SDL_SetTextureBlendMode(level, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(level, SDL_ScaleModeLinear);
        blurChain_.push_back(level);
    }
    return true;
}

void Renderer::ResolveBlur(int iterations) {
    // Down: each pass averages 2 × 2 blocks into the next smaller level.
    for (int k = 1; k <= iterations; ++k) {
        SDL_SetRenderTarget(renderer_, blurChain_[static_cast<size_t>(k)]);
        SDL_RenderCopy(renderer_, blurChain_[static_cast<size_t>(k - 1)], nullptr, nullptr);
    }
    // Up: bilinear steps back to half size, then onto the screen.
    for (int k = iterations - 1; k >= 1; --k) {
        SDL_SetRenderTarget(renderer_, blurChain_[static_cast<size_t>(k)]);
        SDL_RenderCopy(renderer_, blurChain_[static_cast<size_t>(k + 1)], nullptr, nullptr);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, blurChain_[1], nullptr, nullptr);
}

void Renderer::ReleaseBlur() {
    for (SDL_Texture* t : blurChain_) SDL_DestroyTexture(t);
    blurChain_.clear();
}

// ---- ScreenPainter ----

SDL_Texture* Renderer::Upload(const Texture& texture) {
    auto it = textures_.find(&texture);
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
        it = textures_.emplace(&texture, UploadedTexture{t, 0}).first;
    }
    SDL_UpdateTexture(it->second.texture, nullptr, texture.pixels().data(),
                      texture.width() * static_cast<int>(sizeof(std::uint32_t)));
    it->second.version = texture.version();
    it->second.lastUsedFrame = frame_;
    return it->second.texture;
}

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

void Renderer::DrawGeometry(const Texture* texture, const Vertex2D* vertices, int vertexCount,
                            const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (!clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0)) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = Upload(*texture);
        if (!sdlTexture) return;
    }
    sdlVertices_.resize(static_cast<size_t>(vertexCount));
    // The software renderer copies axis-aligned quads as whole-pixel rectangles and cuts each
    // edge on its own; on whole pixels neighbouring quads meet without a seam.
    auto place = [this](float p) { return software_ ? std::floor(p + 0.5f) : p; };
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex2D& v = vertices[i];
        sdlVertices_[static_cast<size_t>(i)] = {
            {place(v.position.x), place(v.position.y)},
            {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
            {v.uv.x, v.uv.y}};
    }
    SDL_RenderGeometry(renderer_, sdlTexture, sdlVertices_.data(), vertexCount, indices,
                       indexCount);
}

void Renderer::PushClip(float x, float y, float width, float height) {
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
    clips_.push_back({x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)});
    ApplyClip();
}

void Renderer::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const ClipRect& c = clips_.back();
    // An empty clip draws nothing; DrawGeometry skips it, as SDL would turn clipping off.
    if (c.width <= 0 || c.height <= 0) return;
    SDL_Rect rect{c.x, c.y, c.width, c.height};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// ---- Read-back ----

bool Renderer::SaveScreenshot(const std::string& pngPath) {
    SDL_Surface* shot = surface_;
    if (!headless()) {
        DrawFrame();
        shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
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

Color Renderer::ReadPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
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
