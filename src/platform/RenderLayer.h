#pragma once

namespace hoopfall::platform {

class ScreenPainter;

/// Something drawn over the stage after the world (UI canvases, full-screen overlays).
/// The renderer draws its layers by ascending `layerOrder`.
class RenderLayer {
  public:
    virtual ~RenderLayer() = default;
    virtual int layerOrder() const = 0;
    virtual void DrawLayer(ScreenPainter& painter) = 0;
};

}  // namespace hoopfall::platform
