#pragma once

namespace hoopfall::platform {

/// Something that mirrors a transform's world pose elsewhere (a physics body or shape) and
/// wants to hear when that pose changes, so it can catch up later instead of polling.
class TransformFollower {
  public:
    /// The followed transform's world pose changed (it or an ancestor moved, or it re-parented).
    virtual void OnTransformMoved() = 0;

  protected:
    ~TransformFollower() = default;
};

}  // namespace hoopfall::platform
