#pragma once

namespace hoopfall::platform {

/// The shape of a tween's motion over its duration (Penner's curves, plus Linear).
///
/// A new tween eases with OutQuad; a new sequence plays its timeline Linear.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased fraction at `t`: `t` is clamped to [0, 1], and the ends map exactly to 0 and 1
/// (Back and Elastic may leave [0, 1] in between).
float Evaluate(Ease ease, float t);

}  // namespace hoopfall::platform
