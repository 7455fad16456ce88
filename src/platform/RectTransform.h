#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"

namespace hoopfall::platform {

class Canvas;
class Transform;

/// The anchored layout of a UI object, in design pixels with y up, on top of its Transform.
///
/// The anchors are fractions of the parent's rect (min = max: a fixed point, apart: the edges
/// stretch with the parent). `sizeDelta` is the size beyond the anchors' span, `pivot` the point
/// of the rect (as a fraction of it) that sits at `anchoredPosition` away from the anchors'
/// reference point. The layout writes the transform's local x and y; moving the transform
/// directly (a press animation tweening local y) moves the anchored position with it. The
/// transform's local scale and z rotation turn and scale the rect about the pivot. A new rect is
/// 100 × 100 at the centre of its parent. Re-parent UI objects with `worldPositionStays` false so
/// they keep their anchored layout.
class RectTransform : public Component {
  public:
    /// A side of the parent's rect.
    enum class Edge { Left, Right, Top, Bottom };
    /// A direction of the rect.
    enum class Axis { Horizontal, Vertical };

    /// The object's rect transform, added when it has none.
    static RectTransform& Require(GameObject& object);

    /// The bottom left anchor, as a fraction of the parent's rect.
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    /// The top right anchor, as a fraction of the parent's rect.
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    /// Sets both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    /// The rect's own origin as a fraction of it: (0.5, 0.5) the centre, (0, 1) the top left.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    /// Where the pivot sits relative to the anchors' reference point.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    /// The size beyond the anchors' span: the plain size when both anchors meet.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size);

    /// The rect in this object's local space: the pivot is the origin.
    Rect rect() const;
    /// The corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector2 corners[4]) const;
    /// The corners in screen pixels (origin top left), in the same order; false outside a canvas.
    bool GetScreenCorners(Vector2 corners[4]) const;
    /// The bounds of the corners on the screen (x, y: top left); empty outside a canvas.
    Rect screenRect() const;
    /// The canvas this rect is drawn by, or nullptr.
    Canvas* canvas() const;

    /// Pins the rect to one edge of the parent at `inset` from it, `size` long across that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    /// Resizes along `axis` to `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// Brings the transform's local position in line with the layout (after the parent's size
    /// changed, or adopting a direct move of the transform). The canvas does this every frame.
    void ApplyLayout();

  private:
    Rect ParentRect() const;
    /// The parent's rect transform, looked up again only after a re-parenting or a component
    /// added to the parent (rects are measured up the tree every frame).
    const RectTransform* ParentRectTransform() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    /// The reference a direct move of the transform is measured from: the one the layout last
    /// wrote against, or the new parent's when the object was re-parented since.
    Vector2 MoveReference() const;
    /// Writes the layout into the transform and refreshes the children that depend on this rect.
    void Commit();
    void ApplyLayoutToChildren();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
    /// The local position the layout last wrote; anything else was a direct move.
    Vector2 writtenPosition_{};
    /// The anchors' reference point that position was measured from.
    Vector2 writtenReference_{};
    /// The parent that reference belonged to.
    const Transform* writtenParent_ = nullptr;
    bool laidOut_ = false;
    mutable const RectTransform* parentRect_ = nullptr;
    mutable std::uint64_t parentSeenEpoch_ = 0;
    mutable size_t parentSeenComponents_ = 0;
};

}  // namespace hoopfall::platform
