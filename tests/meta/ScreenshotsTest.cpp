#include <gtest/gtest.h>

#include "MetaTestGame.h"
#include "platform/Image.h"
#include "rewards/UISpin.h"

namespace hoopfall {
namespace {

using metatest::Game;

// With HOOPFALL_SCREENSHOT_DIR set, these runs save what the player sees on the screens of the
// shop and the rewards; without it they only check that each screen opened.
TEST(MetaScreens, PictureTheShopTheStarScreenTheUnlockScreenAndThePrizeBoard) {
    {
        Game g;
        g.data().Star = 140;
        g.Press("home.shop");
        g.Seconds(0.3f);
        g.Press("shop.item.2");
        g.Seconds(0.6f);
        EXPECT_TRUE(g.Open("shop"));
        g.Shot("shop");
        g.Press("shop.stars");
        g.Seconds(0.5f);
        EXPECT_TRUE(g.Open("starShop"));
        g.Shot("starshop");
    }
    {
        Game g;
        g.ui().ShowUnlockUI({25});
        g.Seconds(1.05f);
        EXPECT_TRUE(g.Open("unlock"));
        g.Shot("unlock");
    }
    {
        Game g;
        g.Press("home.play");
        g.Seconds(0.5f);
        g.stage().ShowLuckySpin();
        g.Until([&] { return g.State()["spin"]["spin"]["input"].get<bool>(); }, 200);
        g.Press("spin.spin");
        // The highlight slowing down near the end of the turn, caught as it lands on a slot.
        g.Seconds(3.2f);
        auto& spin = *static_cast<UISpin*>(g.ui().spinUI);
        g.Until([&] { return spin.select->color().a > 0.95f; }, 60);
        EXPECT_TRUE(spin.IsRoutineRunning("CoDoSpin"));
        EXPECT_TRUE(g.Open("spin"));
        g.Shot("spin");
    }
}

}  // namespace
}  // namespace hoopfall
