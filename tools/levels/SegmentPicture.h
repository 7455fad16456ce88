#pragma once

#include <string>
#include <vector>

#include "platform/Vector2.h"

namespace hoopfall::platform {
class ObjectTemplate;
}

namespace hoopfall::levels {

/// Draws a segment as the player sees it, with the ball's path as a trail of faint balls, into
/// a PNG file. False when the picture cannot be made.
bool DrawSegment(const platform::ObjectTemplate& segment, bool mirrored,
                 const std::vector<platform::Vector2>& path, const std::string& file);

}  // namespace hoopfall::levels
