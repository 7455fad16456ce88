/*
 * Checks the Tweens calls that animate a Transform by stepping an Engine through fixed frames and
 * comparing the result with values worked out by hand. The fixture adds a TweenManager to the
 * engine as a system, so a test creates a tween, calls Run and reads the transform back. Halfway
 * values are read only from tweens set to linear ease, where half the time is half the distance.
 * The last test does without the fixture, because it needs no manager to exist.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TweenManager.h"
#include "platform/TweenShortcuts.h"

using namespace hoopfall::platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTol = 1e-3f;

class TweenShortcutsTest : public ::testing::Test {
  protected:
    TweenShortcutsTest() { engine.AddSystem(tweens); }

    // Rounds to the nearest whole frame, since the division can land just under an integer and a
    // plain cast would drop a frame: 0.5 s gives 30 frames, 0.6 s gives 36.
    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
    }

    Transform& NewTransform(const char* name, Transform* parent = nullptr) {
        return engine.scene().CreateObject(name, parent).transform();
    }

    Engine engine;
    // Built from the engine's scene, so it must stay declared after engine.
    TweenManager tweens{engine.scene()};
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.z, expected.z, kTol);
}

}  // namespace

TEST_F(TweenShortcutsTest, RotateModesTurnTheShortWayOrTheWholeWay) {
    struct Case {
        Vector3 start, end;
        RotateMode mode;
        Vector3 half, last;
    };
    // Fast takes the shorter arc and lets the angle leave 0..360: from 350 to 10 the difference of
    // -340 becomes +20, so the tween passes 360 and ends at 370. FastBeyond360 keeps the
    // difference as given, so 90 to -270 turns a full -360 and is at -90 halfway.
    const Case cases[] = {
        {{0, 0, 350}, {0, 0, 10}, RotateMode::Fast, {0, 0, 360}, {0, 0, 370}},
        {{0, 0, 10}, {0, 0, 350}, RotateMode::Fast, {0, 0, 0}, {0, 0, -10}},
        {{0, 0, 0}, {0, 0, 270}, RotateMode::Fast, {0, 0, -45}, {0, 0, -90}},
        {{0, 0, 0}, {0, 0, -360}, RotateMode::Fast, {0, 0, 0}, {0, 0, 0}},
        {{0, 350, 0}, {180, 10, 0}, RotateMode::Fast, {90, 360, 0}, {180, 370, 0}},
        {{0, 0, 0}, {0, 0, -360}, RotateMode::FastBeyond360, {0, 0, -180}, {0, 0, -360}},
        {{0, 0, 90}, {0, 0, -270}, RotateMode::FastBeyond360, {0, 0, -90}, {0, 0, -270}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.z << " -> " << c.end.z);
        Transform& t = NewTransform("Wheel");
        t.SetLocalEulerAngles(c.start);
        Tweens::LocalRotate(t, c.end, 1.0f, c.mode).SetEase(Ease::Linear);
        Run(0.5f);
        ExpectNear(t.localEulerAngles(), c.half);
        // With the 0.5 s above this makes 1.1 s, far enough past the tween's one second that frame
        // rounding can't leave it unfinished.
        Run(0.6f);
        ExpectNear(t.localEulerAngles(), c.last);
    }
}

TEST_F(TweenShortcutsTest, OneAxisMovesLeaveTheOtherAxesToTheGame) {
    Transform& t = NewTransform("Ball");
    t.SetLocalPosition({0, 7, 1});
    Tweens::LocalMoveX(t, 4, 1).SetEase(Ease::Linear);
    Run(0.5f);
    ExpectNear(t.localPosition(), {2, 7, 1});
    t.SetLocalPosition({2, 9, 1});  // the game moves y meanwhile
    Run(0.6f);
    ExpectNear(t.localPosition(), {4, 9, 1});

    Tweens::LocalMoveY(t, -1, 1);
    Run(1.1f);
    ExpectNear(t.localPosition(), {4, -1, 1});
}

TEST_F(TweenShortcutsTest, MovesAndScalesReachTheirEnds) {
    Transform& parent = NewTransform("Stage");
    parent.SetLocalPosition({10, 0, 0});
    Transform& child = NewTransform("Hoop", &parent);
    Transform& block = NewTransform("Block");
    Transform& ring = NewTransform("Ring");

    Tweens::Move(child, {0, 5, 0}, 1);
    Tweens::LocalMove(block, {1, 2, 3}, 1);
    Tweens::Scale(ring, 2, 1);
    Tweens::Scale(block, {1, 3, 1}, 1);
    Run(1.1f);

    ExpectNear(child.position(), {0, 5, 0});
    // The parent sits at x 10, so world x 0 means local x -10.
    ExpectNear(child.localPosition(), {-10, 5, 0});
    ExpectNear(block.localPosition(), {1, 2, 3});
    ExpectNear(ring.localScale(), {2, 2, 2});
    ExpectNear(block.localScale(), {1, 3, 1});
}

TEST_F(TweenShortcutsTest, TransformTweensAreKeyedByTheirTransform) {
    Transform& a = NewTransform("A");
    Transform& b = NewTransform("B");
    TweenHandle move = Tweens::LocalMoveX(a, 1, 1);
    TweenHandle scale = Tweens::Scale(a, 2, 1);
    TweenHandle other = Tweens::LocalMoveX(b, 1, 1);
    // Both tweens of a go in one call, whichever property they drive, and the one on b lives on.
    EXPECT_EQ(tweens.KillTweensOf(&a), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(other.IsActive());
}

TEST(TweenShortcutsWithoutManager, ReturnAnEmptyHandleAndTouchNothing) {
    ASSERT_EQ(TweenManager::Instance(), nullptr);
    float v = 0.0f;
    TweenHandle h = Tweens::Float(&v, 1.0f, 1.0f).SetEase(Ease::Linear);
    h.Complete();
    EXPECT_FALSE(h.IsValid());
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(v, 0.0f);
}
