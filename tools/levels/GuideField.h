#pragma once

#include <functional>
#include <vector>

#include "levels/WorldShape.h"

namespace hoopfall::levels {

/// A grid over the shaft that estimates how long the ball needs from any free point to a goal,
/// going around the still pieces: sideways travel is slow (a hop drifts 0.2 units/s), climbing
/// costs taps, falling is nearly free. The search ranks its candidates by it.
class GuideField {
  public:
    GuideField(float minX, float maxX, float minY, float maxY, float cell);

    /// Marks the cells whose centre lies within `clearance` of `shape` as blocked.
    void Block(const WorldShape& shape, float clearance);
    bool blocked(platform::Vector2 p) const;

    /// Time-to-go estimates to the free cells for which `goal` holds.
    std::vector<float> Solve(const std::function<bool(platform::Vector2)>& goal) const;
    /// The estimate of `costs` at `p`; a large value outside the grid or in a blocked cell.
    float At(const std::vector<float>& costs, platform::Vector2 p) const;

    static constexpr float kUnreachable = 1e6f;

  private:
    int Index(platform::Vector2 p) const;
    platform::Vector2 Centre(int ix, int iy) const;

    float minX_, minY_, cell_;
    int width_, height_;
    std::vector<char> blocked_;
};

}  // namespace hoopfall::levels
