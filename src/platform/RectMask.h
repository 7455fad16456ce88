#pragma once

#include "platform/Component.h"

namespace hoopfall::platform {

/// Clips the drawing of its object's children to its rect (the rect's screen bounds), and
/// lets presses reach them only inside it: the viewport of a scroll list.
class RectMask : public Component {};

}  // namespace hoopfall::platform
