/*
 * Fills a mission screen with a picture, a sentence and a progress figure, and holds the event its
 * go control runs. That event starts null, so a go press does nothing until SetUp has supplied
 * one. The caller keeps ownership and must keep the event alive while it is held, since both
 * OnMission and the next SetUp go through the pointer.
 */
#include "ui/UIMission.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "ui/UIBaseInteractive.h"

namespace hoopfall {

void UIMission::SetUp(std::shared_ptr<platform::Sprite> avatar, const std::string& desc,
                      int progressCurrent, int progressTotal, UIEvent<>* mission) {
    if (txtDesc) txtDesc->SetText(desc);
    if (imgAvatar) imgAvatar->SetSprite(std::move(avatar));
    // A mission without a goal counts as done rather than dividing by zero.
    if (progress)
        progress->SetFillAmount(progressTotal > 0 ? static_cast<float>(progressCurrent) /
                                                        static_cast<float>(progressTotal)
                                                  : 1.0f);
    if (txtProgress)
        txtProgress->SetText(std::to_string(progressCurrent) + "/" + std::to_string(progressTotal));
    if (onMission_) onMission_->RemoveAllListeners();
    onMission_ = mission;
    // An event without a persistent listener hides the control, so a mission that only informs
    // offers no go.
    if (btnGo) btnGo->SetActive(mission && mission->GetPersistentEventCount() >= 1);
}

void UIMission::OnMission() {
    if (onMission_) onMission_->Invoke();
}

void UIMission::BindControls(const ControlLookup& control) {
    control("mission.go").onPress.AddPersistentListener([this] { OnMission(); });
    control("mission.close").onPress.AddPersistentListener([this] { Hide(); });
}

}  // namespace hoopfall
