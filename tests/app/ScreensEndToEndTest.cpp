#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ScreensTestGame.h"
#include "platform/Renderer.h"
#include "stage/GlobalManager.h"
#include "ui/RevivalOptionUI.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using hoopfall::screenstest::Game;
using nlohmann::ordered_json;

namespace {

/// With HOOPFALL_SCREENSHOT_DIR set, saves what the player sees now as NAME.png there.
void Shot(const std::string& name) {
    const char* dir = std::getenv("HOOPFALL_SCREENSHOT_DIR");
    if (!dir || !Renderer::Instance()) return;
    Renderer::Instance()->DrawFrame();
    EXPECT_TRUE(Renderer::Instance()->SaveScreenshot(std::string(dir) + "/" + name + ".png"));
}

bool Has(const ordered_json& list, const char* name) {
    for (const auto& item : list)
        if (item == name) return true;
    return false;
}

}  // namespace

// Segments with hoops and hazards are content of their own; where this run needs a pass or a
// death it calls the stage and the ball the way their contacts do (GainScore, Die).
TEST(ScreensEndToEnd, TutorialThenTwoRunsWithAVideoReviveASkipAndAReplay) {
    Game g(false);

    // First launch: no home screen, straight into the tutorial run; the ball waits for a tap.
    g.Until([&] { return g.Open("game"); });
    ordered_json s = g.app.Snapshot();
    EXPECT_EQ(s["screens"]["CurrentScreenID"], "InGame");
    EXPECT_EQ(s["player"]["State"], "Active");
    EXPECT_EQ(s["hud"]["score"], "0");
    for (int i = 0; i < 3; ++i) {
        g.app.TapPlayArea();
        g.Frames(20);
    }
    EXPECT_EQ(g.ball().hopCount, 3);
    Shot("hud");
    for (int i = 0; i < 3; ++i) g.stage().GainScore(0, false);
    s = g.app.Snapshot();
    EXPECT_EQ(s["flags"]["IsTutDone"], true);
    EXPECT_EQ(s["prefs"]["TutDone"], 1);
    EXPECT_EQ(s["hud"]["score"], "3");

    // The first death after the tutorial ends the run: no hoop since, so no revive.
    g.ball().Die(nullptr);
    g.Until([&] { return g.Open("gameOver"); });
    s = g.app.Snapshot();
    EXPECT_EQ(s["screens"]["CurrentScreenID"], "GameOver");
    EXPECT_FALSE(Has(s["screens"]["open"], "game"));
    EXPECT_EQ(s["data"]["BestScore"], 3);
    EXPECT_EQ(s["stats"]["TotalScore"], 3);

    // Home, and a new run from its play button.
    g.Press("gameover.home");
    g.Frames(30);
    s = g.app.Snapshot();
    EXPECT_EQ(s["screens"]["CurrentScreenID"], "Home");
    EXPECT_EQ(s["screens"]["open"], ordered_json::array({"home"}));
    Shot("home");
    g.Press("home.play");
    g.Frames(10);
    s = g.app.Snapshot();
    EXPECT_EQ(s["screens"]["CurrentScreenID"], "InGame");
    EXPECT_EQ(s["player"]["State"], "Active");
    EXPECT_EQ(s["hud"]["score"], "0");

    // A swish through the first hoop, then a death: the revive offer.
    g.stage().GainScore(1, false);
    g.ball().canBeRevived = true;  // what the ball's pass sets after the first hoop
    g.ball().Die(nullptr);
    g.Until([&] { return g.Open("revival"); });
    g.Frames(60);
    Shot("revival");
    s = g.app.Snapshot();
    EXPECT_TRUE(Has(s["screens"]["open"], "background"));
    EXPECT_EQ(s["hud"]["score"], "2");

    // The video pays: the offer closes, the overlay waits for a tap, play goes on.
    g.Press("revival.video");
    g.Until([&] { return g.Open("reviveWait"); });
    EXPECT_FALSE(g.Open("revival"));
    g.Press("revivewait.tap");
    s = g.app.Snapshot();
    EXPECT_EQ(s["player"]["State"], "Active");
    EXPECT_EQ(s["player"]["RevivedTimes"], 1);
    EXPECT_EQ(s["stage"]["Score"], 2);
    EXPECT_FALSE(Has(s["screens"]["open"], "reviveWait"));

    // A second death close to the best: the last-chance offer, skipped.
    g.stage().GainScore(0, false);
    g.ball().canBeRevived = true;
    g.ball().Die(nullptr);
    g.Until([&] { return g.Open("revival"); });
    EXPECT_TRUE(g.ui().revivalOptionUI->group1.front()->activeSelf());
    g.Until([&] { return g.ui().revivalOptionUI->btnSkip->activeSelf(); });
    g.Press("revival.skip");
    g.Until([&] { return g.Open("gameOver"); });
    g.Frames(20);
    Shot("gameover");
    s = g.app.Snapshot();
    EXPECT_EQ(s["screens"]["CurrentScreenID"], "GameOver");
    EXPECT_EQ(s["data"]["BestScore"], 3);
    EXPECT_EQ(s["stats"]["TotalScore"], 6);
    EXPECT_EQ(s["stage"]["FailedTimes"], 2);
    EXPECT_EQ(s["prefs"]["FailedTimes"], 2);
    EXPECT_NE(s["prefs"]["GameStats"].get<std::string>().find("\"TotalScore\":6"),
              std::string::npos);

    // Replay: the game-over screen goes, the HUD comes back and a fresh run starts.
    g.Press("gameover.replay");
    g.Frames(30);
    s = g.app.Snapshot();
    EXPECT_EQ(s["screens"]["CurrentScreenID"], "InGame");
    EXPECT_EQ(s["screens"]["open"], ordered_json::array({"game"}));
    EXPECT_EQ(s["player"]["State"], "Active");
    EXPECT_EQ(s["player"]["RevivedTimes"], 0);
    EXPECT_EQ(s["stage"]["Score"], 0);
    EXPECT_EQ(s["hud"]["score"], "0");
}
