/*
 * Takes segments from the object pool through a complete test game and checks what setting one up
 * does over the following tenths of a second. Spawn gets a segment, places it and calls SetUp;
 * RecycleSelf gives it back, and the next Spawn of the same index is expected to return the same
 * copy. The tests depend on this reuse to show that a used segment starts afresh. Delays matter:
 * items and the pose reset come about 0.1 s after the set-up, and bodies are released after 0.3 s.
 */
#include <gtest/gtest.h>

#include "platform/Joint2D.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Rigidbody2D.h"
#include "stage/GlobalManager.h"
#include "stage/StageTestGame.h"
#include "stage/TrapGroupNames.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using hoopfall::testing::StageTestGame;

namespace {

/// A segment taken from the pool into the stage, as the stage does, and set up.
TrapGroup& Spawn(StageTestGame& game, int index, int item = TrapGroup::kNoItem, bool star = false) {
    GameObject* object =
        ObjectPool::Instance()->Spawn(TrapGroupNames::Of(index), &game.stage().transform());
    EXPECT_NE(object, nullptr) << index;
    // Placed well below the stage's origin before SetUp is called, as the position is part of what
    // the set-up finds.
    object->transform().SetLocalPosition({0.0f, -20.0f, 0.0f});
    TrapGroup& segment = *object->GetComponent<TrapGroup>();
    segment.SetUp(item, star);
    return segment;
}

/// The first authored segment whose one interactive body is dynamic and held by a joint.
int FindSwingingSegment(StageTestGame& game) {
    // Tries the segments in order, giving each one back before the next is taken, and answers -1
    // if none fits.
    for (int index = 0; index <= TrapGroupNames::kLastIndex; ++index) {
        TrapGroup& segment = Spawn(game, index);
        // Reads the cached kinematic flag rather than the body's own, because after a set-up the
        // body is held kinematic whatever its authored type. The result is stored before the
        // segment is recycled.
        const bool fits = segment.interactiveRigids.size() == 1 &&
                          segment.interactiveJoints.size() == 1 &&
                          !segment.cachedInteractiveTransforms.empty() &&
                          !segment.cachedInteractiveTransforms[0].IsKinematic;
        segment.RecycleSelf();
        if (fits) return index;
    }
    return -1;
}

}  // namespace

TEST(SegmentSetUp, InteractiveBodiesStayFrozenInTheirAuthoredPoseForThreeTenthsOfASecond) {
    StageTestGame game;
    game.Frames(2);
    const int index = FindSwingingSegment(game);  // a dynamic plank on a hinge, or the like
    ASSERT_GE(index, 0) << "no segment has a dynamic body on a joint";
    TrapGroup& seesaw = Spawn(game, index);
    ASSERT_EQ(seesaw.interactiveRigids.size(), 1u);
    Rigidbody2D& plank = *seesaw.interactiveRigids[0];
    Joint2D& hinge = *seesaw.interactiveJoints[0];
    // Read straight after the set-up, before any frame could let the body move.
    const Vector3 authored = plank.transform().localPosition();
    ASSERT_FALSE(seesaw.cachedInteractiveTransforms[0].IsKinematic);

    // Knock it about, give it back and take it again: the next use starts from the authored pose.
    game.Seconds(0.5f);
    plank.transform().SetLocalPosition(authored + Vector3{0.4f, -0.3f, 0.0f});
    plank.transform().SetLocalEulerAngles({0.0f, 0.0f, 25.0f});
    seesaw.RecycleSelf();
    TrapGroup& again = Spawn(game, index);
    // The references to the plank and hinge were taken from the first use, so the checks below
    // mean something only if the copy is the same one.
    ASSERT_EQ(&again, &seesaw) << "the pool hands the same copy back";
    for (int frame = 0; frame < 17; ++frame) {  // up to 0.28 s after the set-up
        game.Frames(1);
        // Frames last 1/60 s, so the first six cover the 0.1 s before the reset, when the
        // disturbed pose may still be in place.
        if (frame < 6) continue;  // the reset runs 0.1 s in
        SCOPED_TRACE(frame);
        EXPECT_TRUE(plank.isKinematic());
        EXPECT_FALSE(hinge.enabled());
        EXPECT_EQ(plank.transform().localPosition(), authored);
        EXPECT_FLOAT_EQ(plank.transform().localEulerAngles().z, 0.0f);
    }
    // Nineteen frames have now run, 19 / 60 = 0.317 s, just past the hold, so the body is dynamic
    // and its joint works again.
    game.Frames(2);  // 0.31 s
    EXPECT_FALSE(plank.isKinematic());
    EXPECT_TRUE(hinge.enabled());
}

// Goes through the cases on segment 0, reusing one copy. The first case asks for a star before the
// tutorial is done and gets the item alone.
TEST(SegmentSetUp, TheItemSitsAtTheItemPointAndTheStarAboveTheHoopOnlyAfterTheTutorial) {
    struct Case {
        int item;
        bool star;
        bool tutorialDone;
        const char* itemName;  // nullptr: none
        bool starPlaced;
    };
    // The last case passes the item number 7, for which nothing is placed.
    const Case cases[] = {
        {TrapGroup::kReverseGravityItem, true, false, "ItemReverse", false},
        {TrapGroup::kLuckySpinItem, true, true, "ItemLuckySpin", true},
        {TrapGroup::kNoItem, true, true, nullptr, true},
        {7, false, true, nullptr, false},
    };
    StageTestGame game;
    game.Frames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        GlobalManager::IsTutDone = c.tutorialDone;
        TrapGroup& segment = Spawn(game, 0, c.item, c.star);
        game.Seconds(0.05f);
        EXPECT_EQ(segment.item, nullptr) << "placed only 0.1 s after the set-up";
        // Brings the total to 0.15 s, so the two checks stand on either side of the placing at 0.1
        // s.
        game.Seconds(0.1f);
        if (c.itemName) {
            ASSERT_NE(segment.item, nullptr);
            EXPECT_EQ(segment.item->name(), c.itemName);
            EXPECT_EQ(segment.item->transform().parent(), &segment.transform());
            EXPECT_EQ(segment.item->transform().localPosition(),
                      segment.reversePoint->localPosition());
        } else {
            EXPECT_EQ(segment.item, nullptr);
        }
        if (c.starPlaced) {
            ASSERT_NE(segment.itemStar, nullptr);
            // The star hangs on the hoop and not on the segment, 0.15 above it in local units, and
            // so moves with the hoop.
            EXPECT_EQ(segment.itemStar->transform().parent(), &segment.basket->transform());
            EXPECT_EQ(segment.itemStar->transform().localPosition(), (Vector3{0.0f, 0.15f, 0.0f}));
        } else {
            EXPECT_EQ(segment.itemStar, nullptr);
        }
        // The next set-up of the same copy gives the old item and star back to the pool.
        GameObject* oldItem = segment.item;
        GameObject* oldStar = segment.itemStar;
        segment.RecycleSelf();
        TrapGroup& reused = Spawn(game, 0);
        ASSERT_EQ(&reused, &segment);
        // Cases without an item or star leave a null pointer here, which passes the check without
        // a question to the pool.
        for (GameObject* old : {oldItem, oldStar})
            EXPECT_TRUE(!old || !ObjectPool::Instance()->IsSpawned(*old));
        // Waits past the 0.1 s delay, so a placement left over from the earlier set-up would be
        // noticed.
        game.Seconds(0.15f);
        EXPECT_EQ(reused.item, nullptr);
        EXPECT_EQ(reused.itemStar, nullptr);
        reused.RecycleSelf();
    }
}

// Sweeps the range from kFirstIndex to kLastIndex, asking for an item and a star each time, to
// catch a segment that lacks a part the set-up needs.
TEST(SegmentSetUp, EverySegmentTheStageCanDrawSetsUpWithItsHoopArmed) {
    StageTestGame game;
    game.Frames(2);
    for (int index = TrapGroupNames::kFirstIndex; index <= TrapGroupNames::kLastIndex; ++index) {
        SCOPED_TRACE(index);
        TrapGroup& segment = Spawn(game, index, TrapGroup::kReverseGravityItem, true);
        // Passes both the item delay of 0.1 s and the hold of 0.3 s, so the segment is fully in
        // play when checked.
        game.Seconds(0.4f);
        EXPECT_TRUE(segment.basket->gameObject().activeInHierarchy());
        for (Collider2D* c : segment.basket->colliders) EXPECT_TRUE(c->enabled());
        // The height a segment reports must lie below its own origin.
        EXPECT_LT(segment.GetY(), segment.transform().position().y);
        EXPECT_NE(segment.item, nullptr);
        EXPECT_NE(segment.itemStar, nullptr);
        segment.RecycleSelf();
    }
    // Searching backwards from position 0 matches only at the start of a line, so a line that
    // mentions "error" further on does not fail the test.
    for (const std::string& line : Log::Lines())
        EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
}
