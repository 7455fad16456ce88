#pragma once

#include "platform/Vertex2D.h"

namespace hoopfall::platform {

class Texture;

/// Draws triangles on the screen. The renderer implements it; render layers (the UI canvas,
/// full-screen overlays) draw through it, so they never touch the graphics library.
class ScreenPainter {
  public:
    virtual ~ScreenPainter() = default;
    /// Draws `indexCount / 3` triangles; `texture` nullptr draws plain colour.
    virtual void DrawGeometry(const Texture* texture, const Vertex2D* vertices, int vertexCount,
                              const int* indices, int indexCount) = 0;
    /// Restricts drawing to a screen rectangle (nested clips intersect) until PopClip.
    virtual void PushClip(float x, float y, float width, float height) = 0;
    virtual void PopClip() = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
};

}  // namespace hoopfall::platform
