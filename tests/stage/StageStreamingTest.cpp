/*
 * Checks how the stage picks, stacks and recycles its segments while a real headless game runs. A
 * chosen index becomes a pooled segment that starts where the one before ends, and once the stage
 * holds its limit the oldest goes back to the pool. Some tests let frames or a moving camera drive
 * this, others call ChooseTrapIndex, SpawnTrapGroup or SpawnBgBlock directly. The random draws are
 * judged by counting shares over many calls, with tolerances that fit the number of draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "pieces/BgBlock.h"
#include "platform/Camera.h"
#include "platform/CircleCollider2D.h"
#include "platform/ObjectPool.h"
#include "stage/GlobalManager.h"
#include "stage/StageTestGame.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using hoopfall::testing::StageTestGame;

namespace {

/// Runs frames until the stage holds segments (the first launch waits for the start-up cover).
void UntilSegments(StageTestGame& game) {
    // Gives up after 120 frames, or two seconds. The assertion after the loop only returns from
    // this helper, so a caller still runs on and has to check the size before indexing.
    for (int i = 0; i < 120 && game.stage().listTraps.empty(); ++i) game.Frames(1);
    ASSERT_FALSE(game.stage().listTraps.empty());
}

// Keeps the minus sign of the tutorial segments, so "TrapGroup-3" gives -3. A name without a
// number after the prefix makes stoi throw.
int IndexOf(const std::string& name) {
    return std::stoi(name.substr(std::string("TrapGroup").size()));
}

}  // namespace

TEST(StageStreaming, FirstPlayRunsTheTutorialSequenceFromTheFirstSegmentsRevivePoint) {
    // Even with items and stars certain, the tutorial's segments carry none and none is mirrored.
    StageTestGame game(
        {.tutorialDone = false,
         .sets = {{"StageManager.itemRate", "100"}, {"StageManager.starRate", "100"}}});
    UntilSegments(game);
    const std::vector<std::string> names = game.SegmentNames();
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0], "TrapGroup-3");
    EXPECT_EQ(names[1], "TrapGroup-2");
    EXPECT_EQ(names[2], "TrapGroup-1");
    // After the three fixed tutorial segments comes a random one from 0 to 16 and then its direct
    // successor, so a draw of 16 is followed by 17.
    const int drawn = IndexOf(names[3]);
    EXPECT_GE(drawn, 0);
    EXPECT_LT(drawn, 17);
    EXPECT_EQ(IndexOf(names[4]), drawn + 1);

    // The first segment hangs just inside the view below the camera at 0; each next one
    // starts at the lowest point of the one before.
    const float size = game.app.scene().stageCamera->orthographicSize();
    EXPECT_FLOAT_EQ(game.stage().listTraps[0]->transform().position().y, -(size - 0.3f));
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_FLOAT_EQ(game.stage().listTraps[i]->transform().position().y,
                        game.stage().listTraps[i - 1]->GetY());

    const Vector2 start = game.stage().listTraps[0]->GetRevivePoint();
    EXPECT_FLOAT_EQ(game.ball().transform().position().x, start.x);
    EXPECT_FLOAT_EQ(game.ball().transform().position().y, start.y);
    EXPECT_EQ(game.ball().State, PlayerState::Active);
    game.Seconds(0.5f);
    EXPECT_FLOAT_EQ(game.ball().transform().position().y, start.y)
        << "the ball waits for the first tap";
    for (TrapGroup* segment : game.stage().listTraps) {
        SCOPED_TRACE(segment->gameObject().name());
        // A mirrored segment has an x scale of -1, so 1 means it was left as built.
        EXPECT_EQ(segment->transform().localScale().x, 1.0f);
        EXPECT_EQ(segment->item, nullptr);
        EXPECT_EQ(segment->itemStar, nullptr);
    }
}

TEST(StageStreaming, DrawsStayInTheirBandAndNeverRepeatThePreviousSegment) {
    StageTestGame game;
    struct Band {
        int levelsPassed;
        int min, max;              // every draw in [min, max)
        int sharedFrom, sharedTo;  // a pool whose share is checked, in [sharedFrom, sharedTo)
        double share;
    };
    // Most rows sit on both sides of a change of band, such as 5 and 6 or 10 and 11 levels. Shares
    // written as fractions are even draws: 17 to 23 are 7 of 24 indexes, and 57 to 96 are 40 of
    // the 87 from 10 to 96. The others, such as 0.21, are weighted towards the harder pools.
    const Band bands[] = {
        {0, 0, 17, 0, 17, 1.0},          {5, 0, 17, 0, 17, 1.0},    {6, 0, 24, 17, 24, 7.0 / 24},
        {10, 0, 24, 0, 24, 1.0},         {11, 0, 57, 0, 17, 0.21},  {20, 0, 57, 0, 17, 0.21},
        {21, 0, 77, 0, 17, 0.11},        {30, 0, 77, 0, 17, 0.11},  {31, 10, 97, 10, 97, 1.0},
        {40, 10, 97, 57, 97, 40.0 / 87}, {45, 10, 97, 57, 97, 0.8}, {60, 57, 97, 57, 97, 1.0},
    };
    // At 20000 draws the standard error of a share is at most about 0.0035, so the tolerance of
    // 0.015 leaves over four of them.
    constexpr int kDraws = 20000;
    for (const Band& band : bands) {
        SCOPED_TRACE("LevelsPassed " + std::to_string(band.levelsPassed));
        game.stage().LevelsPassed = band.levelsPassed;
        int inShared = 0;
        std::set<int> seen;
        for (int i = 0; i < kDraws; ++i) {
            const int previous = game.stage().currentTrap;
            const int index = game.stage().ChooseTrapIndex();
            ASSERT_NE(index, previous);
            ASSERT_GE(index, band.min);
            ASSERT_LT(index, band.max);
            seen.insert(index);
            inShared += index >= band.sharedFrom && index < band.sharedTo;
            // The draw is compared with currentTrap, so each result is stored here to become the
            // one that the next draw must avoid.
            game.stage().currentTrap = index;
        }
        EXPECT_EQ(static_cast<int>(seen.size()), band.max - band.min)
            << "every index of the band is drawn";
        EXPECT_NEAR(static_cast<double>(inShared) / kDraws, band.share, 0.015);
    }
    game.stage().LevelsPassed = 41;
    game.stage().ChooseTrapIndex();
    EXPECT_FLOAT_EQ(game.stage().difficultyPercentage, 72.0f);
}

TEST(StageStreaming, ARepeatInTheFirstBandIsRedrawnAmongTheFirstTen) {
    StageTestGame game;
    game.stage().LevelsPassed = 3;
    // With 12 last, a first draw of 12 (1 in 17) becomes one of 0 to 9: those ten share 11/17,
    // where a redraw over the whole band would give them 10/16.
    constexpr int kDraws = 60000;
    int low = 0;
    for (int i = 0; i < kDraws; ++i) {
        // Set again before each draw, so that all of them face the same previous segment.
        game.stage().currentTrap = 12;
        const int index = game.stage().ChooseTrapIndex();
        ASSERT_NE(index, 12);
        low += index < 10;
    }
    // A first draw lands below 10 in 10 of 17 cases, and the redrawn 12 adds one more: 11/17 is
    // about 0.647. The other rule would give 0.625, which lies well outside the tolerance of
    // 0.008.
    EXPECT_NEAR(static_cast<double>(low) / kDraws, 11.0 / 17.0, 0.008);
}

TEST(StageStreaming, VideoSegmentsCycleWithoutItemsButStillMirrorAndCarryStars) {
    StageTestGame game({.sets = {{"StageManager.VideoTrapIndexes", "8,15"},
                                 {"StageManager.itemRate", "100"},
                                 {"StageManager.starRate", "100"}}});
    game.Frames(2);
    // lastTrapGroupReachY moves down with each spawn, so it is read afresh every time. The five
    // segments added here join the five from the launch, which makes the ten expected below.
    for (int i = 0; i < 5; ++i) game.stage().SpawnTrapGroup(game.stage().lastTrapGroupReachY);
    const std::vector<std::string> names = game.SegmentNames();
    ASSERT_EQ(names.size(), 10u);
    std::set<float> mirrors;
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], i % 2 == 0 ? "TrapGroup8" : "TrapGroup15");
    game.Seconds(0.2f);
    for (TrapGroup* segment : game.stage().listTraps) {
        EXPECT_EQ(segment->item, nullptr);
        EXPECT_NE(segment->itemStar, nullptr);
        mirrors.insert(segment->transform().localScale().x);
    }
    // Both directions must turn up among these ten segments; the game's fixed seed keeps that from
    // varying between runs.
    EXPECT_EQ(mirrors, (std::set<float>{-1.0f, 1.0f}));
}

TEST(StageStreaming, TheEleventhSegmentAndTheTwentyFirstBackgroundBlockRecycleTheOldest) {
    StageTestGame game;
    game.Frames(1);
    StageManager& stage = game.stage();
    while (stage.listTraps.size() < 10) stage.SpawnTrapGroup(stage.lastTrapGroupReachY);
    // Both pointers are taken before the list shifts. A recycled segment goes back to the pool
    // instead of being destroyed, so oldest can still be read afterwards.
    TrapGroup* oldest = stage.listTraps.front();
    TrapGroup* second = stage.listTraps[1];
    stage.SpawnTrapGroup(stage.lastTrapGroupReachY);
    EXPECT_EQ(stage.listTraps.size(), 10u);
    EXPECT_EQ(stage.listTraps.front(), second);
    EXPECT_FALSE(oldest->gameObject().activeSelf());
    EXPECT_FALSE(ObjectPool::Instance()->IsSpawned(oldest->gameObject()));

    while (stage.listBgBlocks.size() < 20) stage.SpawnBgBlock({0.0f, -1.0f, 0.0f});
    BgBlock* oldestBlock = stage.listBgBlocks.front();
    stage.SpawnBgBlock({0.0f, -2.0f, 0.0f});
    EXPECT_EQ(stage.listBgBlocks.size(), 20u);
    // The new block must be a different object from the one just handed back, so the search goes
    // by pointer.
    EXPECT_EQ(std::count(stage.listBgBlocks.begin(), stage.listBgBlocks.end(), oldestBlock), 0);
    EXPECT_FALSE(ObjectPool::Instance()->IsSpawned(oldestBlock->gameObject()));
}

TEST(StageStreaming, ARunDownTheShaftKeepsTenSegmentsStackedBelowEachOther) {
    StageTestGame game;
    game.Play();
    // Carry the ball far down the shaft; the camera follows and the stage streams after it.
    game.ball().col2D->SetEnabled(false);
    // Moves the ball 40 * 4 = 160 units down in small steps, with 20 frames after each for the
    // camera to follow and the stage to spawn. With its collider off, nothing on the way can stop
    // the ball.
    for (int i = 0; i < 40; ++i) {
        game.ball().transform().SetPosition(
            {0.0f, game.ball().transform().position().y - 4.0f, 0.0f});
        game.Frames(20);
    }
    const auto& traps = game.stage().listTraps;
    EXPECT_EQ(traps.size(), 10u);
    for (size_t i = 1; i < traps.size(); ++i)
        EXPECT_FLOAT_EQ(traps[i]->transform().position().y, traps[i - 1]->GetY());
    // The stage looks at the camera before the camera follows the ball in a frame, so it is
    // compared with where the camera stood when the last frame began.
    const float camera = game.app.scene().stageCamera->transform().position().y;
    game.Frames(1);
    // The lowest segment must end below the bottom edge of the view, half a screen under the
    // camera, or the player would see an empty shaft.
    EXPECT_LT(game.stage().lastTrapGroupReachY, camera - GlobalManager::ScreenSize.y * 0.5f);
    EXPECT_GT(traps.front()->transform().position().y, camera)
        << "the oldest live segment is still above the camera";
}
