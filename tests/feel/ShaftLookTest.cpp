// What the shaft shows: themes by depth, red glow on what kills, block colours on what is safe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "pieces/BgBlock.h"
#include "pieces/PieceLook.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "stage/StageTestGame.h"
#include "stage/ThemeBlender.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using hoopfall::testing::StageTestGame;

namespace {

// Sum of the red, green and blue differences; alpha is ignored. For example (1, 0.5, 0) and (0.5,
// 0.5, 0.25) are 0.75 apart.
float Distance(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

}  // namespace

TEST(ShaftLook, EachDifficultyHasItsThemeAndTheThemesBlend) {
    struct Case {
        int levelsPassed;
        float theme;
    };
    // The cases sit on both sides of each border: 10 is the last level of theme 0 and 11 the first
    // of theme 1, then 30 and 31 likewise. 200 shows that the deepest theme holds from there on.
    for (const Case c : {Case{0, 0}, {10, 0}, {11, 1}, {30, 1}, {31, 2}, {200, 2}})
        EXPECT_EQ(ThemeBlender::TargetOf(c.levelsPassed), c.theme) << c.levelsPassed;
    for (int i = 0; i < ThemeBlender::kThemes; ++i) {
        EXPECT_LT(Distance(ThemeBlender::Blend(static_cast<float>(i)).block,
                           ThemeBlender::Theme(i).block),
                  1e-5f);
        // Starting at i + 1 compares each pair once and never a theme with itself.
        for (int j = i + 1; j < ThemeBlender::kThemes; ++j)
            EXPECT_GT(Distance(ThemeBlender::Theme(i).backdrop, ThemeBlender::Theme(j).backdrop),
                      0.15f)
                << "themes " << i << " and " << j << " are told apart at a glance";
    }
    // Halfway between two themes a channel is their mean: 0.2 and 0.6 would give 0.4.
    const ShaftTheme half = ThemeBlender::Blend(0.5f);
    EXPECT_NEAR(half.block.r,
                (ThemeBlender::Theme(0).block.r + ThemeBlender::Theme(1).block.r) * 0.5f, 1e-5f);
}

TEST(ShaftLook, TheLookMovesToTheDeeperThemeGraduallyAndStartsOverWithARun) {
    StageTestGame game;
    game.Frames(2);
    game.Play();
    ThemeBlender& themes = *game.stage().GetComponent<ThemeBlender>();
    EXPECT_EQ(themes.position(), 0.0f);
    // Setting the depth directly moves the target to theme 2 without playing 31 levels.
    game.stage().LevelsPassed = 31;
    float last = themes.position();
    // At no more than 0.02 a frame, the way from 0 to 2 takes at least 100 frames; 600 leave ample
    // time to arrive.
    for (int f = 0; f < 60 * 10; ++f) {
        game.Frames(1);
        EXPECT_LE(themes.position() - last, 0.02f) << "no jump at frame " << f;
        last = themes.position();
    }
    // An exact comparison: the blend must land on its target, not creep towards it.
    EXPECT_EQ(themes.position(), 2.0f);
    EXPECT_LT(Distance(ThemeBlender::Current().block, ThemeBlender::Theme(2).block), 1e-5f);
    // Safe blocks on the stage wear the theme's colour.
    int tinted = 0;
    for (TrapGroup* t : game.stage().listTraps)
        for (SpriteRenderer* r : t->GetComponent<PieceLook>()->safe()) {
            EXPECT_LT(Distance(r->color(), ThemeBlender::Theme(2).block), 1e-5f);
            // Counted because the colour check above would pass unnoticed if no segment had a safe
            // block.
            ++tinted;
        }
    EXPECT_GT(tinted, 0);
    // Shapes that come in once the look has settled are styled too.
    game.stage().SpawnBgBlock({0.0f, -4.0f, 0.0f});
    game.Frames(1);
    const BgBlock* newest = game.stage().listBgBlocks.back();
    EXPECT_LT(Distance(newest->avatar->color(), ThemeBlender::Theme(2).shapes), 1e-5f);
    bool deepShape = false;
    // Shape sprites are numbered theme by theme, kShapes to each, so theme 2 starts at 2 *
    // kShapes. With four shapes a theme, its names would run from BgBlock8 to BgBlock11. Any one
    // of them will do.
    for (int i = 0; i < ThemeBlender::kShapes; ++i)
        deepShape |=
            newest->avatar->sprite() ==
            SpriteLibrary::Global().Get("BgBlock" + std::to_string(2 * ThemeBlender::kShapes + i));
    EXPECT_TRUE(deepShape) << "a new shape is drawn in the deep theme's set";
    game.stage().LevelsPassed = 0;
    // Going back up is the exception to the gradual change: one frame must be enough to return to
    // 0.
    game.Frames(1);
    EXPECT_EQ(themes.position(), 0.0f) << "a new run starts at the top of the shaft";
}

TEST(ShaftLook, EverythingDeadlyGlowsRedInOnePulse) {
    // Compares the glow a quarter and three quarters of the way through one pulse, where it should
    // be strong and weak. At a rate of 2 those times would be 0.125 s and 0.375 s.
    EXPECT_GT(PieceLook::GlowAlpha(0.0f + 0.25f / PieceLook::kPulseRate),
              PieceLook::GlowAlpha(0.75f / PieceLook::kPulseRate) + 0.5f);
    // Segments with trap blocks, pendulums on chains and laser bars.
    StageTestGame game({.sets = {{"StageManager.VideoTrapIndexes", "[12,59,58,65,64]"}}});
    game.Frames(2);
    game.Play();
    game.Seconds(0.5f);
    int deadly = 0;
    for (TrapGroup* t : game.stage().listTraps) {
        PieceLook& look = *t->GetComponent<PieceLook>();
        for (SpriteRenderer* piece : look.deadly()) {
            ++deadly;
            // The glow is a child object found by its name; it stays null if the piece has none,
            // and the assertion below then stops the test.
            SpriteRenderer* glow = nullptr;
            for (int i = 0; i < piece->transform().childCount(); ++i)
                if (piece->transform().GetChild(i).gameObject().name() == "DangerGlow")
                    glow =
                        piece->transform().GetChild(i).gameObject().GetComponent<SpriteRenderer>();
            ASSERT_NE(glow, nullptr) << piece->gameObject().name();
            // Hidden pieces must have a glow too, so they are skipped only after that check;
            // colour and sorting order are judged on pieces that show.
            if (!piece->enabled() || !piece->gameObject().activeInHierarchy()) continue;
            EXPECT_GT(glow->color().r, 0.9f);
            EXPECT_LT(glow->color().g, 0.3f);
            EXPECT_LT(glow->sortingOrder(), piece->sortingOrder()) << "the glow sits behind";
        }
        // No piece may be in both lists, or it would be marked as safe and deadly at once.
        for (SpriteRenderer* safe : look.safe())
            EXPECT_EQ(std::find(look.deadly().begin(), look.deadly().end(), safe),
                      look.deadly().end());
        for (SpriteRenderer* piece : look.deadly())
            EXPECT_EQ(piece->gameObject().name().find("chain"), std::string::npos)
                << "a chain does not kill, so it does not glow";
    }
    // Guards against a stage with hardly any deadly pieces, on which the loops above would prove
    // nothing.
    EXPECT_GT(deadly, 5);
}
