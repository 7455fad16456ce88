/*
 * Turns world-space quads into screen vertices and triangle indices, gathered until the texture
 * changes, the buffer fills or the pass ends. Begin sets the view and empties the buffers without
 * drawing them; AddRect works out corners for AddQuad, which flushes when it must, and Flush makes
 * the draw call.
 */
#include "platform/SpriteBatch.h"

#include "platform/ScreenPainter.h"

namespace hoopfall::platform {

SpriteBatch::SpriteBatch(ScreenPainter& painter) : painter_(painter) {
    vertices_.reserve(static_cast<size_t>(kMaxQuadsPerCall) * 4);
    indices_.reserve(static_cast<size_t>(kMaxQuadsPerCall) * 6);
}

void SpriteBatch::Begin(const Affine2& worldToScreen) {
    view_ = worldToScreen;
    texture_ = nullptr;
    vertices_.clear();
    indices_.clear();
    drawCalls_ = 0;
}

void SpriteBatch::AddQuad(const Texture* texture, const Vector2 (&corners)[4],
                          const Vector2 (&uvs)[4], Color color) {
    // Flushing has to come before texture_ changes, since Flush draws the pending quads with the
    // old one.
    if (texture != texture_ || vertices_.size() >= static_cast<size_t>(kMaxQuadsPerCall) * 4) {
        Flush();
        texture_ = texture;
    }
    // Indices count from the quad's first vertex: the second quad after a flush has base 4 and
    // adds 4, 5, 7, 5, 6, 7.
    int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({view_.Apply(corners[i]), color, uvs[i]});
    // Split along the 1-3 diagonal: the software renderer spots such pairs as rectangles and
    // copies them instead of rasterizing two triangles, several times faster.
    for (int i : {0, 1, 3, 1, 2, 3}) indices_.push_back(base + i);
}

void SpriteBatch::AddRect(const Texture* texture, const Affine2& model, Vector2 localMin,
                          Vector2 localMax, const UvRect& uv, Color color) {
    const Vector2 corners[4] = {model.Apply(localMin), model.Apply({localMax.x, localMin.y}),
                                model.Apply(localMax), model.Apply({localMin.x, localMax.y})};
    const Vector2 uvs[4] = {{uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}, {uv.u0, uv.v0}};
    AddQuad(texture, corners, uvs, color);
}

void SpriteBatch::Flush() {
    // An empty flush makes no draw call and is not counted.
    if (indices_.empty()) return;
    painter_.DrawGeometry(texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                          indices_.data(), static_cast<int>(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace hoopfall::platform
