/*
 * Pins down, in simulated time, how Mover, Spinner, Zoomer and BlockZoomerX build and run their
 * tweens. Each test makes a scene, adds a piece and sets its fields before the first frame, since
 * the tween is built from them only once frames run. It then steps the clock forward with RunUntil
 * or Frames and reads transforms, sprite sizes or cachedTween. Expected times are sums of start
 * delay, loop delay and leg length, where a leg lasts 4 s unless the test sets a duration.
 */
#include <gtest/gtest.h>

#include "PieceTestScene.h"
#include "pieces/Block.h"
#include "pieces/BlockZoomerX.h"
#include "pieces/Mover.h"
#include "pieces/Spinner.h"
#include "pieces/Zoomer.h"
#include "platform/BoxCollider2D.h"
#include "platform/SpriteRenderer.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using hoopfall::testing::PieceTestScene;

namespace {

struct Sample {
    double time;
    float value;
};

/// Checks `read()` at each time, in order (the times must grow).
template <class Read>
void ExpectTimeline(PieceTestScene& scene, std::initializer_list<Sample> samples, Read read,
                    float tolerance = 0.02f) {
    // A miss does not stop the loop, so one run reports every sample of the curve that is off.
    for (const Sample& s : samples) {
        scene.RunUntil(s.time);
        EXPECT_NEAR(read(), s.value, tolerance) << "at t = " << s.time;
    }
}

}  // namespace

TEST(Tweeners, AMoverSequencePausesBeforeEveryForwardLegAndComesBack) {
    PieceTestScene scene;
    // startDelay 0.5, loopDelay 0.01: a loop is 0.5 + 0.01 + 4 + 0.01 + 4 = 8.52 s long.
    GameObject& o = scene.Object("Mover", {1.0f, 3.0f, 0.0f});
    auto& mover = o.AddComponent<Mover>();
    mover.moveDelta = {2.0f, 0.0f};
    mover.startDelay = 0.5f;
    // The forward leg runs from 0.51 to 4.51, so 2.51 is its middle; the way back runs from 4.52
    // to 8.52. The second loop then waits until 8.52 + 0.51 = 9.03, which puts its middle at
    // 11.03.
    ExpectTimeline(scene,
                   {{0.45, 1.0f},
                    {0.51, 1.0f},
                    {2.51, 2.0f},   // half way, eased InOutQuad
                    {4.515, 3.0f},  // at the far end, in the pause before the way back
                    {6.52, 2.0f},
                    {8.52, 1.0f},
                    {8.95, 1.0f},  // the start delay again, at the head of the second loop
                    {11.03, 2.0f}},
                   [&] { return o.transform().localPosition().x; });
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 3.0f);
}

TEST(Tweeners, WithoutLoopDelayAMoverIsOneRelativeYoyoWithNoStartDelay) {
    PieceTestScene scene;
    GameObject& o = scene.Object("Mover", {1.0f, 0.0f, 0.0f});
    auto& mover = o.AddComponent<Mover>();
    mover.moveDelta = {2.0f, -1.0f};
    mover.loopDelay = 0.0f;
    mover.startDelay = 1.0f;  // ignored by this branch
    // Legs follow each other without a gap: out by 4 s, home by 8 s, half way out again at 10 s.
    // Had the start delay counted, each of these samples would come 1 s late.
    ExpectTimeline(scene, {{2.0, 2.0f}, {4.0, 3.0f}, {6.0, 2.0f}, {8.0, 1.0f}, {10.0, 2.0f}},
                   [&] { return o.transform().localPosition().x; });
    // 12 s is the end of the third leg, an outward one, so y stands at its full delta of -1.
    scene.RunUntil(12.0);
    EXPECT_NEAR(o.transform().localPosition().y, -1.0f, 0.02f);
}

TEST(Tweeners, ASpinnerTurnsAtConstantSpeedTowardsPlusOrMinusItsAngle) {
    for (bool clockwise : {true, false}) {
        PieceTestScene scene;
        GameObject& o = scene.Object("Spinner");
        auto& spinner = o.AddComponent<Spinner>();
        spinner.isClockWise = clockwise;
        const float sign = clockwise ? -1.0f : 1.0f;
        // A turn of 360 degrees in 4 s is 90 degrees per second, after a pause of 0.01 s before
        // each leg. The angle is compared unwrapped: the far end reads 360 or -360, not 0, and
        // 6.02 is half way back.
        for (Sample s : {Sample{1.01, 90.0f}, Sample{2.01, 180.0f}, Sample{4.01, 360.0f},
                         Sample{6.02, 180.0f}}) {
            scene.RunUntil(s.time);
            EXPECT_NEAR(o.transform().localEulerAngles().z, sign * s.value, 0.5f)
                << clockwise << " t " << s.time;
        }
    }
}

// The first turn takes overrideStartDuration to reach spinAngle, 90. From then on the piece swings
// between 90 and overrideStartAngle, 30, with 0.01 s before each leg: 60 is passed at 1.01 + 0.5 =
// 1.51 and 30 is reached at 2.01.
TEST(Tweeners, ASpinnerWithAnOverrideStartTurnsOnceThenSwingsUncachedUntilThen) {
    PieceTestScene scene;
    GameObject& o = scene.Object("Spinner");
    auto& spinner = o.AddComponent<Spinner>();
    spinner.spinAngle = 90.0f;
    spinner.duration = 1.0f;
    spinner.overrideStart = true;
    spinner.overrideStartAngle = 30.0f;
    spinner.overrideStartDuration = 1.0f;
    scene.RunUntil(0.5);
    // The opening turn is not held in cachedTween, so Stop and Restart have nothing to work on
    // until the swing exists.
    EXPECT_FALSE(spinner.cachedTween.IsValid());
    spinner.Stop();  // acts on nothing yet
    ExpectTimeline(
        scene, {{1.0, 90.0f}, {1.51, 60.0f}, {2.01, 30.0f}, {3.02, 90.0f}, {4.03, 30.0f}},
        [&] { return o.transform().localEulerAngles().z; }, 1.0f);
    EXPECT_TRUE(spinner.cachedTween.IsActive());
}

TEST(Tweeners, StopLeavesAnEndlessMoverRunningAndRestartRewindsItWithItsDelay) {
    PieceTestScene scene;
    GameObject& o = scene.Object("Mover");
    auto& mover = o.AddComponent<Mover>();
    mover.moveDelta = {2.0f, 0.0f};
    mover.startDelay = 0.5f;
    // 0.5 + 0.01 + 2 s: the middle of the forward leg, where the speed is highest and ten more
    // frames show clear movement.
    scene.RunUntil(2.51);
    mover.Stop();
    const float stoppedAt = o.transform().localPosition().x;
    EXPECT_NEAR(stoppedAt, 1.0f, 0.02f);
    scene.Frames(10);
    EXPECT_GT(o.transform().localPosition().x, stoppedAt);

    mover.Restart();
    // Restart puts the object back at once, with no frame in between.
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 0.0f);
    const double restartedAt = Time::time();
    scene.RunUntil(restartedAt + 0.5);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 0.0f);  // the start delay runs again
    scene.RunUntil(restartedAt + 2.51);
    EXPECT_NEAR(o.transform().localPosition().x, 1.0f, 0.02f);
}

// With loopCount 1 the tween has an end, so Stop jumps to it: x goes straight to 2 after only 1 s
// of the 4 s leg. An endless tween has no such end, which is why Stop leaves that one running.
TEST(Tweeners, StopCompletesAFiniteTweenWhichRestartCanReplayAfterwards) {
    PieceTestScene scene;
    GameObject& o = scene.Object("Mover");
    auto& mover = o.AddComponent<Mover>();
    mover.moveDelta = {2.0f, 0.0f};
    mover.loopDelay = 0.0f;
    mover.loopCount = 1;
    mover.loopType = LoopType::Restart;
    scene.RunUntil(1.0);
    mover.Stop();
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 2.0f);
    scene.RunUntil(6.0);  // long after the end, the tween is kept for the next restart
    mover.Restart();
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 0.0f);
    // 2 s after the restart is half of the 4 s leg, with no delay in front because loopDelay is 0.
    scene.RunUntil(8.0);
    EXPECT_NEAR(o.transform().localPosition().x, 1.0f, 0.02f);
}

TEST(Tweeners, AZoomerOnABlockNeverMoves) {
    PieceTestScene scene;
    GameObject& o = scene.Object("Block");
    o.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // A Block on the zoomer's own object keeps the tween from being built at all, so the scale
    // stays as set, not even moved to scaleFrom.
    o.AddComponent<Block>();
    auto& zoomer = o.AddComponent<Zoomer>();
    zoomer.scaleFrom = {1.0f, 1.0f};
    zoomer.scaleTo = {2.0f, 2.0f};
    scene.RunUntil(5.0);
    EXPECT_EQ(o.transform().localScale(), (Vector3{0.5f, 0.5f, 1.0f}));
    EXPECT_FALSE(zoomer.cachedTween.IsValid());
}

TEST(Tweeners, AZoomerStartsFromScaleFromAfterOnePhysicsStep) {
    PieceTestScene scene;
    GameObject& o = scene.Object("Zoomer");
    o.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    auto& zoomer = o.AddComponent<Zoomer>();
    zoomer.scaleFrom = {1.0f, 1.0f};
    zoomer.scaleTo = {3.0f, 2.0f};
    scene.Frames(1);  // 0.01 s: no physics step yet
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 0.5f);
    // The second frame brings the clock to 0.02 s and with it the first physics step, when the
    // zoomer takes on scaleFrom in place of the object's own 0.5.
    scene.Frames(1);
    EXPECT_NEAR(o.transform().localScale().x, 1.0f, 1e-3f);
    // First physics step, loop delay, then one full leg. The way back adds another 0.01 + 4 s,
    // which gives the 8.04 below.
    scene.RunUntil(0.02 + 0.01 + 4.0);
    EXPECT_NEAR(o.transform().localScale().x, 3.0f, 0.01f);
    EXPECT_NEAR(o.transform().localScale().y, 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(o.transform().localScale().z, 1.0f);
    scene.RunUntil(8.04);
    EXPECT_NEAR(o.transform().localScale().x, 1.0f, 0.01f);
}

TEST(Tweeners, WithTimeStoppedAZoomerBuildsAfterAHundredthOfARealSecond) {
    PieceTestScene scene;
    Time::SetTimeScale(0.0f);
    GameObject& o = scene.Object("Zoomer");
    auto& zoomer = o.AddComponent<Zoomer>();
    zoomer.scaleFrom = {2.0f, 2.0f};
    zoomer.scaleTo = {3.0f, 3.0f};
    // Three frames are 0.03 s of real time while scaled time stands still, so no physics step can
    // be what starts the tween here.
    scene.Frames(3);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 2.0f);
    EXPECT_TRUE(zoomer.cachedTween.IsActive());
}

// The scale comes from the distance to cover divided by worldToScaleRatio, 1 here. The target case
// adds the target's width to the distance, 4 + 0.5 = 4.5; turned by 180 degrees the width is taken
// off, 3.5. Without a target the distance to reachPosX counts, unsigned: from 0 to -2 is 2.
TEST(Tweeners, AZoomerWorksOutTheScaleThatReachesItsTarget) {
    struct Case {
        const char* name;
        bool useTarget;
        float targetAngle;
        float reachPosX;
        float expectedScaleX;
    };
    // This piece: collider 1 wide per unit of scale, at x = 0. The target: 0.5 wide, at x = 4.
    for (const Case& c :
         {Case{"target", true, 0.0f, 0.0f, 4.5f}, Case{"target turned", true, 180.0f, 0.0f, 3.5f},
          Case{"reach x", false, 0.0f, -2.0f, 2.0f}}) {
        PieceTestScene scene;
        GameObject& o = scene.Object("Zoomer");
        // The block sits on a child, because a Block on the zoomer's own object would stop it from
        // zooming.
        GameObject& body = scene.Object("Body", {}, &o.transform());
        auto& own = body.AddComponent<Block>();
        own.Col2D = &body.AddComponent<BoxCollider2D>(Vector2{1.0f, 1.0f});
        GameObject& target = scene.Object("Target", {4.0f, 0.0f, 0.0f});
        target.transform().SetLocalEulerAngles({0.0f, 0.0f, c.targetAngle});
        auto& other = target.AddComponent<Block>();
        other.Col2D = &target.AddComponent<BoxCollider2D>(Vector2{0.5f, 1.0f});

        auto& zoomer = o.AddComponent<Zoomer>();
        zoomer.scaleFrom = {1.0f, 0.8f};
        // Both parts get replaced when the tween is built: x by the computed scale, y by
        // scaleFrom's 0.8.
        zoomer.scaleTo = {-1.0f, 1.0f};
        zoomer.thisBlock = &own;
        zoomer.reachTargetX = c.useTarget ? &other : nullptr;
        zoomer.reachPosX = c.reachPosX;
        scene.Frames(2);
        EXPECT_NEAR(zoomer.worldToScaleRatio, 1.0f, 1e-4f) << c.name;
        EXPECT_NEAR(zoomer.scaleTo.x, c.expectedScaleX, 1e-4f) << c.name;
        EXPECT_FLOAT_EQ(zoomer.scaleTo.y, 0.8f) << c.name;
    }
}

// The zoom changes the sprite's size rather than a transform scale, so the collider has to be
// resized and the picture shifted on each frame to match. The collider stays 0.04 smaller than the
// picture in both directions, and the picture's x follows its width: 0.375 at width 1, 0.875 at
// width 3.
TEST(Tweeners, ABlockZoomerXKeepsItsColliderJustInsideItsPictureThroughoutTheZoom) {
    PieceTestScene scene;
    GameObject& o = scene.Object("Block");
    GameObject& picture = scene.Object("Avatar", {}, &o.transform());
    auto& avatar = picture.AddComponent<SpriteRenderer>();
    avatar.SetDrawMode(SpriteDrawMode::Sliced);
    avatar.SetSize({1.0f, 0.5f});
    auto& box = picture.AddComponent<BoxCollider2D>();
    auto& block = o.AddComponent<Block>();
    block.Avatar = &avatar;
    auto& zoomer = o.AddComponent<BlockZoomerX>();
    zoomer.zoomToX = 3.0f;
    zoomer.duration = 1.0f;
    zoomer.loopCount = 1;

    scene.Frames(2);  // built at the first physics step, and moved by the same frame
    float widest = 0.0f;
    // Both legs of 1 s are over before 2.5 s, so the loop also covers frames after the tween has
    // ended.
    while (Time::time() < 2.5) {
        const Vector2 size = avatar.size();
        widest = std::max(widest, size.x);
        // A fatal check, so a broken collider stops the test at its first bad frame instead of
        // failing on each later one.
        ASSERT_NEAR(box.size().x, size.x - 0.04f, 1e-5f) << "t " << Time::time();
        ASSERT_NEAR(box.size().y, 0.5f - 0.04f, 1e-5f);
        EXPECT_FLOAT_EQ(size.y, 0.5f);
        EXPECT_NEAR(picture.transform().localPosition().x, 0.125f + 0.25f * size.x, 1e-5f);
        scene.Frames(1);
    }
    // The test sets neither field: the zoomer takes the sprite from Block::Avatar and the collider
    // from the same object as the sprite.
    EXPECT_EQ(zoomer.blockAvatar, &avatar);
    EXPECT_EQ(zoomer.blockAvatarCol2D, &box);
    EXPECT_NEAR(widest, 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(avatar.size().x, 1.0f);  // back to its start width after the two legs
}
