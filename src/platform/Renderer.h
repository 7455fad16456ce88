#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Color.h"
#include "platform/EngineSystem.h"
#include "platform/ScreenPainter.h"
#include "platform/SpriteBatch.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;
union SDL_Event;

namespace hoopfall::platform {

class Camera;
class RenderLayer;
class Texture;
class WorldDrawable;

/// Draws the frame: the world (sprites and particles) through the main camera, blurred when the
/// camera's BlurEffect asks for it, then the render layers (UI canvases, overlays) on top.
///
/// Two backends share everything but the output. Windowed: a resizable portrait window that also
/// delivers the pointer, key, quit, resize and pause events of the platform. Headless: an
/// off-screen surface drawn by SDL's software renderer, with no window and no video device, so
/// tests and tools can run anywhere and save frames as PNG. Add it to the engine before the
/// systems that read input, so this frame's events are there when they look.
///
/// Pictures are uploaded on first use and again whenever their Texture's version changes.
class Renderer : public EngineSystem, public ScreenPainter {
  public:
    static constexpr int kDefaultWidth = 450;
    static constexpr int kDefaultHeight = 800;
    /// Frames an uploaded picture may go undrawn before its upload is freed.
    static constexpr int kTextureIdleFrames = 300;

    /// Opens a resizable window of `width` × `height` points with an accelerated, vsynced renderer
    /// (software when there is none). nullptr, with a log line, when no window can be opened.
    static std::unique_ptr<Renderer> CreateWindowed(int width = kDefaultWidth,
                                                    int height = kDefaultHeight,
                                                    const std::string& title = "Hoopfall");
    /// Makes an off-screen renderer of `width` × `height` pixels; it needs no display. nullptr,
    /// with a log line, when the surface cannot be made.
    static std::unique_ptr<Renderer> CreateHeadless(int width, int height);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The live renderer, or nullptr.
    static Renderer* Instance() { return instance_; }

    bool headless() const { return window_ == nullptr; }
    /// Whether presenting waits for the display (the main loop paces itself otherwise).
    bool vsync() const { return vsync_; }
    /// The window was closed or RequestQuit was called.
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    /// Whether Render draws and presents (a replay playing fast draws only some frames).
    void SetDrawFrames(bool draw) { drawFrames_ = draw; }
    /// Handles the window's events without running a frame (a paused replay).
    void PollEventsOnly() { PreFrame(); }
    void SetWindowTitle(const std::string& title);
    /// Called with true when the app goes to the background or loses focus, false when it
    /// comes back.
    void SetApplicationPauseHandler(std::function<void(bool paused)> handler) {
        pauseHandler_ = std::move(handler);
    }

    /// Draws `layer` over the world every frame, by ascending layerOrder (ties: order added).
    void AddLayer(RenderLayer& layer);
    void RemoveLayer(RenderLayer& layer);

    /// Draws the current state without presenting it. Render does it every frame; a headless
    /// tool that does not add the renderer to the engine calls it before reading pixels.
    void DrawFrame();
    /// Writes the last frame to a PNG file (headless: the surface; windowed: the frame drawn
    /// again). False, with a log line, when it cannot.
    bool SaveScreenshot(const std::string& pngPath);
    /// A pixel of the frame last drawn, for checks (windowed: of the back buffer, so call
    /// DrawFrame first; after presenting its content is undefined).
    Color ReadPixel(int x, int y);
    /// Pictures currently uploaded.
    int uploadedTextureCount() const { return static_cast<int>(textures_.size()); }
    /// Draw calls of the last world pass, for benchmarks.
    int worldDrawCalls() const { return batch_.drawCalls(); }

    /// Windowed: reads the platform's events into Input, Screen and the pause handler.
    void PreFrame() override;
    /// Draws the frame and presents it.
    void Render() override;

    void DrawGeometry(const Texture* texture, const Vertex2D* vertices, int vertexCount,
                      const int* indices, int indexCount) override;
    void PushClip(float x, float y, float width, float height) override;
    void PopClip() override;
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }

  private:
    struct UploadedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    struct Layer {
        RenderLayer* layer;
        std::uint64_t order;
    };
    struct ClipRect {
        int x, y, width, height;
    };

    Renderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer, bool ownsVideo);

    void UpdateScreenSize();
    void HandleEvent(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void SetPaused(bool paused);
    void DrawWorld(const Camera& camera);
    void DrawLayers();
    /// Makes the blur chain for `iterations` passes at the screen size; false if it cannot.
    bool PrepareBlur(int iterations);
    /// Blurs the world drawn into the first texture of the chain onto the screen.
    void ResolveBlur(int iterations);
    void ReleaseBlur();
    void ApplyClip();
    SDL_Texture* Upload(const Texture& texture);
    /// Frees uploads not drawn for a while: their pictures may be gone (a text redrawn into a
    /// new texture), and an upload that is needed again comes back on its next use.
    void EvictUnusedTextures();

    static inline Renderer* instance_ = nullptr;

    SDL_Window* window_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    bool ownsVideo_;
    bool vsync_ = false;
    bool software_ = false;
    bool targetsSupported_ = false;
    bool blurWarned_ = false;
    int width_ = 0;
    int height_ = 0;

    bool quitRequested_ = false;
    bool drawFrames_ = true;
    bool paused_ = false;
    std::function<void(bool)> pauseHandler_;
    std::uint32_t mouseButtons_ = 0;
    std::array<std::int64_t, 10> fingers_{};
    std::array<bool, 10> fingerDown_{};

    SpriteBatch batch_;
    std::vector<WorldDrawable*> drawList_;
    std::vector<Layer> layers_;
    std::vector<Layer> layerScratch_;
    std::uint64_t nextLayerOrder_ = 0;
    std::vector<ClipRect> clips_;
    std::vector<SDL_Vertex> sdlVertices_;
    std::unordered_map<const Texture*, UploadedTexture> textures_;
    std::uint64_t frame_ = 0;
    std::vector<SDL_Texture*> blurChain_;
    int blurWidth_ = 0;
    int blurHeight_ = 0;
};

}  // namespace hoopfall::platform
