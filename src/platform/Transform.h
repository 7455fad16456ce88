#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Affine2.h"
#include "platform/Vector3.h"

namespace hoopfall::platform {

class GameObject;
class TransformFollower;

/// Position, rotation and scale of a scene object, local to its parent, with world queries.
///
/// The world map is 2D: rotation about z turns, and a rotation of 180 degrees about x or y
/// flips the object (the cosine of those angles scales y and x). World z is the sum of the
/// local z positions. Property-like getters are camelCase; operations are PascalCase.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    /// Local Euler angles in degrees.
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    /// World position.
    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    /// World Euler angles: the parents' angles added to the local ones.
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 worldEuler);
    /// World scale: the parents' scales multiplied into the local one (flips by rotation excluded).
    Vector3 lossyScale() const;

    /// Local space of this object -> world space.
    const Affine2& WorldMatrix() const;
    Vector2 TransformPoint(Vector2 localPoint) const { return WorldMatrix().Apply(localPoint); }
    Vector2 InverseTransformPoint(Vector2 worldPoint) const {
        return WorldMatrix().Inverse().Apply(worldPoint);
    }

    Transform* parent() const { return parent_; }
    /// Re-parents this transform; with `worldPositionStays` the world pose is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_[static_cast<size_t>(index)]; }
    int GetSiblingIndex() const;
    /// Moves this transform to `index` among its siblings (clamped); later siblings draw on top.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Finds a descendant by a slash-separated path of names ("Hoop/Top"); nullptr if absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    /// Grows whenever the world pose of this transform changes (its own or an ancestor's).
    std::uint64_t changeStamp() const { return changeStamp_; }
    /// Grows whenever any transform gets a new parent, so cached ancestor lookups know to redo.
    static std::uint64_t parentingEpoch() { return parentingEpoch_; }

    /// `follower` hears every change of this transform's world pose until it is removed.
    void AddFollower(TransformFollower& follower);
    void RemoveFollower(TransformFollower& follower);

  private:
    friend class Scene;

    void MarkDirty();
    const Affine2& LocalMatrix() const;
    Affine2 ComputeLocalMatrix() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::vector<TransformFollower*> followers_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    mutable Affine2 world_{};
    mutable bool worldDirty_ = true;
    /// The local map only changes with the local values; a moving parent leaves it as it is.
    /// A new local position goes straight into its offset; turns and scales mark it dirty.
    mutable Affine2 local_{};
    mutable bool localDirty_ = true;
    std::uint64_t changeStamp_ = 1;
    static inline std::uint64_t parentingEpoch_ = 1;
};

}  // namespace hoopfall::platform
