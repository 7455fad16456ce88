#pragma once

#include "platform/Vector2.h"

namespace hoopfall::platform {

class GameObject;

/// One pointer (a finger or the mouse) as the event system routes it. Positions are screen
/// pixels with the origin at the top left.
struct PointerEventData {
    int pointerId = 0;
    /// Where the pointer is now.
    Vector2 position;
    /// Where it went down.
    Vector2 pressPosition;
    /// How far it moved since the previous event.
    Vector2 delta;
    /// The handler object that received the down: it also gets the up, the click and the drags.
    GameObject* pointerPress = nullptr;
    /// The handler object receiving the drag events.
    GameObject* pointerDrag = nullptr;
    /// The handler object the pointer is over (enter and exit).
    GameObject* pointerEnter = nullptr;
    /// The raycast target directly under the pointer, before bubbling to a handler.
    GameObject* hitObject = nullptr;
    /// The pointer is down.
    bool pressed = false;
    /// The pointer moved past the drag threshold since it went down.
    bool dragging = false;
};

/// Implement this on a UI component to receive pointer events. The event system sends each
/// event to the nearest object, the raycast target itself or an ancestor, that has a live
/// component implementing it; every such component of that object receives it.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*eventData*/) {}
    /// Sent to the object that received the down, wherever the pointer is now.
    virtual void OnPointerUp(const PointerEventData& /*eventData*/) {}
    /// Sent after the up when the pointer went up over the same object that received the down,
    /// even after a drag.
    virtual void OnPointerClick(const PointerEventData& /*eventData*/) {}
    /// The pointer moved past the drag threshold; sent to the object that received the down.
    virtual void OnBeginDrag(const PointerEventData& /*eventData*/) {}
    virtual void OnDrag(const PointerEventData& /*eventData*/) {}
    virtual void OnEndDrag(const PointerEventData& /*eventData*/) {}
    virtual void OnPointerEnter(const PointerEventData& /*eventData*/) {}
    virtual void OnPointerExit(const PointerEventData& /*eventData*/) {}
    /// A drag ended over this object.
    virtual void OnDrop(const PointerEventData& /*eventData*/) {}
};

}  // namespace hoopfall::platform
