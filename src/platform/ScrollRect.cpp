/*
 * Scrolls a content rectangle inside a view by dragging, by a fling after release and by a spring
 * back from beyond the ends. The drag handlers place the content from the pointer's travel since
 * the press, while LateUpdate measures the drag speed and, once the drag is over, moves the
 * content by that speed. Both rely on OffsetToBounds, which tells how far the content must move to
 * cover the view again. Bounds are measured in the view's local space, and positions are written
 * through SetContentPosition, which holds locked axes still.
 */
#include "platform/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace hoopfall::platform {

namespace {

// Below this speed (design pixels per second) a fling or a spring-back stops.
constexpr float kStopSpeed = 1.0f;

float& AxisRef(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float AxisOf(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far past an end the content goes when dragged `overStretch` beyond it: less and less.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return overStretch;
    // The give rises towards 1 but never reaches it, so the content stays less than one view size
    // past the end. Pulled 100 beyond the end of a view of 100, it goes 1 - 1 / 1.55 of the view,
    // about 35.
    float give = 1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f);
    return give * viewSize * (overStretch < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring from `current` to `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // A cheap approximation of exp(-x), which keeps the spring stable on long frames.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

}  // namespace

const RectTransform* ScrollRect::ViewRect() const {
    return viewport_ ? viewport_ : gameObject().GetComponent<RectTransform>();
}

// Needs both the content and a view rectangle; callers check for them first. The corners go
// through world space, so a scaled or turned content still gets an upright box in the view's
// space.
Rect ScrollRect::ContentBounds() const {
    const RectTransform* view = ViewRect();
    Rect r = content_->rect();
    const Transform& from = content_->transform();
    const Transform& to = view->transform();
    Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    Vector2 lo{}, hi{};
    for (int i = 0; i < 4; ++i) {
        Vector2 p = to.InverseTransformPoint(from.TransformPoint(corners[i]));
        lo = i == 0 ? p : Vector2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = i == 0 ? p : Vector2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content shorter than the view rests at its pivot's side (a list pinned at the top stays
    // there).
    Rect viewRect = view->rect();
    Vector2 pivot = content_->pivot();
    Rect bounds = Rect::MinMax(lo, hi);
    for (int axis = 0; axis < 2; ++axis) {
        float excess = AxisOf(viewRect.size(), axis) - AxisOf(bounds.size(), axis);
        if (excess <= 0.0f) continue;
        // The missing size is added on the side away from the pivot. With a view 400 high, content
        // 300 high and a pivot y of 1, the box grows down by 100 and its top edge stays put.
        float shift = excess * AxisOf(pivot, axis);
        if (axis == 0) {
            bounds.x -= shift;
            bounds.width = viewRect.width;
        } else {
            bounds.y -= shift;
            bounds.height = viewRect.height;
        }
    }
    return bounds;
}

// Returns the correction needed after the content has moved by `delta`, or zero if it would still
// cover the view. With the left edge at 30 in a view that begins at 0, the x offset is -30.
// ContentBounds makes the box at least as large as the view, so a gap opens at one end of an axis
// at a time.
Vector2 ScrollRect::OffsetToBounds(Vector2 delta) const {
    Vector2 offset{};
    if (movementType_ == MovementType::Unrestricted) return offset;
    Rect view = ViewRect()->rect();
    Rect bounds = ContentBounds();
    Vector2 min = bounds.min() + delta, max = bounds.max() + delta;
    if (horizontal_) {
        if (min.x > view.x)
            offset.x = view.x - min.x;
        else if (max.x < view.xMax())
            offset.x = view.xMax() - max.x;
    }
    if (vertical_) {
        if (max.y < view.yMax())
            offset.y = view.yMax() - max.y;
        else if (min.y > view.y)
            offset.y = view.y - min.y;
    }
    return offset;
}

bool ScrollRect::ScreenToView(Vector2 screenPoint, Vector2& viewPoint) const {
    const RectTransform* view = ViewRect();
    const Canvas* canvas = view ? view->canvas() : nullptr;
    return canvas && canvas->ScreenToLocal(view->transform(), screenPoint, viewPoint);
}

void ScrollRect::SetContentPosition(Vector2 position) {
    Vector2 current = content_->anchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) content_->SetAnchoredPosition(position);
}

void ScrollRect::OnPointerDown(const PointerEventData& /*eventData*/) {
    StopMovement();
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    // From the press, so the content stays under the finger rather than lagging by the threshold.
    if (!content_ || !ViewRect() || !ScreenToView(eventData.pressPosition, pointerStart_)) return;
    StopMovement();
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    Vector2 pointer;
    if (!dragging_ || !content_ || !ScreenToView(eventData.position, pointer)) return;
    // Worked out from the start of the drag rather than added up per event, so content held at an
    // end picks up the pointer again at the same spot when it returns.
    Vector2 position = contentStart_ + (pointer - pointerStart_);
    Vector2 offset = OffsetToBounds(position - content_->anchoredPosition());
    // This puts the content exactly at the end it passed. Elastic movement then lets it out again
    // by the damped amount: the offset points back inside, so subtracting its rubber value moves
    // outward.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        Rect view = ViewRect()->rect();
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*eventData*/) {
    // The speed gathered during the drag is kept, and LateUpdate carries on with it as the fling.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (!content_ || !ViewRect()) return;
    // Unscaled time keeps the list moving while the time scale is 0.
    float dt = Time::unscaledDeltaTime();
    // The drag speed below is divided by this time.
    if (dt <= 0.0f) return;
    Vector2 offset = OffsetToBounds({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = content_->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = AxisRef(velocity_, axis);
            if (!(axis == 0 ? horizontal_ : vertical_)) {
                speed = 0.0f;
                continue;
            }
            float& p = AxisRef(position, axis);
            if (movementType_ == MovementType::Elastic && AxisOf(offset, axis) != 0.0f) {
                // The target is the nearest place where the content covers the view, and the
                // spring takes over the fling's speed, so passing an end causes no jolt.
                p = SmoothDamp(p, p + AxisOf(offset, axis), speed, elasticity_, dt);
            } else if (inertia_) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at a rate of 0.1, a speed of 1000 falls to 100 in a second.
                speed *= std::pow(decelerationRate_, dt);
                p += speed * dt;
            } else {
                speed = 0.0f;
            }
            if (std::fabs(speed) < kStopSpeed) speed = 0.0f;
        }
        if (movementType_ == MovementType::Clamped)
            position += OffsetToBounds(position - content_->anchoredPosition());
        SetContentPosition(position);
    }
    Vector2 now = content_->anchoredPosition();
    if (dragging_ && inertia_) {
        // The fling speed follows the recent drag speed, smoothed over a few frames.
        Vector2 dragVelocity = (now - previousPosition_) / dt;
        // At 60 frames per second a frame moves the speed a sixth of the way to the new value;
        // frames of 0.1 s or longer take it over whole. Holding the finger still before release
        // thus lets the fling die down.
        float blend = std::min(1.0f, dt * 10.0f);
        velocity_ = velocity_ + (dragVelocity - velocity_) * blend;
    }
    // Recorded outside drags too, so the first frame of a drag measures only that frame's
    // movement.
    previousPosition_ = now;
}

Vector2 ScrollRect::normalizedPosition() const {
    Vector2 result{};
    if (!content_ || !ViewRect()) return result;
    Rect view = ViewRect()->rect();
    Rect bounds = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = AxisOf(bounds.size(), axis) - AxisOf(view.size(), axis);
        float behind = AxisOf(view.min(), axis) - AxisOf(bounds.min(), axis);
        // With a view of 400 and content of 1000, 600 is hidden; content whose lower edge lies 300
        // below the view's gives 0.5. Zero is the left or bottom end and 1 the right or top. When
        // nothing is hidden the division is avoided and the result is 0 or 1.
        AxisRef(result, axis) = hidden > 0.001f ? behind / hidden : (behind > 0.0f ? 1.0f : 0.0f);
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 normalized) {
    if (!content_ || !ViewRect()) return;
    Rect view = ViewRect()->rect();
    Rect bounds = ContentBounds();
    Vector2 position = content_->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = AxisOf(bounds.size(), axis) - AxisOf(view.size(), axis);
        if (hidden <= 0.0f) continue;  // everything is in view: nothing to scroll to
        // The reverse of normalizedPosition: 0.5 with 600 hidden puts the content's lower edge 300
        // below the view's. Values outside 0 to 1 are not clamped here.
        float wantedMin = AxisOf(view.min(), axis) - AxisOf(normalized, axis) * hidden;
        AxisRef(position, axis) += wantedMin - AxisOf(bounds.min(), axis);
    }
    SetContentPosition(position);
    StopMovement();
}

}  // namespace hoopfall::platform
