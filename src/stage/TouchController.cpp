/*
 * Turns input into actions on the ball and the screens: a press on the play area makes the ball
 * hop, and keys polled each frame switch the ball's effect or press an on-screen control. Escape
 * goes through the event system, so it reaches only a control that a finger could reach too.
 */
#include "stage/TouchController.h"

#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "player/PlayerController.h"

namespace hoopfall {

using platform::Input;
using platform::KeyCode;

void TouchController::OnPointerDown(const platform::PointerEventData&) {
    if (PlayerController* ball = PlayerController::Instance()) ball->Hop();
}

void TouchController::Update() {
    // Escape acts once per press, however long it is held.
    const bool escape = Input::GetKey(KeyCode::Escape);
    if (escape && !escapeHeld_) PressBack();
    // Kept up to date before the early return below, so a frame without a ball cannot leave a
    // stale state behind.
    escapeHeld_ = escape;

    PlayerController* ball = PlayerController::Instance();
    if (!ball) return;
    if (Input::GetKey(KeyCode::A)) ball->ShowEffect(1);
    if (Input::GetKey(KeyCode::S)) ball->ShowEffect(0);
    if (Input::GetKey(KeyCode::D)) ball->ShowEffect(-1);
}

bool TouchController::PressBack() {
    platform::EventSystem* events = platform::EventSystem::Instance();
    if (!events) return false;
    for (platform::GameObject* control : backControls) {
        if (!control || !control->activeInHierarchy()) continue;
        const auto* rect = control->GetComponent<platform::RectTransform>();
        if (!rect) continue;
        // On top when a finger on its centre lands on it (or on its icon or label).
        const platform::GameObject* hit =
            events->RaycastAll(platform::EventSystem::ScreenCenterOf(*rect));
        // The hit may be a child of the control, so the walk climbs the parents. Running out of
        // them means something else lies on top, and the next control is tried.
        const platform::Transform* t = hit ? &hit->transform() : nullptr;
        while (t && &t->gameObject() != control) t = t->parent();
        if (!t) continue;
        events->Press(*control);
        return true;
    }
    return false;
}

}  // namespace hoopfall
