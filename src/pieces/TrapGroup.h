#pragma once

#include <optional>
#include <vector>

#include "pieces/TrapGroupInteractive.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Vector2.h"

namespace hoopfall::platform {
class Collider2D;
class GameObject;
class Joint2D;
class Rigidbody2D;
class Transform;
}  // namespace hoopfall::platform

namespace hoopfall {

class Basket;
class BaseTweener;

/// One pre-authored segment of the shaft. On every reuse it puts itself back into its authored
/// pose, freezes for 0.3 s, places its item and star, and runs its tutorial hint.
class TrapGroup : public platform::Component {
  public:
    /// Item codes for SetUp.
    static constexpr int kNoItem = 0;
    static constexpr int kReverseGravityItem = 1;
    static constexpr int kLuckySpinItem = 2;

    platform::Transform* lowestTransform = nullptr;
    Basket* basket = nullptr;
    std::vector<Basket*> additionalBaskets;
    platform::Transform* revivePoint = nullptr;
    platform::Transform* reversePoint = nullptr;
    platform::Transform* tutPoint = nullptr;
    /// The item and star spawned for the current use, or none.
    platform::GameObject* item = nullptr;
    platform::GameObject* itemStar = nullptr;
    std::vector<platform::Rigidbody2D*> interactiveRigids;
    std::vector<platform::Joint2D*> interactiveJoints;
    std::vector<TrapGroupInteractive> cachedInteractiveTransforms;
    std::vector<BaseTweener*> tweeners;
    std::vector<platform::Collider2D*> TutColliders;
    /// Instance ids of TutColliders, built once.
    std::vector<int> TutColliderIDs;
    bool tutColliderIdsBuilt = false;
    /// Index of the HUD hint group of this segment; −1: no hint.
    int TutID = -1;
    double timeLapsed = 0.0;
    bool isTutShown = false;
    bool isTutReady = false;
    bool isCached = false;

    void SetUp(int itemCode, bool hasStar);
    void RecycleSelf();
    platform::Vector2 GetRevivePoint() const;
    float GetY() const;
    void DisableTut();
    void ShowTut();
    void HideTutGroup();
    void ResetAll();
    platform::Routine CoSetUp(int itemCode, bool hasStar);
    platform::Routine CoRevertRigidSettings();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    void RecordPoses();

    bool hidesOnPop_ = false;
};

}  // namespace hoopfall
