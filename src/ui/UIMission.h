#pragma once

#include <memory>
#include <string>

#include "ui/UIBaseScreen.h"
#include "ui/UIEvent.h"

namespace hoopfall::platform {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace hoopfall::platform

namespace hoopfall {

/// The mission screen the ball shop opens for balls won through missions, daily log-in or the
/// prize board: the ball, the sentence, the progress and a go control when there is something
/// to do.
class UIMission : public UIBaseScreen {
  public:
    platform::Image* imgAvatar = nullptr;
    platform::Text* txtDesc = nullptr;
    platform::Text* txtProgress = nullptr;
    /// The progress bar (filled image).
    platform::Image* progress = nullptr;
    platform::GameObject* btnGo = nullptr;

    /// What the go control runs; not owned.
    UIEvent<>* onMission() const { return onMission_; }

    /// Shows the ball, the sentence and current / total, and holds `mission` for the go control,
    /// which shows only when the layout wired a listener to it.
    void SetUp(std::shared_ptr<platform::Sprite> avatar, const std::string& desc,
               int progressCurrent, int progressTotal, UIEvent<>* mission);
    /// The go control: runs the mission held.
    void OnMission();
    void BindControls(const ControlLookup& control) override;

  private:
    UIEvent<>* onMission_ = nullptr;
};

}  // namespace hoopfall
