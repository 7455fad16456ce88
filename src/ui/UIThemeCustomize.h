#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Vector2.h"

#include "ui/UIShopScreen.h"

namespace hoopfall::platform {
class Image;
class ObjectTemplate;
class ScrollRect;
class Text;
}  // namespace hoopfall::platform

namespace hoopfall {

class ShopBallItem;
class UIMission;
class UISimpleButton;

/// The ball shop: every ball of the catalogue in a scrolling grid. A tap selects an unlocked
/// ball, buys a star ball, plays a video towards a video ball, or opens the mission screen for
/// balls won elsewhere. It also runs the social missions and the play mission.
class UIThemeCustomize : public UIShopScreen {
  public:
    UISimpleButton* btnBack = nullptr;
    /// The selection frame behind the item of the ball in use.
    platform::Image* imgSelect = nullptr;
    /// One item per catalogue entry, in catalogue order.
    std::vector<ShopBallItem*> ballItems;
    UIMission* missionUI = nullptr;
    /// The star balance shown in the shop.
    platform::Text* txtStar = nullptr;
    /// For social mission 0 to 3, the id of the ball it gives.
    std::vector<int> socialBallID;
    /// The scrolling list that holds the items.
    platform::ScrollRect* grid = nullptr;
    /// The recipe of one grid item, built once per ball of the catalogue into the grid's list.
    std::shared_ptr<platform::ObjectTemplate> itemTemplate;
    /// Items per row of the grid.
    int gridColumns = 3;
    /// From one item's centre to the next one's, across and down.
    platform::Vector2 itemStep{220.0f, 256.0f};
    /// The margin above the first row and below the last.
    float gridTop = 20.0f;

    /// The item of the ball in use.
    ShopBallItem* currentShopBall() const { return currentShopBall_; }

    /// Opened from the home screen the player ball shrinks away; the grid is set up anew.
    void Show() override;
    void BindControls(const ControlLookup& control) override;
    /// Writes the star balance.
    void UpdateStar();
    /// The reaction to a tap on `item`.
    void OnBallSelect(ShopBallItem& item);
    /// The back button runs `action`, then closes the shop.
    void AddButtonBackEvent(std::function<void()> action) override;
    /// Counts the shop's star number down by `loss` to the balance in 0.4 s of real time.
    void ShowStarsLoss(int loss);
    /// Starts social mission `id` (0 Instagram, 1 Twitter, 2 YouTube, 3 Facebook); its ball is
    /// given as soon as the page is asked for.
    void OnMissionSocial(int id);
    /// Starts a run from the shop.
    void OnMissionPlay();
    /// Makes `item`'s ball the one in use, moves the frame to it and saves.
    void SelectBall(ShopBallItem& item);
    /// One paid video towards `item`'s ball.
    void OnVideoRewarded(ShopBallItem& item);
    /// Scrolls the grid so that item `index` is in view (for scripted presses).
    void RevealItem(int index);

  private:
    /// Fills the grid with an item per ball, each wired to its ball's operations.
    void BuildGrid();
    void OnSocialMissionComplete(int id);
    void MoveFrameTo(ShopBallItem& item);

    ShopBallItem* currentShopBall_ = nullptr;
};

}  // namespace hoopfall
