/*
 * Keeps a tree of 2D poses with cached matrices. Local setters store their value and call
 * MarkDirty, which flags the world matrices of the whole subtree, raises the change stamps and
 * tells followers; a matrix is rebuilt only when it is next read. World setters convert into the
 * parent's space and go through the local ones. World angles, scale and z are gathered by walking
 * up the parents, not read from the matrix.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/TransformFollower.h"

namespace hoopfall::platform {

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    // A move leaves the turn and scale as they were: only the offset of the local map changes.
    local_.tx = p.x;
    // If a turn or scale is still pending, the later rebuild reads localPosition_ again and
    // arrives at the same offset.
    local_.ty = p.y;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(Vector3 e) {
    localEuler_ = e;
    localDirty_ = true;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    localDirty_ = true;
    MarkDirty();
}

const Affine2& Transform::LocalMatrix() const {
    if (localDirty_) {
        local_ = ComputeLocalMatrix();
        localDirty_ = false;
    }
    return local_;
}

Affine2 Transform::ComputeLocalMatrix() const {
    float rz = localEuler_.z * Mathf::Deg2Rad;
    float cz = std::cos(rz), sz = std::sin(rz);
    // An angle of 180 about y gives -1 and mirrors x; angles in between narrow the object, down to
    // about zero width at 90.
    float flipX = std::cos(localEuler_.y * Mathf::Deg2Rad);
    float flipY = std::cos(localEuler_.x * Mathf::Deg2Rad);
    float sx = localScale_.x * flipX;
    float sy = localScale_.y * flipY;
    return {cz * sx, sz * sx, -sz * sy, cz * sy, localPosition_.x, localPosition_.y};
}

const Affine2& Transform::WorldMatrix() const {
    if (worldDirty_) {
        // Asking the parent first refreshes any stale ancestors on the way up; the local map is
        // applied before the parent's.
        world_ = parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
        worldDirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const {
    const Affine2& m = WorldMatrix();
    float z = localPosition_.z;
    for (Transform* p = parent_; p; p = p->parent_) z += p->localPosition_.z;
    return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vector3 worldPosition) {
    if (!parent_) {
        SetLocalPosition(worldPosition);
        return;
    }
    Vector2 local = parent_->WorldMatrix().Inverse().Apply(worldPosition.XY());
    // The matrix carries no z, so depth is converted by subtraction: world 5 under a parent at 2
    // gives local 3.
    SetLocalPosition({local.x, local.y, worldPosition.z - parent_->position().z});
}

Vector3 Transform::eulerAngles() const {
    Vector3 e = localEuler_;
    for (Transform* p = parent_; p; p = p->parent_) e += p->localEuler_;
    return e;
}

void Transform::SetEulerAngles(Vector3 worldEuler) {
    SetLocalEulerAngles(parent_ ? worldEuler - parent_->eulerAngles() : worldEuler);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The world pose has to be read while the old parent is still linked.
    Vector3 worldPos = position();
    Vector3 worldEuler = eulerAngles();
    if (parent_) {
        auto& siblings = parent_->children_;
        // Pools take back their newest copies first: from the end, the copy is found at once.
        siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
    }
    parent_ = newParent;
    ++parentingEpoch_;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        Vector3 parentEuler = parent_ ? parent_->eulerAngles() : Vector3{};
        // Written directly instead of through SetLocalEulerAngles, so followers hear once, from
        // SetPosition, when both angle and position are in place.
        localEuler_ = worldEuler - parentEuler;
        localDirty_ = true;
        worldDirty_ = true;
        SetPosition(worldPos);
    } else {
        MarkDirty();
    }
    owner_->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The limit is taken after the removal, so it counts only the others: with four siblings,
    // index 9 becomes 3, the last place.
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

Transform* Transform::Find(std::string_view path) const {
    // An empty path returns this transform itself. At each level the first child with the name is
    // taken, without trying later namesakes if the rest of the path fails below it.
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->owner_->name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void Transform::AddFollower(TransformFollower& follower) {
    followers_.push_back(&follower);
}

void Transform::RemoveFollower(TransformFollower& follower) {
    std::erase(followers_, &follower);
}

// Runs in full even when the matrix is already dirty, so stamps grow and followers hear of each
// change. The flag is set before the followers are called, so one that reads this transform's
// WorldMatrix gets the new pose.
void Transform::MarkDirty() {
    worldDirty_ = true;
    ++changeStamp_;
    for (TransformFollower* follower : followers_) follower->OnTransformMoved();
    for (Transform* child : children_) child->MarkDirty();
}

}  // namespace hoopfall::platform
