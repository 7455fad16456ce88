#pragma once

#include <vector>

#include "platform/Affine2.h"
#include "platform/Color.h"
#include "platform/Vertex2D.h"

namespace hoopfall::platform {

class ScreenPainter;
class Texture;

/// A region of a texture in normalised coordinates: (u0, v0) its top left, (u1, v1) its bottom
/// right, rows counted from the top like the texture's pixels.
struct UvRect {
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

/// Collects quads given in world units, maps them onto the screen through a view and hands
/// them to a ScreenPainter, one draw call per run of quads that share a texture.
///
/// The renderer owns one and fills it with the world every frame; its buffers are kept between
/// frames, so a warm batch allocates nothing.
class SpriteBatch {
  public:
    explicit SpriteBatch(ScreenPainter& painter);

    /// Starts a pass: quads added until End are mapped from world units by `worldToScreen`.
    void Begin(const Affine2& worldToScreen);
    /// Adds a quad with corners in world units (bottom left, bottom right, top right, top left)
    /// and the texture coordinates of those corners. `texture` nullptr draws plain colour.
    void AddQuad(const Texture* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4],
                 Color color);
    /// Adds the rectangle [localMin, localMax] of a local space that `model` maps to the world;
    /// the rectangle's bottom edge samples the bottom of `uv`.
    void AddRect(const Texture* texture, const Affine2& model, Vector2 localMin, Vector2 localMax,
                 const UvRect& uv, Color color);
    /// Draws what was added since the last flush.
    void Flush();
    /// Ends the pass (flushes).
    void End() { Flush(); }

    /// Draw calls made since the last Begin (how well the world batched).
    int drawCalls() const { return drawCalls_; }

  private:
    static constexpr int kMaxQuadsPerCall = 2048;

    ScreenPainter& painter_;
    Affine2 view_{};
    const Texture* texture_ = nullptr;
    std::vector<Vertex2D> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
};

}  // namespace hoopfall::platform
