/*
 * Builds sequences, which are tweens that play other tweens, pauses and callbacks along one
 * timeline, and samples the values at chosen moments. The fixture owns the engine and manager and
 * advances them by absolute time in small fixed steps, so expected values can be worked out from
 * each item's place on the timeline. The tests cover placing items, looping and easing the whole,
 * firing callbacks, completing and rewinding, and nesting. They also fix who is in charge: once
 * appended, a tween is driven by its sequence and no longer by its own handle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TweenManager.h"
#include "platform/TweenShortcuts.h"

using namespace hoopfall::platform;

namespace {

constexpr float kStep = 0.01f;  // lands on every timeline position these tests sample
constexpr float kTol = 1e-3f;

// As `tweens` is built from the engine's scene, `engine` must be declared first. Each test gets a
// fresh fixture, so its clock starts at 0.
class TweenSequenceTest : public ::testing::Test {
  protected:
    TweenSequenceTest() { engine.AddSystem(tweens); }

    /// Runs frames until `time` seconds have passed since the test began.
    void RunTo(float time) {
        // Counts whole frames instead of adding up seconds, so rounding does not build up over a
        // long test. `time` is absolute: RunTo(1.5f) after RunTo(0.5f) runs one second, and a time
        // already reached runs nothing. Frames run directly on the engine are not counted here.
        const long target = std::lround(time / kStep);
        for (; frames_ < target; ++frames_) engine.RunFrame(kStep);
    }

    // Without this ease a tween would follow OutQuad; with it the expected value is simply the end
    // times the fraction played, for a start of 0.
    TweenHandle Linear(float* value, float end, float duration) {
        return Tweens::Float(value, end, duration).SetEase(Ease::Linear);
    }

    Engine engine;
    TweenManager tweens{engine.scene()};

  private:
    long frames_ = 0;
};

}  // namespace

TEST_F(TweenSequenceTest, RelativeMovesReturnEachRestartLoopAndTheHeadPauseRecurs) {
    Transform& t = engine.scene().CreateObject("Ball").transform();
    t.SetLocalPosition({1.0f, 0.0f, 0.0f});
    int steps = 0, completes = 0;
    TweenHandle seq = tweens.Sequence()
                          .AppendInterval(0.5f)
                          .Append(Tweens::LocalMoveX(t, 2.0f, 4.0f).SetRelative())
                          .AppendInterval(0.01f)
                          .Append(Tweens::LocalMoveX(t, -2.0f, 4.0f).SetRelative())
                          .SetLoops(3, LoopType::Restart)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completes; });
    // One loop is 0.5 + 4 + 0.01 + 4 = 8.51 s. The pause at the head is part of the loop, unlike a
    // delay, so it comes back each time and counts in the duration.
    EXPECT_NEAR(seq.Duration(false), 8.51f, 1e-5f);
    EXPECT_NEAR(seq.Duration(), 3 * 8.51f, 1e-4f);

    // The moves ease OutQuad: 2 s into a 4 s move of 2 covers 1.5.
    struct Sample {
        float time;
        float x;
    };
    const Sample samples[] = {
        {0.25f, 1.0f}, {2.5f, 2.5f},   {6.51f, 1.5f},   // loop 0
        {8.96f, 1.0f}, {11.01f, 2.5f}, {15.02f, 1.5f},  // loop 1 waits its 0.5 s first
        {17.4f, 1.0f}, {19.52f, 2.5f},                  // loop 2
    };
    // At 6.51 s the second move, which begins at 4.51 s from x = 3, is 2 s in: 3 - 1.5 = 1.5. Loop
    // 1 begins at 8.51 s, so 8.96 s is still in its pause and 11.01 s matches 2.5 s of loop 0.
    for (const Sample& s : samples) {
        RunTo(s.time);
        EXPECT_NEAR(t.localPosition().x, s.x, kTol) << "at " << s.time;
    }
    EXPECT_EQ(steps, 2);
    RunTo(26.0f);
    // The moves of +2 and -2 cancel out, and each Restart loop begins from the first captured
    // start, so nothing piles up over three loops.
    EXPECT_NEAR(t.localPosition().x, 1.0f, 1e-5f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, JoinInsertAndPrependIntervalPlaceItemsOnTheTimeline) {
    float a = 0, b = 0, c = 0, d = 0, e = 0;
    TweenHandle seq = tweens.Sequence()
                          .Append(Linear(&a, 1, 1))        // 0 - 1
                          .Join(Linear(&b, 1, 2))          // 0 - 2
                          .Insert(0.5f, Linear(&c, 1, 1))  // 0.5 - 1.5
                          .Join(Linear(&e, 1, 0.5f))       // with the insert: 0.5 - 1
                          .Append(Linear(&d, 1, 1))        // after the longest: 2 - 3
                          .PrependInterval(1.0f);          // everything one second later
    // The last append ends at 3 s, and the interval put in front adds one more.
    EXPECT_FLOAT_EQ(seq.Duration(), 4.0f);
    // Items taken into a sequence no longer count as tweens of their own; just the sequence does.
    EXPECT_EQ(tweens.activeCount(), 1);

    struct Sample {
        float time, a, b, c, d, e;
    };
    const Sample samples[] = {
        {0.5f, 0, 0, 0, 0, 0},
        {1.5f, 0.5f, 0.25f, 0, 0, 0},
        {1.75f, 0.75f, 0.375f, 0.25f, 0, 0.5f},
        {2.25f, 1, 0.625f, 0.75f, 0, 1},
        {3.5f, 1, 1, 1, 0.5f, 1},
        {4.5f, 1, 1, 1, 1, 1},
    };
    // Take off the leading second to check a row: 1.75 s is 0.75 s on the original timeline, so
    // `b` is at 0.75 / 2 = 0.375, `c` at 0.25 and `e` at 0.25 / 0.5 = 0.5.
    for (const Sample& s : samples) {
        RunTo(s.time);
        SCOPED_TRACE(s.time);
        EXPECT_NEAR(a, s.a, kTol);
        EXPECT_NEAR(b, s.b, kTol);
        EXPECT_NEAR(c, s.c, kTol);
        EXPECT_NEAR(d, s.d, kTol);
        EXPECT_NEAR(e, s.e, kTol);
    }
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, PrependPutsItemsFirstAndJoinFollowsIt) {
    float x = 0, y = 0, z = 0;
    // Prepend pushes `x` back to 1 - 2 s and puts `y` at 0 - 1 s. Join lines up with the item
    // placed last, not the one latest in time, so `z` runs from 0 to 2 s and is at 0.25 after half
    // a second.
    tweens.Sequence().Append(Linear(&x, 1, 1)).Prepend(Linear(&y, 1, 1)).Join(Linear(&z, 1, 2));
    RunTo(0.5f);
    EXPECT_NEAR(x, 0.0f, kTol);
    EXPECT_NEAR(y, 0.5f, kTol);
    EXPECT_NEAR(z, 0.25f, kTol);
    RunTo(1.5f);
    EXPECT_NEAR(x, 0.5f, kTol);
    EXPECT_NEAR(y, 1.0f, kTol);
}

TEST_F(TweenSequenceTest, CallbacksFireWhenTheTimelineCrossesThemForwards) {
    struct Case {
        LoopType type;
        const char* expected;
    };
    // Start, half and end marks over three loops; the way back of a yoyo fires nothing.
    const Case cases[] = {
        {LoopType::Restart, "SHE|SHE|SHE|done"},
        {LoopType::Yoyo, "SHE||SHE|done"},
    };
    float now = 0.0f;
    // 'H' is inserted after 'E' has been appended but fires before it, as timeline position
    // decides. In the yoyo the second loop adds just its '|', which gives the empty stretch
    // between the bars.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::string log;
        tweens.Sequence()
            .AppendCallback([&] { log += 'S'; })
            .AppendInterval(1.0f)
            .AppendCallback([&] { log += 'E'; })
            .InsertCallback(0.5f, [&] { log += 'H'; })
            .SetLoops(3, c.type)
            .OnStepComplete([&] { log += '|'; })
            .OnComplete([&] { log += "done"; });
        // Three 1 s loops fit in 3.5 s, so each sequence is finished before `log`, which its
        // callbacks refer to, goes out of scope.
        now += 3.5f;
        RunTo(now);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TweenSequenceTest, ACallbackOnWhichAFrameLandsFiresOnce) {
    int calls = 0;
    // One frame ends exactly at 0.5 and the next begins there. Only one of the two may claim the
    // callback: counting both gives 2, counting neither gives 0.
    tweens.Sequence().AppendInterval(1.0f).InsertCallback(0.5f, [&] { ++calls; });
    for (int i = 0; i < 4; ++i) engine.RunFrame(0.25f);  // exact in binary: one frame ends at 0.5
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenSequenceTest, AnEmptyTimelineFiresItsCallbacksAndCompletesOnItsFirstFrame) {
    // Adding 1 for the timeline callback and 10 for the completion makes 11 the only total in
    // which each fired once.
    int calls = 0;
    TweenHandle seq =
        tweens.Sequence().AppendCallback([&] { ++calls; }).OnComplete([&] { calls += 10; });
    RunTo(kStep);
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, YoyoPlaysTheTimelineBackwards) {
    float x = 0, y = 0;
    tweens.Sequence().Append(Linear(&x, 2, 1)).Append(Linear(&y, 1, 1)).SetLoops(2, LoopType::Yoyo);
    struct Sample {
        float time, x, y;
    };
    const Sample samples[] = {
        {0.5f, 1, 0}, {1.5f, 2, 0.5f}, {2.5f, 2, 0.5f}, {3.5f, 1, 0}, {4.5f, 0, 0},
    };
    // The second loop mirrors the first around 2 s: at 2.5 s the timeline stands at 1.5 s again,
    // and at 3.5 s at 0.5 s. After 4 s both values rest at their starts.
    for (const Sample& s : samples) {
        RunTo(s.time);
        EXPECT_NEAR(x, s.x, kTol) << "at " << s.time;
        EXPECT_NEAR(y, s.y, kTol) << "at " << s.time;
    }
}

TEST_F(TweenSequenceTest, TheSequenceEaseShapesItsWholeTimeline) {
    float x = 0;
    tweens.Sequence().Append(Linear(&x, 1, 2)).SetEase(Ease::InQuad);
    // Half of the time eased by InQuad is a quarter of the timeline, 0.5 s of 2 s, and the linear
    // tween inside is then at 0.25.
    RunTo(1.0f);
    EXPECT_NEAR(x, 0.25f, kTol);
}

TEST_F(TweenSequenceTest, IncrementalLoopsCarryOnFromWhereTheLastLoopEnded) {
    struct Case {
        const char* name;
        // Items are added by a function because they need the transform, which is created afresh
        // for each case.
        std::function<void(TweenHandle&, Transform&)> fill;
        float midTime, mid, end;
    };
    const Case cases[] = {
        {"relative move",
         [](TweenHandle& s, Transform& t) {
             s.Append(Tweens::LocalMoveX(t, 2, 1).SetRelative().SetEase(Ease::Linear));
         },
         1.5f, 3.0f, 6.0f},
        {"absolute move",
         [](TweenHandle& s, Transform& t) {
             s.Append(Tweens::LocalMoveX(t, 2, 1).SetEase(Ease::Linear));
         },
         1.5f, 3.0f, 6.0f},
        {"there and back",
         [](TweenHandle& s, Transform& t) {
             s.Append(Tweens::LocalMoveX(t, 2, 0.5f).SetRelative().SetEase(Ease::Linear))
                 .Append(Tweens::LocalMoveX(t, -2, 0.5f).SetRelative().SetEase(Ease::Linear));
         },
         1.25f, 1.0f, 0.0f},
    };
    float now = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = engine.scene().CreateObject(c.name).transform();
        TweenHandle seq = tweens.Sequence();
        c.fill(seq, t);
        seq.SetLoops(3, LoopType::Incremental);
        // Both single moves gain 2 a loop, so 1.5 s gives 2 + 1 = 3 and three loops end at 6, even
        // for the move with an absolute end. Going there and back gains nothing: 0.25 s into the
        // second loop is 1, and the end is 0.
        RunTo(now + c.midTime);
        EXPECT_NEAR(t.localPosition().x, c.mid, kTol);
        now += 3.5f;
        RunTo(now);
        EXPECT_NEAR(t.localPosition().x, c.end, kTol);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(TweenSequenceTest, CompleteRunsTheRestOfAFiniteTimelineOnly) {
    float x = 0, y = 0;
    std::string log;
    TweenHandle finite = tweens.Sequence()
                             .Append(Linear(&x, 1, 1))
                             .InsertCallback(0.5f, [&] { log += 'H'; })
                             .AppendCallback([&] { log += 'E'; })
                             .OnComplete([&] { log += "done"; });
    TweenHandle forever = tweens.Sequence().Append(Linear(&y, 1, 1)).SetLoops(-1);
    RunTo(0.25f);

    // Jumping to the end still passes over the callbacks that lie ahead, in timeline order, before
    // the completion fires.
    finite.Complete();
    EXPECT_EQ(log, "HEdone");
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(finite.IsActive());

    // With endless loops there is no end to run to, so the call changes nothing, and at 1.5 s the
    // second loop is half done.
    forever.Complete();
    EXPECT_NEAR(y, 0.25f, kTol);
    EXPECT_TRUE(forever.IsPlaying());
    RunTo(1.5f);
    EXPECT_NEAR(y, 0.5f, kTol);
}

TEST_F(TweenSequenceTest, NestedTweensBelongToTheirSequence) {
    float x = 0;
    TweenHandle child = Linear(&x, 1, 1);
    TweenHandle seq = tweens.Sequence().AppendInterval(1.0f).Append(child);
    EXPECT_EQ(tweens.activeCount(), 1);
    RunTo(0.5f);
    EXPECT_EQ(x, 0.0f);  // not updated on its own

    // Once nested, the child ignores its own handle: it can't be stopped, finished early or
    // retimed, as any of these would upset the timeline its parent has laid out. The duration
    // below stays 1 + 1 = 2 s.
    child.Kill();
    child.Pause();
    child.Complete();
    child.SetLoops(5).SetDelay(3.0f);  // the timeline is fixed once nested
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(child.IsPlaying());
    RunTo(1.5f);
    EXPECT_NEAR(x, 0.5f, kTol);
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);

    // Ownership works the other way: killing the sequence ends its child as well, and `x` stays
    // where it was.
    seq.Kill();
    EXPECT_FALSE(child.IsActive());
    RunTo(2.5f);
    EXPECT_NEAR(x, 0.5f, kTol);
}

TEST_F(TweenSequenceTest, BuildingTakesOnlyFreshTweensBeforeTheSequencePlays) {
    float a = 0, b = 0, c = 0, d = 0;
    TweenHandle other = tweens.Sequence();
    TweenHandle taken = Linear(&b, 1, 1);
    other.Append(taken);
    TweenHandle running = Linear(&c, 1, 1);
    RunTo(0.1f);  // `running` and `other` have started

    // Only the first append is accepted, and its endless loop is cut to one play, as an endless
    // item would leave the timeline without an end. The others are refused: one already belongs to
    // a sequence, and two have started. Appending `seq` to itself is refused as well, so the
    // duration stays 1 s.
    TweenHandle seq = tweens.Sequence()
                          .Append(Linear(&a, 1, 1).SetLoops(-1))  // plays once inside
                          .Append(taken)
                          .Append(running)
                          .Append(other);
    seq.Append(seq);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    RunTo(0.2f);
    seq.Append(Linear(&d, 1, 1));  // too late: `seq` has started
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    RunTo(1.5f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(b, 1.0f);  // still played by `other`
    EXPECT_EQ(c, 1.0f);  // still on its own
}

TEST_F(TweenSequenceTest, ANestedTweenWhoseOwnerDiesFallsSilentWhileTheSequencePlaysOn) {
    GameObject& ball = engine.scene().CreateObject("Ball");
    GameObject& holder = engine.scene().CreateObject("Holder");
    float v = 0;
    int completes = 0;
    TweenHandle seq = tweens.Sequence()
                          .Append(Tweens::LocalMoveX(ball.transform(), 5, 1))
                          .Join(Linear(&v, 1, 1))
                          .OnComplete([&] { ++completes; });
    float w = 0;
    // Here the whole sequence is tied to `holder`, so it dies with it and never completes. In the
    // first sequence only the move belongs to `ball`; the rest plays on, which is why the
    // completion count ends at 1 and not 2.
    TweenHandle owned = tweens.Sequence().Append(Linear(&w, 1, 1)).SetTarget(&holder, &holder);
    owned.OnComplete([&] { ++completes; });
    RunTo(0.5f);
    engine.scene().Destroy(ball);
    engine.scene().Destroy(holder);
    RunTo(1.5f);  // writing into the destroyed ball would be a use after free
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(owned.IsActive());
    // Destroyed at 0.5 s; the tolerance leaves room for a frame or so around that moment.
    EXPECT_NEAR(w, 0.5f, 0.02f);
}

TEST_F(TweenSequenceTest, ACallbackMayKillItsOwnSequence) {
    float x = 0;
    bool lateCall = false;
    // Declared before it is assigned so that the callback can capture it by reference; by the time
    // the callback runs it holds the finished sequence.
    TweenHandle seq;
    seq = tweens.Sequence()
              .Append(Linear(&x, 1, 1))
              .InsertCallback(0.5f, [&] { seq.Kill(); })
              .InsertCallback(0.75f, [&] { lateCall = true; });
    RunTo(1.5f);
    EXPECT_NEAR(x, 0.5f, kStep + kTol);  // stopped within the frame that crossed 0.5
    // The timeline must stop at the kill, so a callback placed after it stays silent.
    EXPECT_FALSE(lateCall);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenSequenceTest, RewindAndRestartReturnEveryItemToItsStart) {
    Transform& t = engine.scene().CreateObject("Ball").transform();
    t.SetLocalPosition({1.0f, 0.0f, 0.0f});
    float v = 0;
    TweenHandle seq = tweens.Sequence()
                          .Append(Tweens::LocalMoveX(t, 2, 1).SetRelative().SetEase(Ease::Linear))
                          .Append(Linear(&v, 1, 1))
                          .SetDelay(0.5f)
                          .SetAutoKill(false);
    // The delay takes 0.5 s, so 1.25 s has been played: the move is done at 1 + 2 = 3 and `v` is a
    // quarter of the way.
    RunTo(1.75f);
    EXPECT_NEAR(t.localPosition().x, 3.0f, kTol);
    EXPECT_NEAR(v, 0.25f, kTol);

    // Both items go back at once, including the move that had already finished, and the sequence
    // then stays paused for the second that follows.
    seq.Rewind();
    EXPECT_EQ(t.localPosition().x, 1.0f);
    EXPECT_EQ(v, 0.0f);
    RunTo(2.75f);
    EXPECT_EQ(t.localPosition().x, 1.0f);

    t.SetLocalPosition({10.0f, 0.0f, 0.0f});
    seq.Restart();  // back to the start captured first, then the delay again
    EXPECT_EQ(t.localPosition().x, 1.0f);
    RunTo(3.0f);
    EXPECT_EQ(t.localPosition().x, 1.0f);
    // Restarted at 2.75 s, the delay lasts until 3.25 s, and half a second of the move then gives
    // 1 + 1 = 2. A start read again from the moved transform would have given 11.
    RunTo(3.75f);
    EXPECT_NEAR(t.localPosition().x, 2.0f, kTol);
}

TEST_F(TweenSequenceTest, ANestedSequencePlaysItsOwnLoopsInsideTheParent) {
    float a = 0, b = 0;
    TweenHandle inner = tweens.Sequence().Append(Linear(&a, 1, 0.5f)).SetLoops(2, LoopType::Yoyo);
    TweenHandle outer = tweens.Sequence().Append(inner).Append(Linear(&b, 1, 1));
    // The inner sequence counts with both of its loops, 2 * 0.5 = 1 s, so `b` begins at 1 s.
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    struct Sample {
        float time, a, b;
    };
    const Sample samples[] = {{0.25f, 0.5f, 0}, {0.75f, 0.5f, 0}, {1.5f, 0, 0.5f}};
    // At 0.75 s the inner yoyo is halfway back, so `a` is at 0.5 again; once it is over, `a` rests
    // at 0 while `b` plays.
    for (const Sample& s : samples) {
        RunTo(s.time);
        EXPECT_NEAR(a, s.a, kTol) << "at " << s.time;
        EXPECT_NEAR(b, s.b, kTol) << "at " << s.time;
    }
}
