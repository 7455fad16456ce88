#pragma once

#include <array>
#include <memory>

#include "platform/Component.h"
#include "ui/UIEvent.h"

namespace hoopfall::platform {
class Animator;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace hoopfall::platform

namespace hoopfall {

struct BallData;
class UIThemeCustomize;

/// One ball of the shop's grid: its picture (or a placeholder while its look is a surprise),
/// a caption and a mark for how it is unlocked, and the selected look for the ball in use.
class ShopBallItem : public platform::Component {
  public:
    platform::Text* txtLabel = nullptr;
    platform::Image* avatar = nullptr;
    /// Shown instead of the ball's picture while a star or video ball is locked.
    std::shared_ptr<platform::Sprite> unknownSprite;
    platform::GameObject* missionIcon = nullptr;
    platform::GameObject* starIcon = nullptr;
    platform::GameObject* videoIcon = nullptr;
    /// The item's background: stateSprites[0] normally, [1] for the ball in use.
    platform::Image* imgState = nullptr;
    std::array<std::shared_ptr<platform::Sprite>, 2> stateSprites;
    /// Spins the picture of the ball in use ("Spin").
    platform::Animator* animSpin = nullptr;
    /// What the mission screen's go control does for this ball; wired by the layout.
    UIEvent<> OnMission;
    /// The shop that owns the item.
    UIThemeCustomize* Shop = nullptr;

    /// The catalogue entry shown (it lives in the catalogue); nullptr before SetUp.
    BallData* Data() const { return data_; }

    /// Shows `data`: selected or not, unlocked or by its unlock condition.
    void SetUp(BallData& data);
    /// Shows its entry again.
    void Refresh();
    /// The item's control: hands the tap to the shop.
    void OnSelect();
    /// The unlock pop: the picture swells to 1.2 in 0.2 s of real time and settles back to 1 in
    /// 0.3 s of game time.
    void OnUnlocked();

  private:
    BallData* data_ = nullptr;
};

}  // namespace hoopfall
