#pragma once

#include <memory>
#include <string>

#include "platform/Texture.h"
#include "platform/Vector2.h"

namespace hoopfall::platform {

/// A picture: a region of a texture with a pivot, nine-slice borders and a world size.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    /// Region of the texture in pixels (x, y from the top left).
    int x = 0, y = 0, width = 0, height = 0;
    /// Pivot as a fraction of the region, (0, 0) bottom left, (0.5, 0.5) centre.
    Vector2 pivot{0.5f, 0.5f};
    /// Nine-slice borders in pixels: left, bottom, right, top. Zero: not sliced.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    /// Texture pixels per world unit.
    float pixelsPerUnit = 100.0f;

    /// Size in world units when drawn simple (unsliced, unscaled).
    Vector2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    bool sliced() const { return borderLeft + borderBottom + borderRight + borderTop > 0.0f; }

    /// A sprite covering the whole texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                               float pixelsPerUnit = 100.0f) {
        auto s = std::make_shared<Sprite>();
        s->name = texture->name();
        s->width = texture->width();
        s->height = texture->height();
        s->pixelsPerUnit = pixelsPerUnit;
        s->texture = std::move(texture);
        return s;
    }
};

}  // namespace hoopfall::platform
