#pragma once

#include <array>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Input.h"
#include "platform/PointerHandler.h"

namespace hoopfall::platform {

class Canvas;
class GameObject;
class RectTransform;
class Scene;

/// Routes pointer input to the UI. At the start of each frame it drains the frame's pointer
/// events and sends each to the topmost raycast target under the pointer (higher canvases
/// first, later drawn first within a canvas), bubbling up to the nearest object with a
/// `PointerHandler`. The handler that got the down also gets the up, the click (when the up is
/// over it again) and the drags, which begin once the pointer moved past the drag threshold.
class EventSystem : public EngineSystem {
  public:
    /// Pointer id of the presses made by `Press`.
    static constexpr int kScriptedPointerId = -1;
    /// Pixels the pointer must move from the press before a drag begins.
    static constexpr float kDefaultDragThreshold = 10.0f;
    /// Pointers tracked at once; events of further pointers are dropped.
    static constexpr int kMaxPointers = 10;

    /// Becomes the live event system and forgets objects as `scene` destroys them.
    explicit EventSystem(Scene& scene);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The live event system, or nullptr.
    static EventSystem* Instance() { return instance_; }

    /// Movement in screen pixels from the press beyond which the pointer drags.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    /// Drains `Input::pointerEvents()` and routes every event.
    void PreFrame() override;
    std::uint8_t hooks() const override { return HooksOf<EventSystem>(); }
    /// Routes one pointer event now.
    void HandlePointer(const PointerEvent& event);
    /// A scripted tap on `control`: down and up at its screen centre through the same routing as
    /// a finger, so whatever covers the control takes the tap instead. Logs a line when the
    /// control is not on screen or the tap went to another handler.
    void Press(GameObject& control);
    /// The centre of a rect in screen pixels; (0, 0) outside a canvas.
    static Vector2 ScreenCenterOf(const RectTransform& rect);

    /// The topmost raycast target under a screen point across every canvas, or nullptr.
    GameObject* RaycastAll(Vector2 screenPoint);
    /// The state of a pointer that is down or hovering, or nullptr.
    const PointerEventData* pointer(int pointerId) const;

  private:
    /// What lies under a point: the raycast target and the handler object it bubbles to
    /// (nullptr when none, or when a group above it is not interactable).
    struct Target {
        GameObject* hit = nullptr;
        GameObject* handler = nullptr;
    };
    using Event = void (PointerHandler::*)(const PointerEventData&);

    Target Route(Vector2 screenPoint);
    PointerEventData* Slot(int pointerId);
    void Down(PointerEventData& data, Vector2 position);
    void Move(PointerEventData& data, Vector2 position);
    void Up(PointerEventData& data, Vector2 position);
    void Hover(PointerEventData& data, GameObject* handler);
    void Send(GameObject* object, Event event, const PointerEventData& data);
    void Release(PointerEventData& data);
    /// Drops every reference to an object that is being destroyed.
    void Forget(const GameObject& object);

    static inline EventSystem* instance_ = nullptr;
    std::array<PointerEventData, kMaxPointers> pointers_{};
    std::array<bool, kMaxPointers> inUse_{};
    std::vector<Canvas*> canvasOrder_;
    float dragThreshold_ = kDefaultDragThreshold;
    GameObject* delivering_ = nullptr;
};

}  // namespace hoopfall::platform
