/*
 * Plays the ball shop, the mission, star and unlock screens through a whole test game. Each test
 * presses named buttons, lets time pass for animations and videos, then compares several views of
 * the same fact: the live data, the catalogue, the state reported for the screens and the saved
 * copy. Star amounts and progress are written straight into the live data, usually before the shop
 * opens. A ball's id serves as its place in the items, the catalogue and the progress list alike.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MetaTestGame.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UrlOpener.h"
#include "rewards/UIStarShop.h"
#include "ui/ShopBallItem.h"
#include "ui/UIMission.h"
#include "ui/UIThemeCustomize.h"
#include "ui/UIUnlock.h"

namespace hoopfall {
namespace {

using metatest::Game;
using ::testing::Contains;
using ::testing::Not;

/// Ball ids of the catalogue used here.
constexpr int kStarBall100 = 3;  // 100 stars
constexpr int kVideoBall3 = 17;  // 3 videos
constexpr int kScoreBall = 12;   // a play milestone
constexpr int kDailyBall = 13;   // the daily bonus's third day
constexpr int kSpinBall = 8;     // the prize board

struct Shop : Game {
    using Game::Game;
    // The 0.3 s lets the opening animation pass before a test presses an item.
    void OpenFromHome() {
        Press("home.shop");
        Seconds(0.3f);
    }
    UIThemeCustomize& shop() { return *app.scene().shop; }
    // Ids double as indexes here and in the reported items, so this holds only while the grid
    // keeps the order of the catalogue.
    ShopBallItem& item(int id) { return *shop().ballItems[static_cast<size_t>(id)]; }
    // Returns a copy of the state at the time of the call. After a press it has to be called again
    // to see the change.
    nlohmann::ordered_json ItemState(int id) {
        return State()["shop"]["items"][static_cast<size_t>(id)];
    }
};

TEST(BallShop, BuyingWithExactlyThePriceSpendsItAllSelectsAndPops) {
    Shop g;
    // Exactly the price of 100: a check that demanded more stars than the price would refuse this
    // purchase.
    g.data().Star = 100;
    g.OpenFromHome();
    g.Press("shop.item.3");
    EXPECT_EQ(g.data().Star, 0);
    EXPECT_THAT(g.data().BallIDs, Contains(kStarBall100));
    EXPECT_EQ(g.data().BallID, kStarBall100);
    EXPECT_TRUE(g.catalogue(kStarBall100).IsUnlocked());
    EXPECT_EQ(g.ItemState(kStarBall100)["caption"], "USING");
    EXPECT_EQ(g.ItemState(0)["caption"], "USE");
    EXPECT_EQ(g.Saved()["Star"], 0);
    EXPECT_EQ(g.Saved()["BallID"], kStarBall100);
    // Buying stores the full price as the ball's progress, so the saved 100 equals the total
    // needed.
    EXPECT_EQ(g.Saved()["BUCProgress"][kStarBall100], 100);

    // The balance counts down from 100 to 0 in 0.4 s while the picture swells and settles.
    const int early = std::stoi(g.State()["shop"]["stars"].get<std::string>());
    EXPECT_GT(early, 50);
    g.Seconds(0.15f);
    // The picture is still swollen at this point; 0.6 s later it must be back at exactly 1.
    EXPECT_GT(g.item(kStarBall100).avatar->transform().localScale().x, 1.1f);
    g.Seconds(0.6f);
    EXPECT_EQ(g.State()["shop"]["stars"], "0");
    EXPECT_FLOAT_EQ(g.item(kStarBall100).avatar->transform().localScale().x, 1.0f);
    EXPECT_EQ(g.State()["shop"]["frame"]["item"], kStarBall100);
    EXPECT_EQ(g.ball().avatar->sprite(), g.catalogue(kStarBall100).AvatarSprite);
}

TEST(BallShop, OneStarTooFewOpensTheStarScreenAndClosingItReturnsToTheShop) {
    Shop g;
    g.data().Star = 99;
    g.OpenFromHome();
    // Kept to compare after the refused purchase: an unchanged text proves that nothing was saved
    // on the way.
    const auto savedBefore = g.State()["prefs"]["GameData"];
    g.Press("shop.item.3");
    EXPECT_TRUE(g.Open("starShop"));
    EXPECT_EQ(g.Current(), "StarShop");
    EXPECT_EQ(g.data().Star, 99);
    EXPECT_EQ(static_cast<UIStarShop*>(g.ui().starShopUI)->txtStar->text(), "99");
    EXPECT_THAT(g.data().BallIDs, Not(Contains(kStarBall100)));
    EXPECT_EQ(g.ItemState(kStarBall100)["caption"], "100");
    EXPECT_EQ(g.State()["prefs"]["GameData"], savedBefore);
    g.Seconds(0.3f);
    g.Press("starshop.close");
    g.Seconds(0.3f);
    EXPECT_FALSE(g.Open("starShop"));
    EXPECT_EQ(g.Current(), "Shop");
}

TEST(BallShop, TwoStarVideosGrantFiftyAndSaveAfterEach) {
    Shop g;
    g.OpenFromHome();
    g.Press("shop.stars");
    g.Seconds(0.5f);
    auto* starShop = static_cast<UIStarShop*>(g.ui().starShopUI);
    for (int video = 1; video <= 2; ++video) {
        g.Press("starshop.video");
        // The length of a video is not fixed here, so the test waits for the stars to arrive, up
        // to a limit. The totals are 25 after the first video and 50 after the second.
        g.Until([&] { return g.data().Star == 25 * video; }, 400);
        EXPECT_EQ(g.data().Star, 25 * video);
        // Checked inside the loop, so saving once after the last video would not pass.
        EXPECT_EQ(g.Saved()["Star"], 25 * video);
        g.Seconds(0.6f);  // the counter has counted and the next video has loaded
    }
    EXPECT_TRUE(starShop->gameObject().activeSelf());
    EXPECT_EQ(g.State()["shop"]["stars"], "50");
}

TEST(BallShop, AVideoBallMovesOneStepPerPaidVideoAndUnlocksAtItsTotal) {
    struct Case {
        int before;
        std::string caption;
        bool unlocked;
    };
    // The first case goes from 0 to 1 of 3 and stays locked. The second goes from 2 to 3 of 3,
    // which unlocks the ball and also selects it.
    for (const Case& c : {Case{0, "1/3", false}, Case{2, "USING", true}}) {
        SCOPED_TRACE(c.before);
        Shop g;
        // Progress is held both in the catalogue and in the player's data. The game is already
        // running, so both are set by hand to keep them in agreement.
        g.catalogue(kVideoBall3).UCCurrent = c.before;
        g.data().BUCProgress[kVideoBall3] = c.before;
        g.OpenFromHome();
        EXPECT_EQ(g.ItemState(kVideoBall3)["picture"], "unknown");
        g.Press("shop.item.17");
        g.Until([&] { return g.catalogue(kVideoBall3).UCCurrent == c.before + 1; }, 400);
        EXPECT_EQ(g.ItemState(kVideoBall3)["caption"], c.caption);
        EXPECT_EQ(g.catalogue(kVideoBall3).IsUnlocked(), c.unlocked);
        EXPECT_EQ(g.Saved()["BUCProgress"][kVideoBall3], c.before + 1);
        EXPECT_EQ(g.data().BallID, c.unlocked ? kVideoBall3 : 0);
        // Balls won by video are not entered among the owned ones.
        EXPECT_THAT(g.data().BallIDs, Not(Contains(kVideoBall3)));
    }
}

TEST(BallShop, AVideoThatDoesNotPayOutLeavesTheBallAsItWas) {
    // Starts the game with videos that close without paying out.
    Shop g(metatest::WithPrefs({}, "close"));
    g.OpenFromHome();
    g.Press("shop.item.17");
    // There is no change to wait for, so a fixed time passes, in which a wrong reward would have
    // shown.
    g.Seconds(3.0f);
    EXPECT_EQ(g.catalogue(kVideoBall3).UCCurrent, 0);
    EXPECT_EQ(g.ItemState(kVideoBall3)["caption"], "0/3");
}

TEST(BallShop, ItemsShowTheirUnlockCondition) {
    Shop g;
    g.OpenFromHome();
    struct Case {
        int id;
        const char* caption;
        const char* mark;
        const char* picture;
    };
    // The caption depends on the way to unlock: the price for stars, videos seen out of the total,
    // or MISSION for the rest. Mission balls show their real picture while locked; star and video
    // balls do not.
    for (const Case& c :
         {Case{0, "USING", "", "ball"}, Case{1, "50", "star", "unknown"},
          Case{14, "0/2", "video", "unknown"}, Case{kScoreBall, "MISSION", "mission", "ball"},
          Case{kDailyBall, "MISSION", "mission", "ball"},
          Case{kSpinBall, "MISSION", "mission", "ball"}}) {
        const auto item = g.ItemState(c.id);
        EXPECT_EQ(item["caption"], c.caption) << c.id;
        EXPECT_EQ(item["mark"], c.mark) << c.id;
        EXPECT_EQ(item["picture"], c.picture) << c.id;
    }
    // A locked ball shows its own silhouette: not its look, and not another ball's picture.
    const auto picture = [&](int id) { return g.item(id).avatar->sprite(); };
    EXPECT_NE(picture(1), picture(2));
    EXPECT_NE(picture(1), picture(14));
    EXPECT_NE(picture(1), g.catalogue(1).AvatarSprite);
    // The silhouette is as wide as the ball's real picture.
    EXPECT_EQ(picture(1)->width, g.catalogue(1).AvatarSprite->width);
}

TEST(BallShop, SocialMissionBallsAreGivenWhenTheirPageIsAskedFor) {
    const std::vector<std::pair<int, std::string>> missions = {
        {27, "instagram"}, {28, "twitter"}, {29, "youtube"}, {30, "facebook"}};
    for (const auto& [id, page] : missions) {
        SCOPED_TRACE(id);
        Shop g;
        // The cast is unchecked and relies on the test game having installed a recorder as the
        // current opener, so it comes after the game is made.
        auto& recorder = static_cast<platform::RecordingUrlOpener&>(platform::UrlOpener::Current());
        // Exactly one opened page is expected in each pass, so nothing recorded earlier may
        // remain.
        recorder.Clear();
        g.OpenFromHome();
        g.Press("shop.item." + std::to_string(id));
        g.Seconds(0.3f);
        ASSERT_TRUE(g.Open("mission"));
        ASSERT_TRUE(g.app.scene().missionUI->btnGo->activeSelf());
        // The ball is given at this press, before any time passes: asking for the page is enough,
        // and no visit is confirmed.
        g.Press("mission.go");
        EXPECT_THAT(g.data().BallIDs, Contains(id));
        EXPECT_TRUE(g.catalogue(id).IsUnlocked());
        EXPECT_EQ(g.data().BallID, id);
        EXPECT_EQ(g.Saved()["BallID"], id);
        ASSERT_EQ(recorder.opened().size(), 1u);
        // Only the name of the page is looked for, so the rest of the address may change.
        EXPECT_NE(recorder.opened().front().find(page), std::string::npos);
        // The mission screen stays; the item now reads as the ball in use.
        EXPECT_TRUE(g.Open("mission"));
        EXPECT_EQ(g.ItemState(id)["caption"], "USING");
    }
}

TEST(BallShop, ThePlayMissionStartsARunAndTheOtherMissionsOnlyInform) {
    {
        Shop g;
        g.OpenFromHome();
        g.Press("shop.item." + std::to_string(kScoreBall));
        g.Seconds(0.3f);
        // This mission can be started from its screen, so it has the button; the two below are won
        // elsewhere and have none.
        ASSERT_TRUE(g.app.scene().missionUI->btnGo->activeSelf());
        g.Press("mission.go");
        g.Seconds(0.5f);
        // Starting the run must close both the mission screen and the shop beneath it.
        EXPECT_EQ(g.Current(), "InGame");
        EXPECT_FALSE(g.Open("shop"));
        EXPECT_FALSE(g.Open("mission"));
        EXPECT_EQ(g.ball().State, PlayerState::Active);
    }
    for (int id : {kDailyBall, kSpinBall}) {
        Shop g;
        g.OpenFromHome();
        g.Press("shop.item." + std::to_string(id));
        g.Seconds(0.3f);
        EXPECT_TRUE(g.Open("mission")) << id;
        EXPECT_FALSE(g.app.scene().missionUI->btnGo->activeSelf()) << id;
    }
}

TEST(BallShop, FromHomeTheBallShrinksAwayAndBackReturnsHome) {
    Shop g;
    const float homeScale = g.ball().transform().localScale().x;
    // The later checks compare with this size, so it has to be the full one at the start.
    ASSERT_NEAR(homeScale, g.ball().maxScale, 1e-3f);
    g.OpenFromHome();
    EXPECT_NEAR(g.ball().transform().localScale().x, 0.0f, 1e-3f);
    g.Press("shop.back");
    g.Seconds(0.4f);
    EXPECT_FALSE(g.Open("shop"));
    EXPECT_TRUE(g.Open("home"));
    EXPECT_NEAR(g.ball().transform().localScale().x, homeScale, 1e-3f);
}

TEST(BallShop, FromPauseTheBallKeepsItsSizeAndTheFrameWaitsForTheGameToRun) {
    Shop g;
    g.Press("home.play");
    g.Seconds(0.5f);
    g.Press("game.pause");
    g.Seconds(0.3f);
    // Taken while paused, before the shop opens. Coming from here, the ball must not shrink as it
    // does from home.
    const float scale = g.ball().transform().localScale().x;
    g.Press("pause.shop");
    g.Seconds(0.3f);
    ASSERT_TRUE(g.Open("shop"));
    // Opening the shop must leave game time stopped, and the waits below depend on that.
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(g.ball().transform().localScale().x, scale);
    EXPECT_TRUE(g.Open("background"));

    // Ball 1 costs 50, so 60 stars pay for it.
    g.data().Star = 60;
    g.Press("shop.item.1");
    // The first halves do not need game time and finish within this second: the frame has faded to
    // 0, shrunk to 0.5 and moved to item 1, and the picture has swollen to 1.2. The second halves
    // would bring them back.
    g.Seconds(1.0f);
    // The halves of the frame move and of the pop that run on game time wait for it.
    auto frame = g.State()["shop"]["frame"];
    EXPECT_EQ(frame["item"], 1);
    EXPECT_FLOAT_EQ(frame["alpha"].get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(frame["scale"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(g.item(1).avatar->transform().localScale().x, 1.2f);

    g.Press("shop.back");
    g.Seconds(0.3f);
    EXPECT_FALSE(g.Open("shop"));
    // Back leads to the screen the shop was opened from, here the pause screen and not home.
    EXPECT_TRUE(g.Open("pause"));
    EXPECT_EQ(g.Current(), "Pause");
}

TEST(BallShop, TappingTheBallInUseDoesNothing) {
    Shop g;
    g.OpenFromHome();
    g.Seconds(0.5f);
    const auto saved = g.State()["prefs"]["GameData"];
    g.app.scene().data->Data.Star = 7;  // would show in a save
    g.Press("shop.item.0");
    g.Frames(2);
    EXPECT_EQ(g.State()["prefs"]["GameData"], saved);
    // Still fully visible, so the tap did not start another move of the frame.
    EXPECT_FLOAT_EQ(g.State()["shop"]["frame"]["alpha"].get<float>(), 1.0f);
}

TEST(BallShop, ADragScrollsTheGridWithoutChoosingABall) {
    Shop g;
    // With stars in hand, a purchase taken from the drag by mistake would lower the balance.
    g.data().Star = 500;
    g.OpenFromHome();
    const platform::Rect rect = g.item(4).GetComponent<platform::RectTransform>()->screenRect();
    const platform::Vector2 from = rect.center();
    using Kind = platform::PointerEvent::Kind;
    platform::Input::PushPointer({Kind::Down, 0, from});
    g.Frames(1);
    // One move per frame, 60 units each, so the grid sees a gradual drag of 360 units and not a
    // single jump. The release below happens at the point of the last move.
    for (int step = 1; step <= 6; ++step) {
        platform::Input::PushPointer(
            {Kind::Move, 0, {from.x, from.y - 60.0f * static_cast<float>(step)}});
        g.Frames(1);
    }
    platform::Input::PushPointer({Kind::Up, 0, {from.x, from.y - 360.0f}});
    g.Seconds(0.5f);
    EXPECT_EQ(g.data().BallID, 0);
    EXPECT_EQ(g.data().Star, 500);
    // Proves that the drag reached the grid; without this, input that was ignored would pass the
    // test too.
    EXPECT_LT(g.State()["shop"]["scroll"].get<float>(), 0.99f);
}

TEST(UnlockScreen, EquippingSelectsThePresentedBallOverTheShopsChoice) {
    Shop g;
    // Enough for ball 1 at 50 stars, so the shop's choice is 1 before the unlock screen offers
    // another ball.
    g.data().Star = 60;
    g.OpenFromHome();
    g.Press("shop.item.1");
    g.Press("shop.back");
    ASSERT_EQ(g.data().BallID, 1);
    g.ui().ShowUnlockUI({kScoreBall});
    // Time for the unlock screen to finish presenting the ball before its button is pressed.
    g.Seconds(1.2f);
    ASSERT_TRUE(g.Open("unlock"));
    EXPECT_EQ(g.ui().unlockUI->imgAvatar->sprite(), g.catalogue(kScoreBall).AvatarSprite);
    g.Press("unlock.equip");
    // The press replaces the shop's choice, 1, with the presented ball, 12, in the live data, in
    // the save and on the ball itself.
    EXPECT_EQ(g.data().BallID, kScoreBall);
    EXPECT_EQ(g.Saved()["BallID"], kScoreBall);
    EXPECT_EQ(g.ball().avatar->sprite(), g.catalogue(kScoreBall).AvatarSprite);
    g.Seconds(0.4f);
    EXPECT_FALSE(g.Open("unlock"));
}

}  // namespace
}  // namespace hoopfall
