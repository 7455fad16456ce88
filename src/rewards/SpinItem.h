#pragma once

#include <memory>

#include "rewards/RewardCell.h"
#include "rewards/SpinItemData.h"

namespace hoopfall::platform {
class Text;
struct Sprite;
}  // namespace hoopfall::platform

namespace hoopfall {

/// One slot of the prize board: the prize's picture and caption.
class SpinItem : public RewardCell {
  public:
    platform::Text* txtItemName = nullptr;
    /// The prize dealt to the slot.
    SpinItemData Data;
    /// The picture's local y at rest, recorded once.
    float originY = 0.0f;
    bool isAvatarSetUp = false;

    /// Shows `data`: a star amount with the star picture, or a ball with its picture.
    void SetUp(const SpinItemData& data, std::shared_ptr<platform::Sprite> starSprite);
    /// Dims the picture and caption to 0.3 in 0.3 s (out of play).
    void FadeOut();
    /// Brings the picture and caption back to full in 0.3 s.
    void FadeIn();

    /// Records the picture's resting height.
    void Awake() override;

  private:
    void RecordOrigin();
    void FadeTo(float alpha);
};

}  // namespace hoopfall
