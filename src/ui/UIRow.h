#pragma once

#include "platform/Component.h"

namespace hoopfall {

/// Lines the active children of its object up across it, centred, `spacing` design pixels
/// apart, every frame: a row of buttons stays centred when one of them hides, and a number with
/// a picture beside it stays centred as the number grows. A child with a Text is as wide as its
/// text when `fitText` is set; any other child keeps its own width. The children are anchored
/// at the row's middle.
class UIRow : public platform::Component {
  public:
    float spacing = 20.0f;
    bool fitText = true;

    /// Places the children now (the frame does it in LateUpdate).
    void Arrange();
    void LateUpdate() override { Arrange(); }
};

}  // namespace hoopfall
