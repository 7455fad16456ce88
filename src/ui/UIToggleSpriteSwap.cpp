/*
 * Keeps an on/off state and shows the picture that matches it. SetIsOn may come before Start, even
 * without a picture, because Start draws whatever state is stored by then.
 */
#include "ui/UIToggleSpriteSwap.h"

#include "platform/GameObject.h"
#include "platform/Image.h"

namespace hoopfall {

using namespace platform;

void UIToggleSpriteSwap::Start() {
    if (!avatar) avatar = GetComponent<Image>();
    ShowState();
    onFingerDown.AddListener([this] {
        if (avatar) AnimatePress(*avatar, Color(0.8f, 0.8f, 0.8f, 1.0f), pressedY);
    });
    onFingerUp.AddListener([this] {
        if (avatar) AnimateRelease(*avatar, Color::White(), pressedY);
    });
}

void UIToggleSpriteSwap::SetIsOn(bool on) {
    isOn = on;
    ShowState();
}

void UIToggleSpriteSwap::ShowState() {
    if (avatar) avatar->SetSprite(isOn ? spriteOn : spriteOff);
}

void UIToggleSpriteSwap::OnPointerClick(const PointerEventData& eventData) {
    InteractiveUI::OnPointerClick(eventData);
    SetIsOn(!isOn);
    // Fired after the flip so listeners receive the new state; SetIsOn itself stays silent.
    OnValueChange.Invoke(isOn);
}

}  // namespace hoopfall
