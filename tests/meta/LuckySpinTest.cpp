/*
 * Checks the lucky-spin board in the real game: how a turn is timed, which slot it pays, the extra
 * turn bought with a video, and the way back into the run. Most tests open the board directly
 * through the stage, while one steers the ball onto an item and lets the contact open it. Play is
 * frozen while the board is up, so durations are measured on real time. The end of a turn is seen
 * by its coroutine no longer running, which means a test must know that the turn has begun before
 * it waits for the prize.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MetaTestGame.h"
#include "app/GameScene.h"
#include "audio/SoundController.h"
#include "camera/RigCameraController.h"
#include "pieces/TrapGroup.h"
#include "platform/AudioClip.h"
#include "platform/BlurEffect.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LocalAdsSdk.h"
#include "platform/Rigidbody2D.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "player/PlayerController.h"
#include "rewards/SpinItem.h"
#include "rewards/UISpin.h"
#include "stage/StageManager.h"

namespace hoopfall {
namespace {

using metatest::Game;
using ::testing::Contains;
using ::testing::Not;

/// A run on its way, stopped by the lucky-spin item the way the ball's contact stops it.
struct Board : Game {
    // The run needs to be under way before the board is opened, as closing the board later hands
    // control back to that run.
    explicit Board(GameOptions o = {}) : Game(std::move(o)) {
        Press("home.play");
        Seconds(0.5f);
        stage().ShowLuckySpin();
    }
    UISpin& spin() { return *static_cast<UISpin*>(ui().spinUI); }
    bool Takes(const char* button) { return State()["spin"][button]["input"]; }
    /// Waits for a button's appearance to end, then presses it.
    void PressWhenReady(const char* button, const char* control) {
        Until([&] { return Takes(button); }, 200);
        Press(control);
    }
    /// Runs until the highlight has stopped; the seconds it took.
    float UntilPrize() {
        // Scaled time stands still here because the time scale is 0, so the real-time clock is
        // read. The turn must already be running when this is called, or the wait ends after one
        // frame with a time near zero.
        const double start = platform::Time::realtimeSinceStartup();
        Until([&] { return !spin().IsRoutineRunning("CoDoSpin"); }, 3000);
        return static_cast<float>(platform::Time::realtimeSinceStartup() - start);
    }
    // The base accessor is not const. The cast is there just to read the number, and nothing is
    // changed through it.
    int Stars() const { return const_cast<Board*>(this)->data().Star; }
};

// Short frames keep rounding out of the measured turn. If 35 moves each overran by a whole frame,
// that would add 35/240, about 0.15 s, which fits the 0.25 s tolerance; at 60 frames a second it
// would be about 0.58 s.
GameOptions FineFrames() {
    GameOptions o;
    o.dt = 1.0f / 240.0f;
    return o;
}

TEST(LuckySpin, TheItemStopsPlayAndTheBoardRunsOnRealTime) {
    GameOptions o;
    o.prefs = {
        {"GameData",
         std::string(R"({"Star":42,"BestScore":0,"BallID":0,"BallIDs":[0],"BUCProgress":[]})")}};
    Board g(o);
    EXPECT_EQ(g.spin().txtStar->text(), "42");
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_EQ(g.ball().State, PlayerState::Wait);
    EXPECT_TRUE(g.Open("spin"));
    EXPECT_TRUE(g.app.scene().rigCamera->blurEffect->enabled());
    // The spin button takes presses only once it has grown in (0.2 s wait, 0.2 s scale).
    g.Seconds(0.3f);
    EXPECT_FALSE(g.Takes("spin"));
    g.Seconds(0.2f);
    EXPECT_TRUE(g.Takes("spin"));
    EXPECT_FALSE(g.State()["spin"]["again"]["shown"]);
}

TEST(LuckySpin, AFirstTurnOf32To35MovesLastsTheClipAndPaysTheSlotItStopsOn) {
    Board g(FineFrames());
    const int before = g.Stars();
    g.PressWhenReady("spin", "spin.spin");
    EXPECT_FALSE(g.State()["spin"]["spin"]["shown"]);
    // The panel ignores presses while the highlight moves, so a turn can't be started twice or
    // closed halfway.
    EXPECT_FALSE(g.spin().content->blocksRaycasts());
    const float took = g.UntilPrize();

    // A reference into the board's own list, so it describes this turn as long as no other is
    // started.
    const std::vector<float>& steps = g.spin().stepTimes();
    const int moves = static_cast<int>(steps.size());
    EXPECT_GE(moves, 32);
    EXPECT_LE(moves, 35);
    const int won = g.spin().spinResult;
    // With 34 moves, for example, the highlight has to stop on slot 2.
    EXPECT_EQ(won, moves - 32);  // r itself: 8 laps of 4 slots from slot 0
    EXPECT_EQ(g.State()["spin"]["highlight"], won);
    const float clip = g.spin().sfxSpin->length();
    EXPECT_NEAR(took, clip, 0.25f);

    // Step times fall to the middle move, then rise back to about the first one.
    const auto shortest = std::min_element(steps.begin(), steps.end()) - steps.begin();
    // The index counts from 0 and moves count from 1, hence the added one. For 34 moves the
    // shortest step has to be within one move of the 17th.
    EXPECT_NEAR(static_cast<double>(shortest + 1), moves / 2.0, 1.0);
    for (long i = 1; i < static_cast<long>(steps.size()); ++i) {
        if (i <= shortest)
            EXPECT_LT(steps[static_cast<size_t>(i)], steps[static_cast<size_t>(i - 1)]) << i;
        else
            EXPECT_GT(steps[static_cast<size_t>(i)], steps[static_cast<size_t>(i - 1)]) << i;
    }
    // How much the first step was cut from 0.2 s. The last step may differ from 0.2 s by twice
    // that: a first step of 0.19 s allows 0.18 to 0.22 s, plus a little for float error.
    const float reduce = 0.2f - steps.front();
    EXPECT_NEAR(steps.back(), 0.2f, 2.0f * reduce + 1e-4f);

    const SpinItemData prize = g.spin().spinItems[static_cast<size_t>(won)]->Data;
    // A prize is either a ball, known by its id, or a number of stars, so each kind is checked in
    // its own place.
    if (prize.IsBall()) {
        EXPECT_THAT(g.data().BallIDs, Contains(prize.ID));
    } else {
        EXPECT_EQ(g.Stars(), before + prize.Value);
        EXPECT_EQ(g.Saved()["Star"], before + prize.Value);
    }
    EXPECT_EQ(g.State()["sounds"]["sfxSpinReward"], 1);
    EXPECT_TRUE(g.spin().content->blocksRaycasts());
    g.Seconds(0.5f);
    EXPECT_TRUE(g.Takes("again"));
}

TEST(LuckySpin, OneMoreTurnByVideoAmongThreeSlotsThenTheBoardClosesAndTapResumes) {
    Board g;
    g.PressWhenReady("spin", "spin.spin");
    g.UntilPrize();
    const int first = g.spin().spinResult;
    g.PressWhenReady("again", "spin.again");
    g.Seconds(0.4f);
    // The slot already won leaves the draw before the video has paid, and its picture fades to
    // show it.
    EXPECT_EQ(g.spin().spinnableIndexes.size(), 3u);
    EXPECT_THAT(g.spin().spinnableIndexes, Not(Contains(first)));
    EXPECT_FLOAT_EQ(g.spin().spinItems[static_cast<size_t>(first)]->avatar->color().a, 0.3f);

    // The video pays the second turn.
    g.Until([&] { return g.spin().IsRoutineRunning("CoDoSpin"); }, 400);
    g.UntilPrize();
    const int moves = static_cast<int>(g.spin().stepTimes().size());
    // The bounds shift with the first result: after slot 2, the second turn takes 26 to 28 moves.
    EXPECT_GE(moves, 24 + first);
    EXPECT_LE(moves, 26 + first);
    const int second = g.spin().spinResult;
    EXPECT_NE(second, first);
    EXPECT_EQ(g.State()["spin"]["highlight"], second);
    EXPECT_FALSE(g.State()["spin"]["again"]["shown"]);

    // A second after the prize the board closes itself and the run waits for a tap.
    g.Seconds(0.9f);
    EXPECT_TRUE(g.Open("spin"));
    g.Seconds(0.5f);
    EXPECT_FALSE(g.Open("spin"));
    EXPECT_TRUE(g.Open("resumeWait"));
    EXPECT_FALSE(g.app.scene().rigCamera->blurEffect->enabled());
    // Closing the board does not restart time. The tap does, so the player is ready when the ball
    // moves again.
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
    g.Press("resumewait.tap");
    EXPECT_FALSE(g.Open("resumeWait"));
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(g.ball().State, PlayerState::Active);
}

TEST(LuckySpin, WithoutTheVideoTheWonSlotStaysOutAndTheButtonAsksAgain) {
    Board g([] {
        GameOptions o;
        o.ads = "none";
        return o;
    }());
    g.PressWhenReady("spin", "spin.spin");
    g.UntilPrize();
    const int first = g.spin().spinResult;
    const int requests = g.app.adsSdk().loadRequests();
    g.PressWhenReady("again", "spin.again");
    // The second press follows without a wait, since the first one, having got no video, must
    // leave the button usable. Both ask for an ad, which makes two more requests, and the won slot
    // must not be taken out a second time.
    g.Press("spin.again");
    g.Seconds(1.0f);
    EXPECT_EQ(g.spin().spinnableIndexes.size(), 3u);
    EXPECT_THAT(g.spin().spinnableIndexes, Not(Contains(first)));
    EXPECT_EQ(g.app.adsSdk().loadRequests(), requests + 2);
    EXPECT_TRUE(g.Takes("again"));
    EXPECT_FALSE(g.spin().IsRoutineRunning("CoDoSpin"));
    // Declining: the close control ends the board and the run waits for a tap.
    g.Press("spin.close");
    g.Seconds(0.3f);
    EXPECT_FALSE(g.Open("spin"));
    EXPECT_TRUE(g.Open("resumeWait"));
}

TEST(LuckySpin, ADealHoldsOneBallAtMostAndAWonBallIsNeverOfferedAgain) {
    Board g;
    UISpin& spin = g.spin();
    ASSERT_TRUE(spin.listSpinnableBalls);
    // A copy, because winning a ball further down shortens the live list. At least two are needed
    // so that there is still a ball to deal after the first is won.
    const std::vector<int> winnable = *spin.listSpinnableBalls;
    ASSERT_GE(winnable.size(), 2u);
    std::set<int> offered;
    for (int deal = 0; deal < 400; ++deal) {
        spin.SetUp();
        int balls = 0;
        for (const SpinItem* slot : spin.spinItems)
            if (slot->Data.IsBall()) {
                ++balls;
                offered.insert(slot->Data.ID);
            }
        ASSERT_LE(balls, 1);
    }
    // The draws are random. So many deals are made that a ball missing from all of them points to
    // one that can't be offered.
    EXPECT_EQ(offered.size(), winnable.size());

    // Win the first winnable ball: it leaves the list at once and no later deal holds it.
    const int ball = winnable.front();
    // Puts the ball in slot 0 by hand and completes a turn there, which pays the prize without
    // waiting for the highlight or for luck.
    spin.spinItems[0]->SetUp({ball, 0}, spin.starSprite);
    spin.OnSpinComplete(0);
    EXPECT_THAT(g.data().BallIDs, Contains(ball));
    EXPECT_THAT(*spin.listSpinnableBalls, Not(Contains(ball)));
    for (int deal = 0; deal < 400; ++deal) {
        spin.SetUp();
        for (const SpinItem* slot : spin.spinItems) ASSERT_NE(slot->Data.ID, ball);
    }
}

TEST(LuckySpin, ARunPicksUpTheItemSpinsTakesOneMoreTurnByVideoAndPlaysOn) {
    GameOptions o;
    o.sets = {{"StageManager.itemRate", "100"}, {"StageManager.reverseRate", "-1"}};
    Game g(o);
    g.Press("home.play");
    // Steer the ball onto the first lucky-spin item that a segment places, the way a player
    // aims for it, and let the physics take it.
    platform::GameObject* item = nullptr;
    g.Until(
        [&] {
            // Empty entries and segments without a visible item are passed over. If several match
            // in the same frame, the last in the list is used.
            for (TrapGroup* segment : g.app.scene().stage->listTraps)
                if (segment && segment->item && segment->item->activeInHierarchy() &&
                    segment->item->name() == "ItemLuckySpin")
                    item = segment->item;
            return item != nullptr;
        },
        600);
    ASSERT_NE(item, nullptr) << "no segment placed a lucky-spin item";
    PlayerController& ball = *g.app.scene().ball;
    const int frames = g.Until(
        [&] {
            // The ball is put 0.4 above the item again after every frame, with a downward speed of
            // 1, so nothing on the way can carry it off before contact. The item's position is
            // read anew in case it moves.
            const platform::Vector3 at = item->transform().position();
            ball.transform().SetPosition({at.x, at.y + 0.4f, 0.0f});
            ball.rigid2D->SetVelocity({0.0f, -1.0f});
            return g.Open("spin");
        },
        600);
    ASSERT_GT(frames, 0) << "no lucky-spin item was taken";
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
    auto* spin = static_cast<UISpin*>(g.ui().spinUI);
    const int before = g.data().Star;
    // Returns the slot's data by value, so the first prize keeps its contents through the second
    // turn.
    auto prizeOf = [&] { return spin->spinItems[static_cast<size_t>(spin->spinResult)]->Data; };
    auto pressWhenReady = [&](const char* button, const char* control) {
        g.Until([&] { return g.State()["spin"][button]["input"].get<bool>(); }, 200);
        g.Press(control);
    };
    // Waits for the start and then for the end, so it serves both the turn that begins on the
    // press and the one that begins after a video.
    auto untilPrize = [&] {
        g.Until([&] { return spin->IsRoutineRunning("CoDoSpin"); }, 400);
        g.Until([&] { return !spin->IsRoutineRunning("CoDoSpin"); }, 600);
    };

    pressWhenReady("spin", "spin.spin");
    untilPrize();
    const SpinItemData first = prizeOf();
    pressWhenReady("again", "spin.again");
    untilPrize();
    const SpinItemData second = prizeOf();
    EXPECT_TRUE(spin->isSpinnedAgain);
    // A ball adds no stars, so a turn that won one counts as 0 in the expected total.
    const int stars = (first.IsBall() ? 0 : first.Value) + (second.IsBall() ? 0 : second.Value);
    EXPECT_EQ(g.data().Star, before + stars);

    g.Until([&] { return g.Open("resumeWait"); }, 200);
    g.Press("resumewait.tap");
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(g.ball().State, PlayerState::Active);
    const float y = g.ball().transform().position().y;
    g.Seconds(0.3f);
    EXPECT_LT(g.ball().transform().position().y, y);  // falling again from rest
}

TEST(LuckySpin, WithSoundOffTheTurnKeepsItsTiming) {
    Board g(FineFrames());
    // The setting is shared by the whole process, so it is turned back on before the checks to
    // keep later tests unaffected. The turn must take its length from the clip even though the
    // clip is not played.
    GlobalManager::IsSoundOn = false;
    g.PressWhenReady("spin", "spin.spin");
    const float took = g.UntilPrize();
    GlobalManager::IsSoundOn = true;
    EXPECT_NEAR(took, g.spin().sfxSpin->length(), 0.25f);
    EXPECT_EQ(g.State()["sounds"].count("sfxSpin"), 0u);
}

}  // namespace
}  // namespace hoopfall
