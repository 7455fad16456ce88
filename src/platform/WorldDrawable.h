#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace hoopfall::platform {

class SpriteBatch;

/// The base of every component the renderer draws in the world (sprites, particles).
///
/// The renderer draws the live ones by ascending `sortingOrder`; equal orders keep the order in
/// which the drawables were created, so a scene always draws the same way.
class WorldDrawable : public Component {
  public:
    WorldDrawable();
    ~WorldDrawable() override;

    int sortingOrder() const { return sortingOrder_; }
    /// Higher orders draw later, over lower ones.
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// Sequence number given at creation; breaks ties between equal sorting orders.
    std::uint64_t creationIndex() const { return creationIndex_; }

    /// Adds this drawable's quads, in world units, to the frame.
    virtual void DrawWorld(SpriteBatch& batch) const = 0;

    /// Every drawable that exists, live or not, in creation order.
    static const std::vector<WorldDrawable*>& all() { return all_; }

  private:
    static inline std::vector<WorldDrawable*> all_;
    static inline std::uint64_t nextCreationIndex_ = 0;

    int sortingOrder_ = 0;
    std::uint64_t creationIndex_;
};

}  // namespace hoopfall::platform
