#pragma once

#include <vector>

#include "ui/UIBaseScreen.h"

namespace hoopfall::platform {
class Image;
class Text;
}  // namespace hoopfall::platform

namespace hoopfall {

class UIBurst;

/// Presents a ball unlocked during a run, with the sentence that unlocked it, and lets the
/// player equip it. Closing it (zoomed) moves on to the next ball of the list.
class UIUnlock : public UIBaseScreen {
  public:
    platform::Image* imgAvatar = nullptr;
    platform::Text* txtContent = nullptr;
    /// Played when the screen opens.
    UIBurst* eStar = nullptr;
    /// The ball presented.
    int ID = -1;
    /// The ids still to present.
    std::vector<int> ListBalls;

    /// Presents the first id of ListBalls and removes it from the list.
    void SetUp();
    /// The base show, then the star burst.
    void Show() override;
    void BindControls(const ControlLookup& control) override;
    /// Selects the ball presented, saves and closes.
    void OnEquip();
};

}  // namespace hoopfall
