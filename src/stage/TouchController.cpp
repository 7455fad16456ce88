#include "stage/TouchController.h"

#include "platform/Input.h"
#include "player/PlayerController.h"

namespace hoopfall {

using platform::Input;
using platform::KeyCode;

void TouchController::OnPointerDown(const platform::PointerEventData&) {
    if (PlayerController* ball = PlayerController::Instance()) ball->Hop();
}

void TouchController::Update() {
    PlayerController* ball = PlayerController::Instance();
    if (!ball) return;
    if (Input::GetKey(KeyCode::A)) ball->ShowEffect(1);
    if (Input::GetKey(KeyCode::S)) ball->ShowEffect(0);
    if (Input::GetKey(KeyCode::D)) ball->ShowEffect(-1);
}

}  // namespace hoopfall
