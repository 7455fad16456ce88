/*
 * Lays out a rectangle relative to its parent's and writes the result into the object's Transform.
 * The local position is a reference point between the anchors plus anchoredPosition_, while the
 * size is computed on demand up the parent chain. Each layout records the position, reference and
 * parent it used, so a later direct move of the Transform can be noticed and folded back into
 * anchoredPosition_. Setters therefore call ApplyLayout before changing a field, and lay out again
 * afterwards.
 */
#include "platform/RectTransform.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace hoopfall::platform {

namespace {

Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

RectTransform& RectTransform::Require(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

// The lookup is cached, including a nullptr result, and repeated when the parenting epoch or the
// parent's number of components differs from the last one seen.
const RectTransform* RectTransform::ParentRectTransform() const {
    const GameObject* parent = gameObject().parentObject();
    if (!parent) return nullptr;
    const std::uint64_t epoch = Transform::parentingEpoch();
    if (epoch != parentSeenEpoch_ || parent->components().size() != parentSeenComponents_) {
        parentRect_ = parent->GetComponent<RectTransform>();
        parentSeenEpoch_ = epoch;
        parentSeenComponents_ = parent->components().size();
    }
    return parentRect_;
}

// Without a parent rectangle the size is zero, so anchors add nothing and sizeDelta_ alone gives
// the size.
Rect RectTransform::ParentRect() const {
    const RectTransform* parentRect = ParentRectTransform();
    return parentRect ? parentRect->rect() : Rect{};
}

// The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.5 on a parent
// spanning -100 to 100 give 0.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    Vector2 fraction = Lerp(anchorMin_, anchorMax_, pivot_);
    return {parentRect.x + parentRect.width * fraction.x,
            parentRect.y + parentRect.height * fraction.y};
}

// In local space with the pivot at the origin. A parent 200 wide, anchors 0.25 and 0.75 and a size
// delta of -20 give width 80; pivot 0.5 then puts x at -40.
Rect RectTransform::rect() const {
    Vector2 parentSize = ParentRect().size();
    float width = parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float height = parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * width, -pivot_.y * height, width, height};
}

// A direct move is measured from the reference of the last layout, even if the parent has been
// resized since. After a change of parent that reference no longer applies, so the current one is
// used.
Vector2 RectTransform::MoveReference() const {
    if (transform().parent() == writtenParent_) return writtenReference_;
    return AnchorReference(ParentRect());
}

Vector2 RectTransform::anchoredPosition() const {
    Vector2 local = transform().localPosition().XY();
    // Reports a direct move that no layout has absorbed yet. Before the first layout the written
    // values mean nothing, hence the laidOut_ test.
    if (laidOut_ && local != writtenPosition_) return local - MoveReference();
    return anchoredPosition_;
}

// Say the reference was 100 and the offset 20, so 120 was written. If the Transform is then moved
// to 150 and the reference becomes 200, the offset turns into 150 - 100 = 50 and the new position
// is 250.
void RectTransform::ApplyLayout() {
    Vector2 reference = AnchorReference(ParentRect());
    Vector3 local = transform().localPosition();
    // The transform was moved directly since the last layout.
    if (laidOut_ && local.XY() != writtenPosition_)
        anchoredPosition_ = local.XY() - MoveReference();
    Vector2 target = reference + anchoredPosition_;
    if (target != local.XY()) transform().SetLocalPosition({target.x, target.y, local.z});
    writtenPosition_ = target;
    writtenReference_ = reference;
    writtenParent_ = transform().parent();
    laidOut_ = true;
}

void RectTransform::Commit() {
    ApplyLayout();
    ApplyLayoutToChildren();
}

// Descends only through children that have a RectTransform. Below a plain object the parent
// rectangle counts as empty, so nothing there depends on this size.
void RectTransform::ApplyLayoutToChildren() {
    const Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (auto* child = t.GetChild(i).gameObject().GetComponent<RectTransform>()) {
            child->ApplyLayout();
            child->ApplyLayoutToChildren();
        }
    }
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    ApplyLayout();
    anchorMin_ = anchor;
    Commit();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    ApplyLayout();
    anchorMax_ = anchor;
    Commit();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    ApplyLayout();
    anchorMin_ = min;
    anchorMax_ = max;
    Commit();
}

void RectTransform::SetPivot(Vector2 pivot) {
    ApplyLayout();
    pivot_ = pivot;
    Commit();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Children hang off the rect, not off this position, so only this transform moves.
    ApplyLayout();
    anchoredPosition_ = position;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    ApplyLayout();
    // Comes after ApplyLayout, so a direct move is absorbed even when the size is unchanged; only
    // the walk over the children is saved.
    if (size == sizeDelta_) return;
    sizeDelta_ = size;
    Commit();
}

// Puts both anchors of one axis on the chosen edge, so sizeDelta_ is the size itself; the other
// axis keeps its values. With inset 10, size 40 and pivot 0.5 the offset is 30 from the left edge
// and -30 from the right.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    ApplyLayout();
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    float anchor = fromEnd ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        anchoredPosition_.x = fromEnd ? -inset - size * (1.0f - pivot_.x) : inset + size * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        anchoredPosition_.y = fromEnd ? -inset - size * (1.0f - pivot_.y) : inset + size * pivot_.y;
    }
    Commit();
}

// Solves the formula in rect() for sizeDelta_: size 150 in a parent 200 wide with anchors 0 and 1
// needs -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    ApplyLayout();
    Vector2 parentSize = ParentRect().size();
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    Commit();
}

// The array needs room for four corners, filled in the order bottom left, top left, top right,
// bottom right of the local rectangle.
void RectTransform::GetWorldCorners(Vector2 corners[4]) const {
    Rect r = rect();
    const Affine2& m = transform().WorldMatrix();
    corners[0] = m.Apply({r.x, r.y});
    corners[1] = m.Apply({r.x, r.yMax()});
    corners[2] = m.Apply({r.xMax(), r.yMax()});
    corners[3] = m.Apply({r.xMax(), r.y});
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

// Same corner order as GetWorldCorners; without a canvas the array is left untouched.
bool RectTransform::GetScreenCorners(Vector2 corners[4]) const {
    const Canvas* owner = canvas();
    if (!owner) return false;
    Rect r = rect();
    Affine2 m = owner->LocalToScreen(transform());
    corners[0] = m.Apply({r.x, r.y});
    corners[1] = m.Apply({r.x, r.yMax()});
    corners[2] = m.Apply({r.xMax(), r.yMax()});
    corners[3] = m.Apply({r.xMax(), r.y});
    return true;
}

// A rotated rectangle gives its axis-aligned bounds. Taking the minimum and maximum also makes the
// result independent of which way the screen's y axis runs.
Rect RectTransform::screenRect() const {
    Vector2 c[4];
    if (!GetScreenCorners(c)) return {};
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

}  // namespace hoopfall::platform
