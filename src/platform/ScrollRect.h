#pragma once

#include "platform/Component.h"
#include "platform/PointerHandler.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"

namespace hoopfall::platform {

class RectTransform;

/// A scroll list: drags move `content` (a child of the viewport) within the viewport's bounds,
/// with a rubber band (elastic) or a hard stop (clamped) at the ends, and a fling that slows
/// down after release. It runs on real time, so lists scroll while the game is paused.
///
/// Put a raycast target on the scroll rect's object (a transparent image) so drags between the
/// items reach it; controls inside the list pass their OnBeginDrag/OnDrag/OnEndDrag on to it.
class ScrollRect : public Component, public PointerHandler {
  public:
    enum class MovementType {
        /// No bounds.
        Unrestricted,
        /// Past an end the content follows the drag less and less, and springs back on release.
        Elastic,
        /// The content never leaves the bounds.
        Clamped
    };

    /// The moving list; a child of the viewport.
    RectTransform* content() const { return content_; }
    void SetContent(RectTransform* content) { content_ = content; }
    /// The visible area; nullptr (the default) uses the scroll rect's own rect.
    RectTransform* viewport() const { return viewport_; }
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    /// Whether drags scroll along x (off by default).
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool enabled) { horizontal_ = enabled; }
    /// Whether drags scroll along y (on by default).
    bool vertical() const { return vertical_; }
    void SetVertical(bool enabled) { vertical_ = enabled; }
    /// What happens at the ends (Elastic by default).
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    /// Seconds an elastic list takes, roughly, to spring back into its bounds.
    float elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    /// Whether the content keeps moving after the drag ends.
    bool inertia() const { return inertia_; }
    void SetInertia(bool inertia) { inertia_ = inertia; }
    /// The share of its speed the fling keeps after each second.
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }

    /// Content speed in design pixels per second.
    Vector2 velocity() const { return velocity_; }
    /// Stops a fling or a spring-back where it is.
    void StopMovement() { velocity_ = {}; }
    /// A drag is moving the content.
    bool dragging() const { return dragging_; }
    /// The scroll position per axis: 0 shows the left/bottom end of the content, 1 the
    /// right/top end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);

    /// A press on the list stops its fling.
    void OnPointerDown(const PointerEventData& eventData) override;
    /// Drags move the content; controls in the list forward theirs here.
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    /// Fling and spring-back, on real time.
    void LateUpdate() override;

  private:
    const RectTransform* ViewRect() const;
    /// The content's rect in the viewport's space, grown to at least the viewport's size.
    Rect ContentBounds() const;
    /// How far the content, moved by `delta`, would have to move back to sit within its bounds.
    Vector2 OffsetToBounds(Vector2 delta) const;
    bool ScreenToView(Vector2 screenPoint, Vector2& viewPoint) const;
    /// Moves the content along the enabled axes only.
    void SetContentPosition(Vector2 position);

    RectTransform* content_ = nullptr;
    RectTransform* viewport_ = nullptr;
    bool horizontal_ = false;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 pointerStart_{};
    Vector2 contentStart_{};
    Vector2 previousPosition_{};
};

}  // namespace hoopfall::platform
