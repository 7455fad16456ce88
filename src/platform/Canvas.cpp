/*
 * Draws a tree of UI objects and finds the one under a screen point. Both jobs start with
 * BeginWalk, which fits the root rect to the screen and stores the scale and the world-to-screen
 * map that the recursive node methods then read. A node is looked up through Inspect, laid out,
 * and only then mapped, parents before children. Drawing passes alpha down and refills one shared
 * mesh for each graphic; hit testing searches the same tree in reverse, so it finds what was drawn
 * last.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/RectMask.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/ScreenPainter.h"
#include "platform/Transform.h"

namespace hoopfall::platform {

namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases = [] {
        std::vector<Canvas*> v;
        v.reserve(16);
        return v;
    }();
    return canvases;
}

// Below this a mapping squashes the rect to nothing (a screen zoomed from scale 0).
constexpr float kDegenerateDeterminant = 1e-10f;

}  // namespace

Canvas::Canvas() {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::all() {
    return Registry();
}

float Canvas::scaleFactor() const {
    int w = Screen::width(), h = Screen::height();
    if (w <= 0 || h <= 0) return 0.0f;
    // A 1440 × 1280 screen gives min(2, 1) = 1, and size() is then 1440 × 1280 design pixels: the
    // spare room goes to the wider side.
    return std::min(static_cast<float>(w) / kDesignWidth, static_cast<float>(h) / kDesignHeight);
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    if (s <= 0.0f) return {kDesignWidth, kDesignHeight};
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

RectTransform& Canvas::rectTransform() {
    return RectTransform::Require(gameObject());
}

void Canvas::Awake() {
    UpdateLayout();
}

void Canvas::UpdateLayout() {
    RectTransform& root = rectTransform();
    root.SetSizeDelta(size());
    root.ApplyLayout();
}

Affine2 Canvas::ScreenFromWorld() const {
    // The root rect spans the screen: its bottom left is the screen's bottom left, y flips.
    const RectTransform* root = gameObject().GetComponent<RectTransform>();
    Rect r = root ? root->rect() : Rect{};
    float s = scaleFactor();
    // Maps x to (x - r.x) * s and y to height - (y - r.y) * s. On a 720 × 1280 screen with r
    // starting at (-360, -640), s is 1 and the canvas point (0, 0) lands on (360, 640).
    Affine2 screenFromCanvas{s,  0.0f,     0.0f,
                             -s, -r.x * s, static_cast<float>(Screen::height()) + r.y * s};
    return screenFromCanvas * transform().WorldMatrix().Inverse();
}

Affine2 Canvas::LocalToScreen(const Transform& t) const {
    return ScreenFromWorld() * t.WorldMatrix();
}

bool Canvas::ScreenToLocal(const Transform& t, Vector2 screenPoint, Vector2& localPoint) const {
    Affine2 m = LocalToScreen(t);
    // A flattened mapping has no usable inverse; localPoint is then left untouched.
    if (std::fabs(m.Determinant()) < kDegenerateDeterminant) return false;
    localPoint = m.Inverse().Apply(screenPoint);
    return true;
}

Canvas::Node Canvas::Inspect(const GameObject& object) const {
    // Draws and pointer events walk the same objects again and again, and an object's
    // components are only ever added to, so what was found stays right until the count moves.
    InspectedNode& seen = inspected_[&object];
    // The key is an address, which a later object may reuse, so the instance id must match as
    // well.
    if (seen.instanceId == object.GetInstanceID() &&
        seen.componentCount == object.components().size())
        return seen.node;
    Node node;
    for (const auto& c : object.components()) {
        Component* component = c.get();
        if (!node.rect) node.rect = dynamic_cast<RectTransform*>(component);
        if (!node.graphic) node.graphic = dynamic_cast<Graphic*>(component);
        if (!node.group) node.group = dynamic_cast<CanvasGroup*>(component);
        if (!node.mask) node.mask = dynamic_cast<RectMask*>(component);
        if (!node.ownCanvas) node.ownCanvas = dynamic_cast<Canvas*>(component) != nullptr;
    }
    seen = {object.GetInstanceID(), object.components().size(), node};
    return node;
}

bool Canvas::BeginWalk() {
    if (!isActiveAndEnabled()) return false;
    walkScale_ = scaleFactor();
    if (walkScale_ <= 0.0f) return false;
    UpdateLayout();
    // Taken after UpdateLayout, because ScreenFromWorld reads the root rect that the layout has
    // just resized.
    screenFromWorld_ = ScreenFromWorld();
    return true;
}

void Canvas::DrawLayer(ScreenPainter& painter) {
    if (!BeginWalk()) return;
    DrawNode(gameObject(), 1.0f, painter);
}

void Canvas::DrawNode(GameObject& object, float alpha, ScreenPainter& painter) {
    if (!object.activeInHierarchy()) return;
    Node node = Inspect(object);
    // A nested canvas draws itself as a layer of its own; the second test lets this canvas's own
    // root through.
    if (node.ownCanvas && &object != &gameObject()) return;
    if (node.rect) node.rect->ApplyLayout();
    if (node.group && node.group->isActiveAndEnabled()) {
        alpha *= node.group->alpha();
        // Returning here skips the whole subtree and leaves the clip stack balanced, as this node
        // has pushed nothing yet.
        if (alpha <= 0.0f) return;
    }
    bool clips = node.rect && node.mask && node.mask->isActiveAndEnabled();
    if (node.rect && (node.graphic || clips)) {
        Affine2 toScreen = screenFromWorld_ * object.transform().WorldMatrix();
        Rect rect = node.rect->rect();
        if (node.graphic) DrawGraphic(*node.graphic, rect, toScreen, alpha, painter);
        if (clips) {
            // All four corners are mapped since a rotated rect may have its extremes at any of
            // them; the clip is the upright box around them, which is larger than the rect itself
            // when that is tilted.
            Vector2 a = toScreen.Apply(rect.min()), b = toScreen.Apply(rect.max());
            Vector2 c = toScreen.Apply({rect.x, rect.yMax()}),
                    d = toScreen.Apply({rect.xMax(), rect.y});
            float left = std::min({a.x, b.x, c.x, d.x}), right = std::max({a.x, b.x, c.x, d.x});
            float top = std::min({a.y, b.y, c.y, d.y}), bottom = std::max({a.y, b.y, c.y, d.y});
            painter.PushClip(left, top, right - left, bottom - top);
        }
    }
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) DrawNode(t.GetChild(i).gameObject(), alpha, painter);
    // Matches the push above: clips implies node.rect, so both run or neither does.
    if (clips) painter.PopClip();
}

void Canvas::DrawGraphic(Graphic& graphic, const Rect& rect, const Affine2& toScreen, float alpha,
                         ScreenPainter& painter) {
    if (!graphic.isActiveAndEnabled() || alpha * graphic.color().a <= 0.0f) return;
    mesh_.Clear();
    graphic.PopulateMesh(mesh_, rect, walkScale_);
    if (mesh_.empty()) return;
    std::vector<Vertex2D>& vertices = mesh_.mutableVertices();
    for (Vertex2D& v : vertices) {
        // Vertices are changed in place, which is why the mesh must be cleared and filled again
        // for each graphic.
        v.position = toScreen.Apply(v.position);
        v.color.a *= alpha;
    }
    if (int snap = mesh_.snapVertex(); snap >= 0) {
        Vector2 p = vertices[static_cast<size_t>(snap)].position;
        // A snap vertex at (10.4, 20.7) gives a shift of (-0.4, 0.3); moving every vertex by it
        // keeps the graphic's shape.
        Vector2 shift{std::round(p.x) - p.x, std::round(p.y) - p.y};
        for (Vertex2D& v : vertices) v.position += shift;
    }
    const int vertexCount = static_cast<int>(vertices.size());
    for (const CanvasMesh::Batch& batch : mesh_.batches()) {
        if (batch.indexCount == 0) continue;
        painter.DrawGeometry(batch.texture, vertices.data(), vertexCount,
                             mesh_.indices().data() + batch.firstIndex, batch.indexCount);
    }
}

GameObject* Canvas::Raycast(Vector2 screenPoint) {
    if (!BeginWalk()) return nullptr;
    return RaycastNode(gameObject(), screenPoint);
}

GameObject* Canvas::RaycastNode(GameObject& object, Vector2 screenPoint) {
    if (!object.activeInHierarchy()) return nullptr;
    Node node = Inspect(object);
    if (node.ownCanvas && &object != &gameObject()) return nullptr;
    if (node.rect) node.rect->ApplyLayout();
    // A group that lets presses through hides its whole subtree from the search. Alpha isn't
    // looked at in this walk.
    if (node.group && node.group->isActiveAndEnabled() && !node.group->blocksRaycasts())
        return nullptr;

    Vector2 local;
    bool mapped = false;
    Rect rect;
    if (node.rect) {
        Affine2 toScreen = screenFromWorld_ * object.transform().WorldMatrix();
        // An object scaled to nothing can't be hit itself, yet its children are still searched
        // unless it clips.
        if (std::fabs(toScreen.Determinant()) >= kDegenerateDeterminant) {
            local = toScreen.Inverse().Apply(screenPoint);
            rect = node.rect->rect();
            mapped = true;
        }
    }
    bool clips = node.rect && node.mask && node.mask->isActiveAndEnabled();
    // A mask hides only its children outside its rect; the object's own graphic is still tested
    // below.
    if (!clips || (mapped && rect.Contains(local))) {
        const Transform& t = object.transform();
        // Last drawn is on top: children before the object itself, last sibling first.
        for (int i = t.childCount() - 1; i >= 0; --i)
            if (GameObject* hit = RaycastNode(t.GetChild(i).gameObject(), screenPoint)) return hit;
    }
    Graphic* g = node.graphic;
    if (g && mapped && g->isActiveAndEnabled() && g->raycastTarget() &&
        g->IsRaycastHit(local, rect))
        return &object;
    return nullptr;
}

}  // namespace hoopfall::platform
