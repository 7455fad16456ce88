/*
 * Sets a reward cell's badge and caption; the badge is switched first, so a cell without a caption
 * still marks a ball.
 */
#include "rewards/RewardCell.h"

#include "platform/GameObject.h"
#include "platform/Text.h"

namespace hoopfall {

void RewardCell::ShowAmount(platform::Text* caption, const std::string& amount, bool isBall,
                            bool hideEmptyCaption) {
    if (ballBadge) ballBadge->SetActive(isBall);
    if (!caption) return;
    caption->SetText(amount);
    if (hideEmptyCaption) caption->gameObject().SetActive(!amount.empty());
}

}  // namespace hoopfall
