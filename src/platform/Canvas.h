#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/Affine2.h"
#include "platform/CanvasMesh.h"
#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/RenderLayer.h"

namespace hoopfall::platform {

class CanvasGroup;
class Graphic;
class RectMask;
class RectTransform;

/// The root of a UI tree, drawn over the stage. Screens are built in design pixels on a
/// 720 × 1280 area that is scaled uniformly to fit the screen; the canvas rect then grows along
/// the screen's longer side, so pieces anchored to the edges cover the whole screen.
///
/// Drawing walks the tree parent before children, siblings in order (so later is on top),
/// skipping inactive objects and disabled graphics and multiplying in the alpha of the canvas
/// groups above each graphic. A Canvas inside another canvas's tree is drawn by itself, over
/// the whole screen, at its own sorting order.
class Canvas : public Component, public RenderLayer {
  public:
    /// The design area every screen is built on, in design pixels.
    static constexpr float kDesignWidth = 720.0f;
    static constexpr float kDesignHeight = 1280.0f;

    Canvas();
    ~Canvas() override;

    /// Every canvas that exists, in creation order, for the renderer and the event system.
    static const std::vector<Canvas*>& all();

    /// Canvases draw by ascending sorting order; a higher one is on top and takes presses first.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// The sorting order, for the renderer.
    int layerOrder() const override { return sortingOrder_; }

    /// Screen pixels per design pixel: min(screen width / 720, screen height / 1280).
    float scaleFactor() const;
    /// The canvas rect in design pixels: the screen divided by the scale factor.
    Vector2 size() const;
    /// The root rect; every rect of the tree hangs off it.
    RectTransform& rectTransform();

    /// The map from `t`'s local space (an object in this canvas's tree) to screen pixels.
    Affine2 LocalToScreen(const Transform& t) const;
    /// The point of `t`'s local space under a screen point; false when `t` is scaled to nothing.
    bool ScreenToLocal(const Transform& t, Vector2 screenPoint, Vector2& localPoint) const;

    /// Fits the root rect to the screen and lays the tree out (drawing and hit tests do this).
    void UpdateLayout();
    /// The topmost raycast target under a screen point in this canvas, or nullptr. Groups that
    /// do not block raycasts, inactive objects, disabled graphics and masks are respected.
    GameObject* Raycast(Vector2 screenPoint);

    /// Fits the root rect to the screen at once.
    void Awake() override;
    /// Draws the tree through `painter` (nothing while the canvas is off).
    void DrawLayer(ScreenPainter& painter) override;

  private:
    /// The UI components of one object, found in one pass.
    struct Node {
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        RectMask* mask = nullptr;
        bool ownCanvas = false;
    };
    /// The UI parts of `object`, remembered until components are added to it.
    Node Inspect(const GameObject& object) const;
    Affine2 ScreenFromWorld() const;
    /// Readies a walk: false when the canvas is not live or the screen has no size.
    bool BeginWalk();
    void DrawNode(GameObject& object, float alpha, ScreenPainter& painter);
    void DrawGraphic(Graphic& graphic, const Rect& rect, const Affine2& toScreen, float alpha,
                     ScreenPainter& painter);
    GameObject* RaycastNode(GameObject& object, Vector2 screenPoint);

    /// What Inspect found, by object; an entry counts only for the same object (instance id)
    /// with the same number of components.
    struct InspectedNode {
        int instanceId = 0;
        size_t componentCount = 0;
        Node node;
    };
    mutable std::unordered_map<const GameObject*, InspectedNode> inspected_;

    int sortingOrder_ = 0;
    CanvasMesh mesh_;
    /// World space to screen pixels, fixed for the duration of one walk.
    Affine2 screenFromWorld_{};
    float walkScale_ = 1.0f;
};

}  // namespace hoopfall::platform
