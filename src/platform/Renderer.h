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
#include "platform/TextureObserver.h"
#include "platform/Vector2.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_KeyboardEvent;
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
/// Two backends share everything but the output. Windowed: a resizable window (high-DPI aware)
/// that also delivers the pointer, key, quit, resize and pause events of the platform. Headless:
/// an off-screen surface drawn by SDL's software renderer, with no window and no video device,
/// so tests and tools can run anywhere and save frames as PNG. Add it to the engine before the
/// systems that read input, so this frame's events are there when they look.
///
/// The game is portrait. It is drawn in the play column: the largest rect of the column's
/// proportions (those of the first screen, at most as wide as 720 × 1280) centred in the output,
/// with bars of a plain colour beside it (or above and below it). Screen, pointer events and the
/// painter's coordinates all refer to that column.
///
/// A frame is first recorded, then drawn. A window whose recorded frame equals the one on
/// display draws and presents nothing, so a still screen costs almost nothing.
///
/// Pictures are uploaded on first use, again whenever their Texture changes, made anew when its
/// size changes, and released when the Texture is destroyed or the device loses them.
class Renderer : public EngineSystem, public ScreenPainter, public TextureObserver {
  public:
    static constexpr int kDefaultWidth = 450;
    static constexpr int kDefaultHeight = 800;
    /// Frames an uploaded picture may go undrawn before its upload is freed.
    static constexpr int kTextureIdleFrames = 300;
    /// Width over height of the design screen: the widest the play column gets.
    static constexpr float kDesignAspect = 720.0f / 1280.0f;
    /// Where Space and Enter tap, as a fraction of the column: on the shaft, below the HUD.
    static constexpr float kKeyTapX = 0.5f;
    static constexpr float kKeyTapY = 0.62f;
    /// The pointer id of taps made with the keyboard (0 is the mouse, fingers count from 1).
    static constexpr int kKeyPointerId = 100;

    /// The play column inside the output, in output pixels.
    struct Column {
        int x = 0, y = 0, width = 0, height = 0;
    };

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
    /// Software renderer: whether slanted triangles are rasterized band by band (the same
    /// pixels, without testing the empty corners of their bounding boxes). On by default.
    void SetBandedTriangles(bool banded) { bandedTriangles_ = banded; }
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
    /// Writes the last frame, bars included, to a PNG file (headless: the surface; windowed: the
    /// frame drawn again). False, with a log line, when it cannot.
    bool SaveScreenshot(const std::string& pngPath);
    /// A pixel of the frame last drawn, in output pixels (bars included), for checks (windowed:
    /// of the back buffer, so call DrawFrame first; after presenting its content is undefined).
    Color ReadPixel(int x, int y);
    /// The whole frame last drawn, rows top to bottom, as 0xAARRGGBB; false when it cannot be
    /// read (windowed: call DrawFrame first, as for ReadPixel).
    bool ReadPixels(std::vector<std::uint32_t>& argb);
    /// Pictures currently uploaded.
    int uploadedTextureCount() const { return static_cast<int>(textures_.size()); }
    /// Pictures made at the size, mirroring or tint they are drawn with (software renderer).
    int preparedPictureCount() const { return static_cast<int>(preparedPictures_.size()); }
    /// Draw calls of the last world pass, for benchmarks.
    int worldDrawCalls() const { return batch_.drawCalls(); }

    /// The size of the output (window drawable or surface) in pixels.
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    /// Where the game is drawn inside the output.
    const Column& column() const { return column_; }
    /// Width over height of the play column.
    float columnAspect() const { return columnAspect_; }
    /// Gives the column other proportions (clamped to at most kDesignAspect) and lays it out.
    void SetColumnAspect(float aspect);

    /// Frames presented so far (windowed; a frame equal to the one on display is not).
    std::uint64_t presentedFrames() const { return presentedFrames_; }
    /// The last Render found the picture unchanged and left the window alone.
    bool lastFrameUnchanged() const { return lastFrameUnchanged_; }
    /// The next Render draws and presents even when nothing changed (the window was exposed).
    void RequestRedraw() { redrawRequested_ = true; }
    /// Switches the window between full screen and a window (F11).
    void ToggleFullscreen();

    /// Windowed: reads the platform's events into Input, Screen and the pause handler.
    void PreFrame() override;
    /// Draws the frame and presents it (windowed: unless it is the picture on display).
    void Render() override;

    void DrawGeometry(const Texture* texture, const Vertex2D* vertices, int vertexCount,
                      const int* indices, int indexCount) override;
    void PushClip(float x, float y, float width, float height) override;
    void PopClip() override;
    int screenWidth() const override { return column_.width; }
    int screenHeight() const override { return column_.height; }

    void OnTextureDestroyed(std::uint64_t textureId) override;

  private:
    struct ClipRect {
        int x, y, width, height;
        bool operator==(const ClipRect&) const = default;
    };
    struct UploadedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsedFrame = 0;
        /// Every pixel has full alpha.
        bool opaque = false;
        /// The box around the pixels that are not wholly transparent, once worked out.
        ClipRect content{0, 0, 0, 0};
        bool contentKnown = false;
    };
    /// Which part of which texture, at what size and mirrored how, a prepared picture shows.
    struct PictureKey {
        std::uint64_t textureId = 0;
        std::uint64_t version = 0;
        ClipRect src{};
        int width = 0, height = 0;
        int flip = 0;
        bool operator==(const PictureKey&) const = default;
    };
    /// A part of a texture stretched and mirrored as it is drawn (software renderer).
    struct PreparedPicture {
        PictureKey key;
        /// The colour it was multiplied by as it was made (white: none).
        std::uint32_t tint = kNoTint;
        SDL_Texture* texture = nullptr;
        std::uint64_t usedFrame = 0;
    };
    static constexpr std::uint32_t kNoTint = 0xFFFFFFu;
    /// An opaque picture last drawn tinted: the tint is made into a picture of its own once it
    /// holds for two frames running.
    struct TintSeen {
        PictureKey key;
        std::uint32_t tint = kNoTint;
        std::uint64_t frame = 0;
    };
    struct Layer {
        RenderLayer* layer;
        std::uint64_t order;
    };
    /// One recorded step of a frame: geometry, or a change of the clip rect.
    struct Command {
        enum class Kind { Geometry, Clip } kind = Kind::Geometry;
        const Texture* texture = nullptr;
        std::uint64_t textureId = 0;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool clipped = false;
        ClipRect clip{};
        /// The pixels the geometry may touch.
        ClipRect bounds{};
    };
    /// What the frame on display had at one command, to find what changed since.
    struct Shown {
        Command::Kind kind = Command::Kind::Geometry;
        std::uint64_t textureId = 0;
        ClipRect bounds{};
    };

    Renderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer, bool ownsVideo);

    void UpdateScreenSize();
    void LayOutColumn();
    void HandleEvent(const SDL_Event& event);
    void HandleKey(const SDL_KeyboardEvent& key, bool down);
    void HandleFinger(const SDL_Event& event);
    Vector2 WindowToColumn(float x, float y) const;
    void SetPaused(bool paused);
    /// Records the frame's world and layers; returns its signature.
    std::uint64_t RecordFrame();
    void RecordWorld(const Camera& camera);
    void RecordLayers();
    /// Draws the recorded frame. A window keeps its picture in a texture of the column's size
    /// and draws again only the area under what changed since the last frame.
    void ReplayFrame();
    /// Clears the bars and sets the viewport to the column; true when there are bars.
    bool BeginColumn();
    /// Makes the column-sized texture the window's frame is kept in; false if it cannot.
    bool PrepareFrameTarget();
    /// Brings the kept frame up to date with the recorded one.
    void UpdateFrameTarget();
    /// The area under the commands that changed since the kept frame; false when the whole
    /// frame must be drawn (its structure changed, a blur, or most of it changed).
    bool FindChangedArea(ClipRect& area) const;
    static bool Overlaps(const ClipRect& a, const ClipRect& b);
    void ReplayCommands(size_t begin, size_t end);
    /// Draws consecutive recorded geometry that shares a texture in as few calls as it can.
    void DrawRun(const Texture* texture, size_t begin, size_t end);
    /// Software renderer: the two triangles `quad` (vertex indices `tri`) copied as one
    /// rectangle; false when they are not an axis-aligned, evenly coloured quad.
    bool CopyQuad(const Texture* texture, SDL_Texture* sdlTexture, const SDL_Vertex* quad,
                  const int* tri);
    /// Adds a triangle to the pending SDL geometry, split into smaller ones where the software
    /// rasterizer's fixed-point arithmetic would overflow.
    void AddTriangle(const Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b,
                     const SDL_Vertex& c, int depth);
    void FlushTriangles(SDL_Texture* sdlTexture);
    /// Software renderer: one triangle drawn under a clip of one band of rows at a time.
    void DrawBanded(SDL_Texture* sdlTexture, const SDL_Vertex* triangle);
    /// `src` of `texture` stretched to `width` × `height` and mirrored by `flip`, made on
    /// first use; nullptr if it cannot be made.
    SDL_Texture* PreparedCopy(const Texture& texture, const ClipRect& src, int width, int height,
                              int flip, std::uint32_t tint = kNoTint);
    /// The prepared picture of `key` made under `tint`, marked used; nullptr if there is none.
    SDL_Texture* FindPrepared(const PictureKey& key, std::uint32_t tint);
    /// Software renderer: an opaque copy multiplied by `tint` made once and then copied as it
    /// is, when the same tint was drawn the frame before; nullptr to draw it tinted as usual.
    SDL_Texture* TintedCopy(const Texture& texture, const ClipRect& src, int width, int height,
                            int flip, std::uint32_t tint);
    /// Frees the prepared pictures (those not drawn for a few frames, or all).
    void ReleasePreparedPictures(bool unusedOnly);
    /// Makes the blur chain for `iterations` passes at the column size; false if it cannot.
    bool PrepareBlur(int iterations);
    /// Blurs the world drawn into the first texture of the chain onto the screen.
    void ResolveBlur(int iterations, SDL_Texture* finalTarget);
    void ReleaseBlur();
    /// Forgets every upload and the blur chain (the device lost them).
    void ReleaseDeviceObjects();
    void ApplyClip(const Command& clip);
    SDL_Texture* Upload(const Texture& texture);
    /// Frees uploads not drawn for a while, so pictures that are no longer shown give back
    /// their memory; an upload that is needed again comes back on its next use.
    void EvictUnusedTextures();

    static inline Renderer* instance_ = nullptr;

    SDL_Window* window_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    bool ownsVideo_;
    bool vsync_ = false;
    bool software_ = false;
    bool bandedTriangles_ = true;
    bool targetsSupported_ = false;
    bool blurWarned_ = false;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    float columnAspect_ = kDesignAspect;
    Column column_;

    bool quitRequested_ = false;
    bool drawFrames_ = true;
    bool paused_ = false;
    std::function<void(bool)> pauseHandler_;
    std::uint32_t mouseButtons_ = 0;
    std::array<std::int64_t, 10> fingers_{};
    std::array<bool, 10> fingerDown_{};
    bool keyTapDown_ = false;

    SpriteBatch batch_;
    std::vector<WorldDrawable*> drawList_;
    std::vector<Layer> layers_;
    std::vector<Layer> layerScratch_;
    std::uint64_t nextLayerOrder_ = 0;
    std::vector<ClipRect> clips_;

    std::vector<Command> commands_;
    std::vector<std::uint64_t> commandHashes_;
    SDL_Texture* frameTarget_ = nullptr;
    int frameTargetWidth_ = 0;
    int frameTargetHeight_ = 0;
    std::vector<std::uint64_t> shownCommandHashes_;
    std::vector<Shown> shownCommands_;
    int shownBlur_ = 0;
    Color shownBackground_{};
    size_t shownWorldCount_ = 0;
    bool cullToChangedArea_ = false;
    ClipRect changedArea_{};
    std::vector<Vertex2D> recordedVertices_;
    std::vector<int> recordedIndices_;
    size_t worldCommandCount_ = 0;
    bool recording_ = false;
    Color recordedBackground_{};
    int recordedBlur_ = 0;
    std::uint64_t shownSignature_ = 0;
    bool redrawRequested_ = true;
    bool lastFrameUnchanged_ = false;
    std::uint64_t presentedFrames_ = 0;

    std::vector<SDL_Vertex> sdlVertices_;
    std::vector<int> sdlIndices_;
    std::unordered_map<std::uint64_t, UploadedTexture> textures_;
    std::vector<PreparedPicture> preparedPictures_;
    std::vector<TintSeen> tintsSeen_;
    std::uint64_t frame_ = 0;
    std::vector<SDL_Texture*> blurChain_;
    int blurWidth_ = 0;
    int blurHeight_ = 0;
};

}  // namespace hoopfall::platform
