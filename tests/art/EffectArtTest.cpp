// The stage effects made at start: the trails' pictures, the gravity wind and the best-score burst.

#include <gtest/gtest.h>

#include "art/EffectArt.h"
#include "app/GameApp.h"
#include "app/GameScene.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/Sprite.h"
#include "platform/SpriteLibrary.h"
#include "platform/Texture.h"
#include "player/PlayerController.h"
#include "stage/StageManager.h"

using namespace hoopfall;
using namespace hoopfall::platform;

TEST(EffectArt, PicturesAreDrawnNotBlank) {
    SpriteLibrary library;
    EffectArt::Draw(library);
    for (const char* name : {"SmokePuff", "FireSpark", "WindStreak", "Confetti"}) {
        const auto sprite = library.Get(name);
        ASSERT_NE(sprite, nullptr) << name;
        ASSERT_NE(sprite->texture, nullptr) << name;
        const Texture& t = *sprite->texture;
        // A pixel counts once the top byte of its value is above 50, so a faint haze alone does
        // not make a picture pass.
        int opaque = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) opaque += (t.GetPixel(x, y) >> 24) > 50u ? 1 : 0;
        // The two bounds catch an empty picture and a plain filled square. At 64 by 64 pixels the
        // count must be above 204 (4096 / 20, rounded down) and below 4096.
        EXPECT_GT(opaque, t.width() * t.height() / 20) << name << " is nearly empty";
        EXPECT_LT(opaque, t.width() * t.height()) << name << " fills its whole square";
    }
}

TEST(EffectArt, TheSceneWiresTheWindTheBurstAndTheTrails) {
    GameOptions options;
    options.headless = true;
    GameApp app(options);
    std::string error;
    // Start has to succeed before anything else is read, because the lines below dereference the
    // scene's stage and ball.
    ASSERT_TRUE(app.Start(error)) << error;
    StageManager& stage = *app.scene().stage;
    PlayerController& ball = *app.scene().ball;
    ASSERT_NE(stage.eGravityWind, nullptr);
    ASSERT_NE(stage.eHighScore, nullptr);
    EXPECT_EQ(ball.eSmoke->sprite()->name, "SmokePuff");
    EXPECT_EQ(ball.eFire->sprite()->name, "FireSpark");
    // A few frames run first, so an effect that started by itself would be caught by the two
    // checks below.
    for (int i = 0; i < 5; ++i) app.Step();
    // Nothing shows until the game asks for it.
    EXPECT_FALSE(stage.eGravityWind->isEmitting());
    EXPECT_EQ(stage.eHighScore->particleCount(), 0);

    stage.eHighScore->Play();
    app.Step();
    // More than 30 particles after a single frame means the effect comes out as a burst, not as a
    // slow stream.
    EXPECT_GT(stage.eHighScore->particleCount(), 30);

    stage.ReverseGravity();
    for (int i = 0; i < 30; ++i) app.Step();
    // Only the emitting state is checked at this point, 30 frames after the flip; particles are
    // counted 200 frames later.
    EXPECT_TRUE(stage.eGravityWind->isEmitting());
    // The wind blows on game time: it streams once the frozen moment of the flip is over.
    for (int i = 0; i < 200; ++i) app.Step();
    EXPECT_GT(stage.eGravityWind->particleCount(), 0);
}
