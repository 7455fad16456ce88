/*
 * Drives tweens through a real Engine, frame by frame, and checks the values they write, the
 * callbacks they fire and what their handles report. The fixture registers a TweenManager as an
 * engine system; the Tweens shortcuts take no manager, yet the tweens they make are counted and
 * updated by it. A tween captures its start once its delay is over, advances on each frame, and is
 * dropped at its end unless auto-kill is off. The last two tests build their own small manager to
 * look at how tween records are reused and how the pool grows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "platform/TweenShortcuts.h"

using namespace hoopfall::platform;

namespace {

// Most tests step at this fixed rate, so a value can be up to rounding error away from the ideal
// time; kTol absorbs that. Ends are often compared exactly, because a finished tween must land on
// its end value.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTol = 1e-3f;

// The manager is built from the engine's scene, so `engine` has to stay declared before `tweens`.
// Registration waits for the constructor body, when both exist.
class TweenManagerTest : public ::testing::Test {
  protected:
    TweenManagerTest() { engine.AddSystem(tweens); }

    // Rounds to whole frames, since the division may land just under a whole number and truncation
    // would then drop a frame: 0.5 s is 30 frames.
    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
    }

    Engine engine;
    TweenManager tweens{engine.scene()};
};

}  // namespace

// No ease is set, so this also pins the default: OutQuad at half time is 0.75, which gives 2 + 4 *
// 0.75 = 5.
TEST_F(TweenManagerTest, PlaysFromTheCapturedStartToTheEndWithOutQuad) {
    float v = 2.0f;
    int completed = 0;
    TweenHandle h = Tweens::Float(&v, 6.0f, 1.0f).OnComplete([&] { ++completed; });
    EXPECT_EQ(tweens.activeCount(), 1);
    Run(0.5f);
    EXPECT_NEAR(v, 2.0f + 4.0f * 0.75f, kTol);
    EXPECT_TRUE(h.IsPlaying());
    // Runs to 1.1 s, past the end, so that rounding in the summed frame times cannot leave the
    // tween one frame short.
    Run(0.6f);
    EXPECT_EQ(v, 6.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tweens.activeCount(), 0);
}

// SetRelative comes after To has been given the end value 3, yet still turns it into an offset:
// the end is 1 + 3 = 4, and halfway is 1 + 1.5 = 2.5.
TEST_F(TweenManagerTest, AccessorTweenReadsAndWritesThroughItsFunctions) {
    float stored = 1.0f;
    tweens.To([&] { return stored; }, [&](float x) { stored = x; }, 3.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetRelative();
    Run(0.5f);
    EXPECT_NEAR(stored, 2.5f, kTol);
    Run(0.6f);
    EXPECT_EQ(stored, 4.0f);
}

TEST_F(TweenManagerTest, LoopTypesAtChosenTimes) {
    struct Case {
        LoopType type;
        Ease ease;
        int loops;
        float time;
        float expected;
        int completedLoops;
    };
    // A tween from 0 to 1 over 1 s. Yoyo uses OutQuad: the way back mirrors the curve in time.
    const Case cases[] = {
        {LoopType::Restart, Ease::Linear, 3, 1.25f, 0.25f, 1},
        {LoopType::Restart, Ease::Linear, 3, 2.5f, 0.5f, 2},
        {LoopType::Restart, Ease::Linear, 3, 3.5f, 1.0f, 3},
        {LoopType::Yoyo, Ease::OutQuad, 3, 0.5f, 0.75f, 0},
        {LoopType::Yoyo, Ease::OutQuad, 3, 1.25f, 0.9375f, 1},
        {LoopType::Yoyo, Ease::OutQuad, 3, 1.5f, 0.75f, 1},
        {LoopType::Yoyo, Ease::OutQuad, 3, 1.75f, 0.4375f, 1},
        {LoopType::Yoyo, Ease::OutQuad, 3, 2.25f, 0.4375f, 2},
        {LoopType::Yoyo, Ease::OutQuad, 3, 3.5f, 1.0f, 3},
        {LoopType::Yoyo, Ease::OutQuad, 2, 2.5f, 0.0f, 2},
        {LoopType::Incremental, Ease::Linear, 3, 1.5f, 1.5f, 1},
        {LoopType::Incremental, Ease::Linear, 3, 2.25f, 2.25f, 2},
        {LoopType::Incremental, Ease::Linear, 3, 3.5f, 3.0f, 3},
    };
    // For a yoyo at 1.25 s, the way back has 0.75 s left, so the value is OutQuad(0.75) = 0.9375.
    // Two yoyo loops finish at the start, 0. Incremental at 2.25 s has two whole loops behind it
    // and gives 2 + 0.25. Times past the last loop hold the final value, and the loop count stops
    // at the number set.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " at " << c.time);
        float v = 0.0f;
        TweenHandle h = Tweens::Float(&v, 1.0f, 1.0f)
                            .SetEase(c.ease)
                            .SetLoops(c.loops, c.type)
                            .SetAutoKill(false);
        // With auto-kill off the record outlives the end, so CompletedLoops can still be read at
        // 3.5 s.
        Run(c.time);
        EXPECT_NEAR(v, c.expected, kTol);
        EXPECT_EQ(h.CompletedLoops(), c.completedLoops);
        // `v` ends with this pass of the loop, so its tween has to go first, or later frames would
        // write through a dangling pointer.
        h.Kill();
    }
}

TEST_F(TweenManagerTest, StepCompleteFiresEachLoopAndCompleteOnce) {
    float v = 0.0f;
    int steps = 0, completes = 0;
    Tweens::Float(&v, 1.0f, 0.5f)
        .SetLoops(3, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // Loops end at 0.5, 1.0 and 1.5 s. At 1.2 s two have ended; the third end fires the step
    // callback as well as the completion.
    Run(1.2f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 0);
    Run(1.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
}

// Duration() covers all loops but not the delay: 3 * 2 = 6. Passing false asks for a single loop.
// Both tweens write `v`, which does no harm as only the queries are checked.
TEST_F(TweenManagerTest, QueriesReportDurationAndProgress) {
    float v = 0.0f;
    TweenHandle finite = Tweens::Float(&v, 1.0f, 2.0f).SetLoops(3).SetDelay(0.5f);
    TweenHandle forever = Tweens::Float(&v, 1.0f, 2.0f).SetLoops(-1);
    EXPECT_FLOAT_EQ(finite.Duration(), 6.0f);
    EXPECT_FLOAT_EQ(finite.Duration(false), 2.0f);
    EXPECT_EQ(forever.Duration(), std::numeric_limits<float>::infinity());
    Run(3.0f);  // the delay does not count as played time
    EXPECT_NEAR(finite.Elapsed(), 2.5f, kTol);
    // 2.5 s played is one whole 2 s loop and 0.5 s of the next.
    EXPECT_NEAR(finite.Elapsed(false), 0.5f, kTol);
    EXPECT_EQ(finite.CompletedLoops(), 1);
    EXPECT_TRUE(finite.IsValid());
    EXPECT_FALSE(TweenHandle().IsValid());
}

TEST_F(TweenManagerTest, CompleteJumpsToTheEndOfAFiniteTweenOnly) {
    float a = 0.0f, b = 0.0f;
    int aCompletes = 0, bCompletes = 0;
    TweenHandle finite = Tweens::Float(&a, 4.0f, 1.0f).SetLoops(2, LoopType::Incremental);
    finite.OnComplete([&] { ++aCompletes; });
    TweenHandle forever =
        Tweens::Float(&b, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    forever.OnComplete([&] { ++bCompletes; });
    Run(0.25f);

    // Two incremental loops of 4 end at 8. The first call completes and auto-kills the tween, so
    // the second finds nothing to do and the callback count stays at 1.
    finite.Complete();
    finite.Complete();
    EXPECT_EQ(a, 8.0f);
    EXPECT_EQ(aCompletes, 1);
    EXPECT_FALSE(finite.IsActive());

    const float before = b;
    // An endless tween has no end to jump to, so the call leaves both its value and its playing
    // state alone. It then carries on from 0.25 s to 0.75 s.
    forever.Complete();
    EXPECT_EQ(b, before);
    EXPECT_TRUE(forever.IsPlaying());
    Run(0.5f);
    EXPECT_NEAR(b, 0.75f, kTol);
    EXPECT_EQ(bCompletes, 0);
}

// Passing false still jumps to the end value but skips the complete, step and update callbacks.
// Auto-kill is off so the handle can still answer IsComplete afterwards.
TEST_F(TweenManagerTest, CompleteWithoutCallbacksStaysSilent) {
    float v = 0.0f;
    int calls = 0;
    TweenHandle h = Tweens::Float(&v, 1.0f, 1.0f).SetAutoKill(false);
    h.OnComplete([&] { ++calls; }).OnStepComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    h.Complete(false);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
}

TEST_F(TweenManagerTest, RestartReplaysTheDelayUnlessTold) {
    float v = 0.0f;
    TweenHandle h = Tweens::Float(&v, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(1.0f);
    EXPECT_NEAR(v, 0.5f, kTol);

    // The value goes back to the start at once, not on the next frame. Then 0.25 s falls inside
    // the repeated delay, and the next 0.5 s uses up the remaining 0.25 s of it and plays 0.25 s.
    h.Restart();
    EXPECT_EQ(v, 0.0f);
    Run(0.25f);
    EXPECT_EQ(v, 0.0f);
    Run(0.5f);
    EXPECT_NEAR(v, 0.25f, kTol);

    // Skipping the delay makes the same 0.25 s count as played time straight away.
    h.Restart(false);
    Run(0.25f);
    EXPECT_NEAR(v, 0.25f, kTol);
}

TEST_F(TweenManagerTest, RewindGoesBackToTheStartAndPauses) {
    float v = 3.0f;
    TweenHandle h = Tweens::Float(&v, 5.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Run(1.5f);
    ASSERT_TRUE(h.IsComplete());

    // Unlike Restart, Rewind leaves the tween paused: the half second that follows must not move
    // `v` until Play is called. Half of the way from 3 to 5 is then 4.
    h.Rewind();
    EXPECT_EQ(v, 3.0f);
    EXPECT_FALSE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
    Run(0.5f);
    EXPECT_EQ(v, 3.0f);

    h.Play();
    Run(0.5f);
    EXPECT_NEAR(v, 4.0f, kTol);
    h.Pause();
    Run(0.5f);
    EXPECT_NEAR(v, 4.0f, kTol);
}

TEST_F(TweenManagerTest, RelativeEndAddsToTheStartCapturedAfterTheDelay) {
    float v = 1.0f;
    TweenHandle h =
        Tweens::Float(&v, 2.0f, 1.0f).SetEase(Ease::Linear).SetRelative().SetDelay(0.5f);
    Run(0.25f);
    v = 10.0f;  // changed during the delay: the tween starts from here
    // One second has passed, half of it delay, so half of the relative 2 is added to the captured
    // 10. Had the start been read at creation, this would give 2.
    Run(0.75f);
    EXPECT_NEAR(v, 11.0f, kTol);
    Run(1.0f);
    EXPECT_EQ(v, 12.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenManagerTest, RealTimeTweensIgnoreTheTimeScale) {
    float scaled = 0.0f, real = 0.0f;
    Tweens::Float(&scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on real time. At scale 0 only it moves; at scale 0.5 a
    // quarter second adds 0.125 to the scaled tween and 0.25 to this one.
    Tweens::Float(&real, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Run(0.5f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(real, 0.5f, kTol);
    Time::SetTimeScale(0.5f);
    Run(0.25f);
    EXPECT_NEAR(scaled, 0.125f, kTol);
    EXPECT_NEAR(real, 0.75f, kTol);
}

TEST_F(TweenManagerTest, KillTweensOfKillsOnlyThatTarget) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        // Only the address of `key` matters: it is a shared tag for two tweens that write
        // different variables, which shows that the target is separate from the value written.
        int key = 0;
        float x = 0.0f, y = 0.0f, other = 0.0f;
        int completes = 0;
        TweenHandle hx = Tweens::Float(&x, 1.0f, 1.0f).SetTarget(&key);
        TweenHandle hy =
            Tweens::Float(&y, 2.0f, 1.0f).SetTarget(&key).OnComplete([&] { ++completes; });
        TweenHandle ho = Tweens::Float(&other, 1.0f, 1.0f);
        Run(0.25f);
        const float xMid = x;
        const float yMid = y;

        // Returns how many tweens it killed, so a repeat finds none. With `complete` set each
        // tween jumps to its end first and fires its callback; otherwise the values stay where the
        // last frame left them.
        EXPECT_EQ(tweens.KillTweensOf(&key, complete), 2);
        EXPECT_EQ(tweens.KillTweensOf(&key, complete), 0);
        EXPECT_FALSE(hx.IsActive());
        EXPECT_FALSE(hy.IsActive());
        EXPECT_TRUE(ho.IsActive());
        EXPECT_EQ(x, complete ? 1.0f : xMid);
        EXPECT_EQ(y, complete ? 2.0f : yMid);
        EXPECT_EQ(completes, complete ? 1 : 0);
        Run(0.25f);
        EXPECT_EQ(x, complete ? 1.0f : xMid);
        // `other` is local to this pass, so its tween must not live on into the next one.
        ho.Kill();
    }
}

TEST_F(TweenManagerTest, KillWithCompleteJumpsToTheEndFirst) {
    float v = 0.0f;
    int completes = 0;
    TweenHandle h = Tweens::Float(&v, 5.0f, 1.0f).OnComplete([&] { ++completes; });
    Run(0.25f);
    h.Kill(true);
    EXPECT_EQ(v, 5.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenManagerTest, TweenDiesWithItsDestroyedOwner) {
    GameObject& ball = engine.scene().CreateObject("Ball");
    GameObject& other = engine.scene().CreateObject("Other");
    int completes = 0;
    // No target or owner is set here: the shortcut itself ties the tween to the object that holds
    // the transform. After one more frame the tween is gone, and its completion callback never
    // fires, since being destroyed is not finishing.
    TweenHandle h =
        Tweens::LocalMoveX(ball.transform(), 5.0f, 1.0f).OnComplete([&] { ++completes; });
    TweenHandle kept = Tweens::LocalMoveY(other.transform(), 5.0f, 1.0f);
    Run(0.5f);
    engine.scene().Destroy(ball);
    Run(kFrame);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(kept.IsActive());
    Run(1.0f);  // the dead tween must not write into the destroyed transform
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(other.transform().localPosition().y, 5.0f);
}

TEST_F(TweenManagerTest, CallbacksMayCreateAndKillTweensMidUpdate) {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    // Declared empty so that the callback of `d` can capture it by reference; it is filled below,
    // before any frame runs the callback.
    TweenHandle later;
    std::vector<std::string> log;

    // Completing creates a follow-up, which starts on the next frame.
    Tweens::Float(&a, 1.0f, 0.5f).OnComplete([&] {
        log.push_back("a done");
        Tweens::Float(&a, 0.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("a back");
        });
    });
    // Killing itself from its own update stops it at once.
    TweenHandle self = Tweens::Float(&b, 1.0f, 1.0f);
    self.OnUpdate([&] {
        if (b > 0.5f) self.Kill();
    });
    // Completing itself from a loop's end runs once the update is over.
    TweenHandle looping = Tweens::Float(&c, 1.0f, 0.25f).SetLoops(4);
    looping.OnStepComplete([&] { looping.Complete(); }).OnComplete([&] {
        log.push_back("c done");
    });
    // Killing a tween that updates later in the same frame.
    Tweens::Float(&d, 1.0f, 0.1f).OnComplete([&] { later.Kill(); });
    float untouched = 0.0f;
    later = Tweens::Float(&untouched, 1.0f, 1.0f);

    // The loop of `c` ends first, at 0.25 s, then `a` at 0.5 s, and its follow-up about half a
    // second later, which fixes the order of the log.
    Run(1.5f);
    const std::vector<std::string> expected = {"c done", "a done", "a back"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(a, 0.0f);
    EXPECT_GT(b, 0.5f);
    // `b` passes 0.5 at about 0.29 s and moves by less than 0.03 a frame there, so stopping at
    // once keeps it under 0.6. A kill that waited for the end would leave it at 1.
    EXPECT_LT(b, 0.6f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(looping.IsActive());
    // The kill comes at about 0.1 s, where OutQuad is near 0.19.
    EXPECT_LT(untouched, 0.3f);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenManagerTest, RestartFromItsOwnCompletionPlaysAgain) {
    float v = 0.0f;
    int completes = 0;
    TweenHandle h = Tweens::Float(&v, 1.0f, 0.5f).SetEase(Ease::Linear);
    h.OnComplete([&] {
        // A restart from inside the completion callback must win over auto-kill, which would
        // otherwise drop the tween right after. At 0.75 s the second play is 0.25 s into its 0.5
        // s, hence 0.5.
        if (++completes < 3) h.Restart();
    });
    Run(0.75f);
    EXPECT_NEAR(v, 0.5f, kTol);
    EXPECT_TRUE(h.IsActive());
    Run(1.0f);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(h.IsActive());
}

// All 16 records are taken, so killing one forces the next tween into that same record. The old
// handle must then recognise that the record is no longer its own: each setter and command on it
// is ignored and its queries give false or 0.
TEST(TweenManagerPool, AHandleToAKilledTweenStaysInertAfterItsRecordIsReused) {
    Engine engine;
    TweenManager tweens(engine.scene(), 16);
    engine.AddSystem(tweens);
    float values[16] = {};
    std::vector<TweenHandle> handles;
    for (float& v : values) handles.push_back(Tweens::Float(&v, 1.0f, 1.0f));
    TweenHandle dead = handles[7];
    dead.Kill();
    float reused = 0.0f;
    int completes = 0;
    TweenHandle fresh = Tweens::Float(&reused, 2.0f, 1.0f).OnComplete([&] { ++completes; });
    ASSERT_EQ(tweens.extraRecords(), 0);  // the only free record was the killed one

    // If any of these reached the new tween it would be delayed, loop for ever or run FAIL().
    dead.SetEase(Ease::InExpo).SetDelay(5.0f).SetLoops(-1).OnComplete([] { FAIL(); });
    dead.Pause();
    dead.Complete();
    dead.Kill();
    EXPECT_FALSE(dead.IsActive());
    EXPECT_FALSE(dead.IsPlaying());
    EXPECT_EQ(dead.Duration(), 0.0f);
    EXPECT_EQ(values[7], 0.0f);

    EXPECT_TRUE(fresh.IsPlaying());
    engine.RunFrame(0.5f);
    EXPECT_NEAR(reused, 2.0f * 0.75f, kTol);
    engine.RunFrame(0.6f);
    EXPECT_EQ(reused, 2.0f);
    EXPECT_EQ(completes, 1);
}

// Asking for more tweens than the starting capacity of 16 must not refuse or drop any: all 20 play
// to their ends, and extraRecords reports that the pool had to grow.
TEST(TweenManagerPool, GrowsWhenExhaustedAndCountsIt) {
    Engine engine;
    TweenManager tweens(engine.scene(), 16);
    engine.AddSystem(tweens);
    std::vector<float> values(20, 0.0f);
    for (float& v : values) Tweens::Float(&v, 1.0f, 0.5f);
    EXPECT_EQ(tweens.activeCount(), 20);
    EXPECT_GT(tweens.extraRecords(), 0);
    // One frame longer than the whole tween must still land exactly on the end.
    engine.RunFrame(0.6f);
    for (float v : values) EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(tweens.activeCount(), 0);
}
