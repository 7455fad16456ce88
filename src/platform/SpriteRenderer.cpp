/*
 * Draws a sprite as one quad or as a three by three grid of cells whose middle stretches or
 * repeats. DrawWorld settles the matrix and the local rectangle, then adds that rectangle whole or
 * passes it to DrawSliced, which cuts it and the texture region into cells. DrawCell splits each
 * cell through ForEachTile and adds the pieces to the batch.
 */
#include "platform/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/SpriteBatch.h"
#include "platform/Transform.h"

namespace hoopfall::platform {

namespace {

/// One cell of a nine-slice layout: a local rectangle, its texture region and, when tiled, the
/// world size of one repeat along each axis (0: stretch).
struct Cell {
    float x0, x1, y0, y1;
    float u0, u1, vBottom, vTop;
    float tileWidth, tileHeight;
};

/// Splits [a, b] into repeats of `tile` (the last one cut short); calls `f(from, to, fraction)`.
template <class F>
void ForEachTile(float a, float b, float tile, F&& f) {
    float span = b - a;
    // Borders of zero width end here, so their cells add no quads.
    if (span <= 0.0f) return;
    if (tile <= 0.0f) {
        f(a, b, 1.0f);
        return;
    }
    // Past the cap tiles grow instead of being dropped: a span of 512 with tile 1 becomes 256
    // tiles of 2, each still showing the whole picture.
    if (span / tile > static_cast<float>(SpriteRenderer::kMaxTilesPerAxis))
        tile = span / static_cast<float>(SpriteRenderer::kMaxTilesPerAxis);
    // A hair of tolerance, so an exact fit does not end in a sliver of a tile.
    int count = std::max(1, static_cast<int>(std::ceil(span / tile - 1e-4f)));
    // A span of 2.5 with tile 1 gives fractions 1, 1 and 0.5. The last piece ends exactly at b, so
    // rounding leaves no gap.
    for (int k = 0; k < count; ++k) {
        float from = a + tile * static_cast<float>(k);
        float to = k == count - 1 ? b : from + tile;
        f(from, to, (to - from) / tile);
    }
}

void DrawCell(SpriteBatch& batch, const Texture* texture, const Affine2& model, const Cell& c,
              Color color) {
    ForEachTile(c.x0, c.x1, c.tileWidth, [&](float xa, float xb, float fx) {
        float u1 = c.u0 + (c.u1 - c.u0) * fx;
        ForEachTile(c.y0, c.y1, c.tileHeight, [&](float ya, float yb, float fy) {
            // A cut tile keeps the bottom part of its region, as tiles are laid upwards from y0:
            // with vBottom 1, vTop 0 and fy 0.25, the new vTop is 0.75.
            float vTop = c.vBottom + (c.vTop - c.vBottom) * fy;
            batch.AddRect(texture, model, {xa, ya}, {xb, yb}, UvRect{c.u0, vTop, u1, c.vBottom},
                          color);
        });
    });
}

}  // namespace

Vector2 SpriteRenderer::size() const {
    // A size set in Simple mode is kept, and takes effect once the mode changes.
    if (drawMode_ != SpriteDrawMode::Simple && sizeSet_) return size_;
    return sprite_ ? sprite_->worldSize() : Vector2{};
}

void SpriteRenderer::SetSize(Vector2 size) {
    size_ = size;
    sizeSet_ = true;
}

void SpriteRenderer::LocalRect(Vector2& min, Vector2& max) const {
    Vector2 s = size();
    Vector2 pivot = sprite_ ? sprite_->pivot : Vector2{0.5f, 0.5f};
    // Puts the pivot on the local origin: size (2, 1) with pivot (0.5, 0) gives min (-1, 0) and
    // max (1, 1).
    min = {-pivot.x * s.x, -pivot.y * s.y};
    max = min + s;
}

Bounds SpriteRenderer::bounds() const {
    const Affine2& world = transform().WorldMatrix();
    if (!sprite_) return {{world.tx, world.ty}, {world.tx, world.ty}};
    Vector2 min, max;
    LocalRect(min, max);
    // Flips mirror about the origin, which leaves the box of the four corners as it is.
    float sx = flipX_ ? -1.0f : 1.0f, sy = flipY_ ? -1.0f : 1.0f;
    Vector2 first = world.Apply({min.x * sx, min.y * sy});
    // Starts from a real corner, since a zero box would stretch the result to the world origin.
    Bounds b{first, first};
    b.Encapsulate(world.Apply({max.x * sx, min.y * sy}));
    b.Encapsulate(world.Apply({max.x * sx, max.y * sy}));
    b.Encapsulate(world.Apply({min.x * sx, max.y * sy}));
    return b;
}

void SpriteRenderer::DrawWorld(SpriteBatch& batch) const {
    if (!sprite_ || !sprite_->texture || color_.a <= 0.0f) return;
    const Sprite& s = *sprite_;
    Affine2 flips{flipX_ ? -1.0f : 1.0f, 0.0f, 0.0f, flipY_ ? -1.0f : 1.0f, 0.0f, 0.0f};
    Affine2 model = transform().WorldMatrix() * flips;
    Vector2 min, max;
    LocalRect(min, max);

    // A sliced sprite without borders needs no grid: one quad stretched to size() looks the same.
    if (drawMode_ == SpriteDrawMode::Simple ||
        (drawMode_ == SpriteDrawMode::Sliced && !s.sliced())) {
        float tw = static_cast<float>(s.texture->width());
        float th = static_cast<float>(s.texture->height());
        UvRect uv{s.x / tw, s.y / th, (s.x + s.width) / tw, (s.y + s.height) / th};
        batch.AddRect(s.texture.get(), model, min, max, uv, color_);
        return;
    }
    DrawSliced(batch, model, min, max, drawMode_ == SpriteDrawMode::Tiled);
}

void SpriteRenderer::DrawSliced(SpriteBatch& batch, const Affine2& model, Vector2 min, Vector2 max,
                                bool tiled) const {
    const Sprite& s = *sprite_;
    float ppu = s.pixelsPerUnit;
    float tw = static_cast<float>(s.texture->width());
    float th = static_cast<float>(s.texture->height());
    Vector2 drawn = max - min;

    // Borders keep their world size unless the drawn size is smaller than both together.
    float left = s.borderLeft / ppu, right = s.borderRight / ppu;
    float bottom = s.borderBottom / ppu, top = s.borderTop / ppu;
    // Too small a size shrinks both borders in proportion: 0.25 and 0.75 in a width of 0.5 give k
    // 0.5, so 0.125 and 0.375, and the middle column is empty.
    if (left + right > drawn.x) {
        float k = drawn.x / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > drawn.y) {
        float k = drawn.y / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {min.x, min.x + left, max.x - right, max.x};
    const float ys[4] = {min.y, min.y + bottom, max.y - top, max.y};
    // Texture cuts use the full pixel borders even when the drawn ones were shrunk, so a squeezed
    // border shows its whole picture, scaled down.
    const float us[4] = {s.x / tw, (s.x + s.borderLeft) / tw, (s.x + s.width - s.borderRight) / tw,
                         (s.x + s.width) / tw};
    // Texture rows run top down, local y runs bottom up.
    const float vs[4] = {(s.y + s.height) / th, (s.y + s.height - s.borderBottom) / th,
                         (s.y + s.borderTop) / th, s.y / th};
    // One repeat is the region between the borders: 16 pixels with 4-pixel borders at 16 per unit
    // repeat every 0.5 unit. Zero makes ForEachTile stretch.
    float middleWidth = tiled ? (s.width - s.borderLeft - s.borderRight) / ppu : 0.0f;
    float middleHeight = tiled ? (s.height - s.borderBottom - s.borderTop) / ppu : 0.0f;

    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // When tiled, corners stay single, the top and bottom edges repeat along x, the side
            // edges along y and the centre along both.
            Cell c{xs[col],
                   xs[col + 1],
                   ys[row],
                   ys[row + 1],
                   us[col],
                   us[col + 1],
                   vs[row],
                   vs[row + 1],
                   col == 1 ? middleWidth : 0.0f,
                   row == 1 ? middleHeight : 0.0f};
            DrawCell(batch, s.texture.get(), model, c, color_);
        }
    }
}

}  // namespace hoopfall::platform
