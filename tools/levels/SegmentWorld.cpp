/*
 * Builds a headless physics scene with one or more copies of a segment, each between its own pair
 * of walls, and advances it frame by frame. The constructor does the whole setup in order: global
 * state, systems, walls, copies, and last the start of every copy. After that, callers step the
 * world and read positions, which come from the first copy.
 */
#include "levels/SegmentWorld.h"

#include <stdexcept>

#include "pieces/Basket.h"
#include "pieces/TargetFollower.h"
#include "pieces/TrapGroup.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/ObjectTemplate.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "stage/Constants.h"
#include "stage/GlobalManager.h"

namespace hoopfall::levels {

using namespace platform;

SegmentWorld::SegmentWorld(const ObjectTemplate& segment, bool mirrored, int copies) {
    Time::Reset();
    Random::InitState(1u);
    Physics2D::SetGravity(Physics2D::kDefaultGravity);
    // Played after the tutorial: the hint logic stays quiet and stars may be placed.
    GlobalManager::IsTutDone = true;
    engine_.AddSystem(physics_);
    engine_.AddSystem(tweens_);

    Scene& scene = engine_.scene();
    // Walls for each copy on its own: one tall wall would touch every body of every copy in the
    // broad phase and slow the whole world down.
    for (int k = 0; k < copies; ++k) {
        GameObject& walls = scene.CreateObject("Borders");
        // The boxes are 30 tall and centred 8 below the copy's origin, so they reach from 7 above
        // it to 23 below. With copies 40 apart, that leaves 10 units between one copy's walls and
        // the next.
        walls.transform().SetLocalPosition(
            {0.0f, -kCopySpacing * static_cast<float>(k) - 8.0f, 0.0f});
        walls_.push_back(&walls);
        for (float side : {-1.0f, 1.0f}) {
            GameObject& wall =
                scene.CreateObject(side < 0 ? "BorderLeft" : "BorderRight", &walls.transform());
            wall.SetTag(std::string(Constants::Tag::Border));
            // The box is 1 wide, so its centre sits at 3.55 to put the inner face at 3.05.
            wall.transform().SetLocalPosition({side * (kWallInnerX + 0.5f), 0.0f, 0.0f});
            auto& box = wall.AddComponent<BoxCollider2D>(Vector2{1.0f, 30.0f});
            box.SetFriction(0.0f);
        }
    }

    GameObject& stage = scene.CreateObject("Stage");
    for (int k = 0; k < copies; ++k) {
        Copy copy;
        copy.origin = {0.0f, -kCopySpacing * static_cast<float>(k)};
        copy.root = &segment.Instantiate(scene, &stage.transform());
        copy.root->transform().SetLocalPosition({copy.origin.x, copy.origin.y, 0.0f});
        if (mirrored) copy.root->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
        copy.root->SetActive(true);
        copy.segment = copy.root->GetComponent<TrapGroup>();
        // Checked here because the code below and the accessors use the TrapGroup without testing
        // it, and the main hoop has to be first in the list.
        if (!copy.segment || !copy.segment->basket)
            throw std::runtime_error("the segment has no TrapGroup with a hoop");
        copy.hoops.push_back(copy.segment->basket);
        for (Basket* extra : copy.segment->additionalBaskets)
            if (extra) copy.hoops.push_back(extra);
        copies_.push_back(std::move(copy));
    }
    // A separate loop, so that no copy starts before all of them exist; no frame runs in between,
    // which keeps their timelines equal.
    for (Copy& copy : copies_) copy.segment->SetUp(TrapGroup::kNoItem, false);
}

SegmentWorld::~SegmentWorld() = default;

void SegmentWorld::Step() {
    engine_.RunFrame(kFrameSeconds);
    ++frames_;
}

void SegmentWorld::FollowWalls(Transform& target) {
    // Only the first copy's walls get a follower; those of the other copies stay where they were
    // built.
    auto& follower = walls_.front()->AddComponent<TargetFollower>();
    follower.target = &target;
    follower.followDirection = Direction::Vertical;
}

Vector2 SegmentWorld::lowest() const {
    const TrapGroup& t = *first().segment;
    return t.lowestTransform ? t.lowestTransform->position().XY() - first().origin
                             : Vector2{0.0f, -8.0f};
}

Vector2 SegmentWorld::revive() const {
    return first().segment->GetRevivePoint() - first().origin;
}

}  // namespace hoopfall::levels
