#pragma once

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/ObjectPool.h"
#include "platform/Physics2D.h"
#include "platform/TweenManager.h"
#include "platform/Vector2.h"

namespace hoopfall::platform {
class GameObject;
class ObjectTemplate;
class Transform;
}  // namespace hoopfall::platform

namespace hoopfall {
class Basket;
class TrapGroup;
}  // namespace hoopfall

namespace hoopfall::levels {

/// A headless world holding copies of one segment between the shaft's side walls, as the stage
/// places a segment: copy k has its origin at (0, −k × kCopySpacing), optionally mirrored, and
/// every copy is set up at the same moment with no item and no star, so all copies run the same
/// timeline. Runs the game's own loop: frames of 1/60 s over the fixed 0.02 s physics step, so
/// tweens, timers and routines tick as they do in play. Every run of the same taps is the same
/// run.
class SegmentWorld {
  public:
    /// Inner face of the side walls, as the stage's borders put them.
    static constexpr float kWallInnerX = 3.05f;
    /// Vertical distance between copies: far beyond any beam or segment height.
    static constexpr float kCopySpacing = 40.0f;

    /// One copy of the segment.
    struct Copy {
        platform::GameObject* root = nullptr;
        TrapGroup* segment = nullptr;
        /// Every hoop of the copy, the main one first.
        std::vector<Basket*> hoops;
        /// World position of the copy's origin.
        platform::Vector2 origin;
    };

    SegmentWorld(const platform::ObjectTemplate& segment, bool mirrored, int copies = 1);
    ~SegmentWorld();
    SegmentWorld(const SegmentWorld&) = delete;
    SegmentWorld& operator=(const SegmentWorld&) = delete;

    /// Length of one game frame, seconds.
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    /// Runs one game frame (none, one or two physics steps, as the fixed step falls).
    void Step();
    /// Frames run since the segments were set up.
    int frames() const { return frames_; }
    /// Makes the first copy's side walls ride up and down with `target`, as the game's walls ride
    /// with the camera that follows the ball.
    void FollowWalls(platform::Transform& target);

    platform::Scene& scene() { return engine_.scene(); }
    const std::vector<Copy>& copies() const { return copies_; }
    const Copy& first() const { return copies_.front(); }
    platform::GameObject& root() const { return *copies_.front().root; }
    const std::vector<Basket*>& hoops() const { return copies_.front().hoops; }
    /// Position of the first copy's lowest point, relative to its origin.
    platform::Vector2 lowest() const;
    /// Position of the first copy's revive point, relative to its origin.
    platform::Vector2 revive() const;

  private:
    platform::Engine engine_;
    platform::Physics2D physics_{engine_.scene()};
    platform::TweenManager tweens_{engine_.scene()};
    platform::ObjectPool pool_{engine_.scene()};
    std::vector<Copy> copies_;
    std::vector<platform::GameObject*> walls_;
    int frames_ = 0;
};

}  // namespace hoopfall::levels
