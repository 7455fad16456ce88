/*
 * Turns buffered pointer events into enter, exit, press, click, drag and drop calls on canvas
 * objects. PreFrame passes each event to HandlePointer, which finds the pointer's slot and runs
 * Down, Move or Up; these ask Route for the target and deliver through Hover and Send. Slots hold
 * plain object pointers between events, so the destroy listener has Forget null them. Press sends
 * scripted events along the same path.
 */
#include "platform/EventSystem.h"

#include <string>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

namespace hoopfall::platform {

namespace {

// Disabled handlers do not count, so an event bubbles past them to a parent.
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return true;
    return false;
}

// The nearest object from `hit` up to the canvas root with a live handler.
GameObject* BubbleToHandler(GameObject* hit, const GameObject& root) {
    for (GameObject* o = hit; o; o = o->parentObject()) {
        if (HasHandler(*o)) return o;
        if (o == &root) break;
    }
    return nullptr;
}

// One enabled group that is not interactable, anywhere from the hit object up to the root, blocks
// the event; a group nearer to the hit cannot lift that.
bool Interactable(const GameObject* hit, const GameObject& root) {
    for (const GameObject* o = hit; o; o = o->parentObject()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (group && group->isActiveAndEnabled() && !group->interactable()) return false;
        if (o == &root) break;
    }
    return true;
}

}  // namespace

EventSystem::EventSystem(Scene& scene) {
    instance_ = this;
    canvasOrder_.reserve(16);
    // Captures nothing, so the listener outlives this system safely.
    scene.AddDestroyListener([](GameObject& object) {
        if (instance_) instance_->Forget(object);
    });
}

EventSystem::~EventSystem() {
    // A newer system may have taken over instance_, and destroying the older one must not unhook
    // it.
    if (instance_ == this) instance_ = nullptr;
}

void EventSystem::PreFrame() {
    const std::vector<PointerEvent>& events = Input::pointerEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        // Copied, so the event stays valid if a handler makes the list grow.
        PointerEvent event = events[i];
        HandlePointer(event);
    }
    Input::ClearPointerEvents();
}

void EventSystem::HandlePointer(const PointerEvent& event) {
    PointerEventData* data = Slot(event.pointerId);
    // With every slot taken by other pointers, the event is ignored.
    if (!data) return;
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            // Ending at the last known position sends the old press its pointer up before Down
            // replaces pointerPress.
            if (data->pressed) Up(*data, data->position);  // the lost up of an earlier touch
            Down(*data, event.position);
            break;
        case PointerEvent::Kind::Move:
            Move(*data, event.position);
            break;
        case PointerEvent::Kind::Up:
            if (data->pressed)
                Up(*data, event.position);
            else
                Move(*data, event.position);
            break;
    }
    // A slot is kept only while the pointer is pressed or over a handler; otherwise there is
    // nothing to remember for its next event.
    if (!data->pressed && !data->pointerEnter) Release(*data);
}

PointerEventData* EventSystem::Slot(int pointerId) {
    // The scan goes on past a free slot because the pointer may sit in a later one: with slot 0
    // free and pointer 7 in slot 1, an event for 7 must get slot 1.
    int freeSlot = -1;
    for (int i = 0; i < kMaxPointers; ++i) {
        auto index = static_cast<size_t>(i);
        if (inUse_[index] && pointers_[index].pointerId == pointerId) return &pointers_[index];
        if (!inUse_[index] && freeSlot < 0) freeSlot = i;
    }
    if (freeSlot < 0) return nullptr;
    auto index = static_cast<size_t>(freeSlot);
    inUse_[index] = true;
    pointers_[index] = PointerEventData{};
    pointers_[index].pointerId = pointerId;
    return &pointers_[index];
}

void EventSystem::Release(PointerEventData& data) {
    // The index comes from the address, so data must be an element of pointers_, not a copy.
    inUse_[static_cast<size_t>(&data - pointers_.data())] = false;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    for (size_t i = 0; i < pointers_.size(); ++i)
        if (inUse_[i] && pointers_[i].pointerId == pointerId) return &pointers_[i];
    return nullptr;
}

GameObject* EventSystem::RaycastAll(Vector2 screenPoint) {
    return Route(screenPoint).hit;
}

EventSystem::Target EventSystem::Route(Vector2 screenPoint) {
    // Highest sorting order first; among equals the later canvas, as it is drawn later.
    canvasOrder_.clear();
    for (Canvas* canvas : Canvas::all()) {
        if (!canvas->isActiveAndEnabled()) continue;
        auto at = canvasOrder_.begin();
        while (at != canvasOrder_.end() && (*at)->sortingOrder() > canvas->sortingOrder()) ++at;
        // Inserting before equals puts the later canvas first: A, B and C with orders 0, 10 and 10
        // end up as C, B, A.
        canvasOrder_.insert(at, canvas);
    }
    for (Canvas* canvas : canvasOrder_) {
        GameObject* hit = canvas->Raycast(screenPoint);
        if (!hit) continue;
        const GameObject& root = canvas->gameObject();
        // The first canvas that is hit ends the search, even with no handler or a blocked one, so
        // it covers the canvases below it.
        return {hit, Interactable(hit, root) ? BubbleToHandler(hit, root) : nullptr};
    }
    return {};
}

// The event is a pointer to a PointerHandler method, so one loop serves all kinds of event. A null
// object is ignored, which spares callers the check.
void EventSystem::Send(GameObject* object, Event event, const PointerEventData& data) {
    if (!object) return;
    GameObject* outer = delivering_;
    // Forget nulls delivering_ when the object it names is destroyed; the loop tests it before
    // touching the components.
    delivering_ = object;
    // A handler may add components or destroy this object; index and re-check every time.
    for (size_t i = 0; delivering_ && i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<PointerHandler*>(c)) (handler->*event)(data);
    }
    delivering_ = outer;
}

void EventSystem::Hover(PointerEventData& data, GameObject* handler) {
    if (handler == data.pointerEnter) return;
    GameObject* previous = data.pointerEnter;
    // Stored before any handler runs. If the exit handler destroys the new object, Forget nulls
    // this field and the enter below goes nowhere, which is why that call reads the field and not
    // the parameter.
    data.pointerEnter = handler;
    Send(previous, &PointerHandler::OnPointerExit, data);
    Send(data.pointerEnter, &PointerHandler::OnPointerEnter, data);
}

void EventSystem::Down(PointerEventData& data, Vector2 position) {
    Target target = Route(position);
    data.position = position;
    data.pressPosition = position;
    data.delta = {};
    data.pressed = true;
    data.dragging = false;
    data.hitObject = target.hit;
    Hover(data, target.handler);
    // Taken from pointerEnter, not from target, because the hover handlers may just have destroyed
    // the target.
    data.pointerPress = data.pointerEnter;
    data.pointerDrag = data.pointerEnter;
    Send(data.pointerPress, &PointerHandler::OnPointerDown, data);
}

void EventSystem::Move(PointerEventData& data, Vector2 position) {
    Target target = Route(position);
    // Needs the previous position, so it comes before the assignment below.
    data.delta = position - data.position;
    data.position = position;
    data.hitObject = target.hit;
    Hover(data, target.handler);
    if (!data.pressed || !data.pointerDrag) return;
    // Squares are compared to avoid a root, and the distance runs from the press point, so small
    // moves add up. With a threshold of 10, a move of (6, 8) gives 100, which is not above 100,
    // and no drag starts.
    if (!data.dragging &&
        (position - data.pressPosition).SqrMagnitude() > dragThreshold_ * dragThreshold_) {
        data.dragging = true;
        Send(data.pointerDrag, &PointerHandler::OnBeginDrag, data);
    }
    // The move that begins a drag also sends the first OnDrag.
    if (data.dragging) Send(data.pointerDrag, &PointerHandler::OnDrag, data);
}

void EventSystem::Up(PointerEventData& data, Vector2 position) {
    Target target = Route(position);
    data.delta = position - data.position;
    data.position = position;
    data.hitObject = target.hit;
    // Hover is brought up to date first, so that the click and drop tests below see what is under
    // the release point.
    Hover(data, target.handler);
    Send(data.pointerPress, &PointerHandler::OnPointerUp, data);
    // A click needs the release over the handler that was pressed; a drag in between does not rule
    // it out.
    if (data.pointerPress && data.pointerPress == data.pointerEnter)
        Send(data.pointerPress, &PointerHandler::OnPointerClick, data);
    if (data.dragging) {
        // The drop goes to whatever is under the pointer, the end of the drag to the object that
        // was dragged.
        Send(data.pointerEnter, &PointerHandler::OnDrop, data);
        Send(data.pointerDrag, &PointerHandler::OnEndDrag, data);
    }
    // Cleared only after the calls above, so their handlers still see the state of the press.
    data.pressed = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    // A finger leaves the screen: nothing is under it any more.
    Hover(data, nullptr);
}

Vector2 EventSystem::ScreenCenterOf(const RectTransform& rect) {
    Vector2 corners[4];
    if (!rect.GetScreenCorners(corners)) return {};
    // The midpoint of two opposite corners is the centre even when the rectangle is rotated: (100,
    // 40) and (300, 100) give (200, 70).
    return (corners[0] + corners[2]) * 0.5f;
}

void EventSystem::Press(GameObject& control) {
    const RectTransform* rect = control.GetComponent<RectTransform>();
    if (!control.activeInHierarchy() || !rect || !rect->canvas()) {
        Log::Warning("EventSystem: cannot press " + control.name() +
                     ": it is not an active object on a canvas");
        return;
    }
    Canvas& canvas = *rect->canvas();
    canvas.UpdateLayout();  // the screen may have changed size since the last frame
    Vector2 center = ScreenCenterOf(*rect);
    // Worked out before the events are sent, as handlers may change the hierarchy. It does not
    // look at CanvasGroup, so a press stopped by one shows up as a mismatch.
    GameObject* intended = BubbleToHandler(&control, canvas.gameObject());
    HandlePointer({PointerEvent::Kind::Down, kScriptedPointerId, center});
    // Read between down and up, because Up clears pointerPress.
    const PointerEventData* data = pointer(kScriptedPointerId);
    GameObject* reached = data ? data->pointerPress : nullptr;
    HandlePointer({PointerEvent::Kind::Up, kScriptedPointerId, center});
    if (reached != intended) {
        Log::Info("EventSystem: the press on " + control.name() + " reached " +
                  (reached ? reached->name() : std::string("nothing")));
    }
}

// Sends no exit or up to the object. The pointer stays pressed if it was, and its later events
// skip the nulled targets.
void EventSystem::Forget(const GameObject& object) {
    if (delivering_ == &object) delivering_ = nullptr;
    for (PointerEventData& p : pointers_) {
        if (p.pointerPress == &object) p.pointerPress = nullptr;
        if (p.pointerDrag == &object) p.pointerDrag = nullptr;
        if (p.pointerEnter == &object) p.pointerEnter = nullptr;
        if (p.hitObject == &object) p.hitObject = nullptr;
    }
}

}  // namespace hoopfall::platform
