/*
 * Runs one trap segment through its reuse from a pool. The first enable records the poses of the
 * interactive bodies; SetUp then swaps the pickups, and its routine puts everything back to those
 * poses, frozen, before a second routine hands the bodies back to physics and restarts the tweens.
 * Alongside this, a segment with a TutID of 0 or more shows its hint after a stay in view and
 * hides it on a pop, on leaving the view or on being disabled.
 */
#include "pieces/TrapGroup.h"

#include "camera/RigCameraController.h"
#include "pieces/BaseTweener.h"
#include "pieces/Basket.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Joint2D.h"
#include "platform/ObjectPool.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/Time.h"
#include "stage/GlobalManager.h"
#include "ui/UIController.h"

namespace hoopfall {

using namespace platform;

// Poses are matched to bodies by index, so a null body still gets an empty entry; skipping it
// would shift each later pose onto the wrong body.
void TrapGroup::RecordPoses() {
    cachedInteractiveTransforms.clear();
    for (Rigidbody2D* body : interactiveRigids) {
        if (!body) {
            cachedInteractiveTransforms.push_back({});
            continue;
        }
        const Transform& t = body->transform();
        cachedInteractiveTransforms.push_back(
            {t.localPosition(), t.localEulerAngles(), t.localScale(), body->isKinematic()});
    }
}

void TrapGroup::OnEnable() {
    // Only a segment with a hint has anything to do each frame.
    SetPhasePaused(FramePhase::Update, TutID < 0);
    timeLapsed = 0.0;
    isTutShown = false;
    isTutReady = false;
    // Recorded on the first enable only: a reused segment may come back with its bodies displaced,
    // and those positions must not become the rest poses.
    if (!isCached) {
        RecordPoses();
        isCached = true;
    }
    if (basket)
        for (Collider2D* c : basket->colliders)
            if (c) c->gameObject().SetLayer(Physics2D::kIgnoreRaycastLayer);
    if (!tutColliderIdsBuilt) {
        tutColliderIdsBuilt = true;
        TutColliderIDs.clear();
        for (Collider2D* c : TutColliders)
            if (c) TutColliderIDs.push_back(c->GetInstanceID());
    }
}

// The old pickups go back to the pool before the pointers are cleared, since the routine that
// spawns new ones overwrites them only when it has something to spawn.
void TrapGroup::SetUp(int itemCode, bool hasStar) {
    if (ObjectPool* pool = ObjectPool::Instance()) {
        if (item) pool->Recycle(*item);
        if (itemStar) pool->Recycle(*itemStar);
    }
    item = nullptr;
    itemStar = nullptr;
    StartRoutine("CoSetUp", CoSetUp(itemCode, hasStar));
    if (TutID >= 0 && !GlobalManager::IsTutDone) ShowTut();
}

Routine TrapGroup::CoSetUp(int itemCode, bool hasStar) {
    // A frame at a time until the segment is cached, then a tenth of a second, at one wait.
    for (bool cached = false; !cached;) {
        cached = isCached;
        co_await (cached ? WaitFor{WaitKind::ScaledSeconds, 0.1f} : WaitFor{WaitKind::NextFrame});
    }
    ObjectPool* pool = ObjectPool::Instance();
    const char* itemName = itemCode == kLuckySpinItem        ? "ItemLuckySpin"
                           : itemCode == kReverseGravityItem ? "ItemReverse"
                                                             : nullptr;
    if (pool && itemName) {
        item = pool->Spawn(itemName, &transform());
        if (item && reversePoint) item->transform().SetLocalPosition(reversePoint->localPosition());
    }
    if (pool && hasStar && GlobalManager::IsTutDone && basket) {
        itemStar = pool->Spawn("ItemStar", &basket->transform());
        if (itemStar) itemStar->transform().SetLocalPosition({0.0f, 0.15f, 0.0f});
    }
    // Everything is frozen in its rest pose first; the routine started next waits 0.2 s before
    // letting it move.
    ResetAll();
    StartRoutine("CoRevertRigidSettings", CoRevertRigidSettings());
}

void TrapGroup::ResetAll() {
    for (BaseTweener* t : tweeners)
        if (t) t->Stop();
    // Keeps the indexed reads below in range: with 3 bodies but 2 recorded poses, all the poses
    // are taken again from where the bodies are now.
    if (cachedInteractiveTransforms.size() < interactiveRigids.size()) RecordPoses();
    if (basket) basket->SetUp();
    for (Basket* extra : additionalBaskets)
        if (extra) extra->SetUp();
    // Tweens are already stopped and joints are switched off before the bodies are moved, so
    // neither pulls on them while they are put back. The bodies stay kinematic until
    // CoRevertRigidSettings restores their recorded setting.
    for (Joint2D* joint : interactiveJoints)
        if (joint) joint->SetEnabled(false);
    for (size_t i = 0; i < interactiveRigids.size(); ++i) {
        Rigidbody2D* body = interactiveRigids[i];
        if (!body) continue;
        body->SetAngularVelocity(0.0f);
        body->SetKinematic(true);
        body->transform().SetLocalPosition(cachedInteractiveTransforms[i].LocalPosition);
        body->transform().SetLocalEulerAngles(cachedInteractiveTransforms[i].LocalEulerAngles);
    }
}

// Undoes the freeze in order: joints, then each body's own kinematic setting, and the tweens last,
// so they start from the restored layout.
Routine TrapGroup::CoRevertRigidSettings() {
    co_await WaitForSeconds{0.2f};
    for (Joint2D* joint : interactiveJoints)
        if (joint) joint->SetEnabled(true);
    for (size_t i = 0; i < interactiveRigids.size() && i < cachedInteractiveTransforms.size(); ++i)
        if (interactiveRigids[i])
            interactiveRigids[i]->SetKinematic(cachedInteractiveTransforms[i].IsKinematic);
    for (BaseTweener* t : tweeners)
        if (t) t->Restart();
}

Vector2 TrapGroup::GetRevivePoint() const {
    return revivePoint ? revivePoint->position().XY() : transform().position().XY();
}

float TrapGroup::GetY() const {
    return lowestTransform ? lowestTransform->position().y : transform().position().y;
}

void TrapGroup::Update() {
    if (TutID < 0) return;
    UIController* ui = UIController::Instance();
    if (ui && tutPoint) {
        const Vector3 p = tutPoint->position();
        ui->UpdateTutGroupPos(TutID, {p.x, p.y, 0.0f});
    }
    RigCameraController* camera = RigCameraController::Instance();
    // Without a camera controller the segment counts as in view.
    const bool outOfView = camera && camera->IsObjectOutOfView(transform());
    if (outOfView && isTutShown) {
        isTutShown = false;
        isTutReady = false;
        HideTutGroup();
    }
    if (!isTutReady) {
        if (!outOfView) {
            isTutReady = true;
            timeLapsed = Time::realtimeSinceStartup();
        }
        if (!isTutReady) return;
    }
    // The wait runs on real time, so the game's time scale does not stretch it: a segment first
    // seen at 40 s shows its hint at 55 s. The tiny addition absorbs rounding right at the limit.
    if (!isTutShown && Time::realtimeSinceStartup() - timeLapsed + 1e-6 >= 15.0) {
        isTutShown = true;
        ShowTut();
    }
}

void TrapGroup::ShowTut() {
    if (UIController* ui = UIController::Instance()) ui->ShowTutGroup(TutID);
    // One listener is enough: more of them would only hide the same hint again.
    if (basket && !hidesOnPop_) {
        hidesOnPop_ = true;
        basket->OnPop.push_back([this] { HideTutGroup(); });
    }
}

void TrapGroup::HideTutGroup() {
    if (UIController* ui = UIController::Instance()) ui->HideTutGroup(TutID);
}

// Marking the hint as shown while hiding it stops the timer in Update from bringing it up again.
// Leaving the view clears that mark, and the wait then starts over on return.
void TrapGroup::DisableTut() {
    if (TutID < 0) return;
    HideTutGroup();
    isTutShown = true;
    isTutReady = false;
}

void TrapGroup::OnDisable() {
    if (TutID < 0) return;
    HideTutGroup();
    isTutShown = false;
    isTutReady = false;
}

// The reset comes before the return to the pool, so the segment is stored with its tweens stopped,
// joints off and bodies kinematic in their rest poses; the next SetUp sets it moving again.
void TrapGroup::RecycleSelf() {
    ResetAll();
    if (ObjectPool* pool = ObjectPool::Instance()) pool->Recycle(gameObject());
}

}  // namespace hoopfall
