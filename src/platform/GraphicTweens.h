#pragma once

#include "platform/Color.h"
#include "platform/TweenHandle.h"
#include "platform/Vector2.h"

namespace hoopfall::platform {

class Camera;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class SpriteRenderer;

/// Tweens of pictures, UI pieces and the camera colour. Each takes its component as the target
/// (for KillTweensOf) and the component's object as owner, like the transform tweens.
class GraphicTweens {
  public:
    static TweenHandle Fade(SpriteRenderer& renderer, float alpha, float duration);
    static TweenHandle Color(SpriteRenderer& renderer, platform::Color color, float duration);
    /// The drawn size of a sliced or tiled picture.
    static TweenHandle Size(SpriteRenderer& renderer, Vector2 size, float duration);
    static TweenHandle BackgroundColor(Camera& camera, platform::Color color, float duration);
    static TweenHandle Fade(Graphic& graphic, float alpha, float duration);
    static TweenHandle Color(Graphic& graphic, platform::Color color, float duration);
    static TweenHandle Fill(Image& image, float amount, float duration);
    static TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
    static TweenHandle AnchorPos(RectTransform& rect, Vector2 position, float duration);
    static TweenHandle AnchorPosY(RectTransform& rect, float y, float duration);
    static TweenHandle SizeDelta(RectTransform& rect, Vector2 size, float duration);
};

}  // namespace hoopfall::platform
