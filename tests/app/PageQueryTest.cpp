#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ScreensTestGame.h"
#include "app/PageQuery.h"

using hoopfall::PageQuery;
using hoopfall::screenstest::Game;

// The browser page finds the home screen's controls where the game draws them, and gets null for
// what is not on the screen.
TEST(PageQuery, AnswersTheStateAndWhereShownControlsAre) {
    Game g;
    g.Frames(30);
    const nlohmann::json state = nlohmann::json::parse(PageQuery::Answer(g.app, "state"));
    EXPECT_EQ(state["screens"]["CurrentScreenID"], "Home");

    const nlohmann::json play =
        nlohmann::json::parse(PageQuery::Answer(g.app, "control home.play"));
    ASSERT_TRUE(play.is_object());
    const float w = static_cast<float>(state["screenPixels"][0]);
    const float h = static_cast<float>(state["screenPixels"][1]);
    EXPECT_GT(play["width"].get<float>(), 0.0f);
    EXPECT_GE(play["x"].get<float>(), 0.0f);
    EXPECT_LE(play["x"].get<float>() + play["width"].get<float>(), w);
    EXPECT_GT(play["y"].get<float>(), h * 0.5f) << "the play button sits below the middle";

    for (const char* question : {"control shop.back", "control no.such", "score", ""})
        EXPECT_EQ(PageQuery::Answer(g.app, question), "null") << question;
}
