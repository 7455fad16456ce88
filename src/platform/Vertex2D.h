#pragma once

#include "platform/Color.h"
#include "platform/Vector2.h"

namespace hoopfall::platform {

/// A vertex of screen-space geometry: position in screen pixels (origin top left), colour,
/// and texture coordinates normalised to [0, 1] over the whole texture.
struct Vertex2D {
    Vector2 position;
    Color color;
    Vector2 uv;
};

}  // namespace hoopfall::platform
