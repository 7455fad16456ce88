/*
 * Estimates travel time over a grid by spreading costs outwards from the goal cells. Block marks
 * cells first, Solve then returns one cost per cell for a goal, and At looks a point up in such a
 * list. The costs are a snapshot: cells blocked later don't change a list already returned, and a
 * list fits only the grid that made it.
 */
#include "levels/GuideField.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace hoopfall::levels {

using namespace platform;

namespace {
// Seconds per world unit: sideways at the hop's drift, up by quick taps, down by falling.
constexpr float kSideways = 5.0f;
constexpr float kUp = 1.6f;
constexpr float kDown = 0.3f;
}  // namespace

// There is at least one cell each way; sizes round up, so the last cells may reach past the
// maximum.
GuideField::GuideField(float minX, float maxX, float minY, float maxY, float cell)
    : minX_(minX),
      minY_(minY),
      cell_(cell),
      width_(std::max(1, static_cast<int>(std::ceil((maxX - minX) / cell)))),
      height_(std::max(1, static_cast<int>(std::ceil((maxY - minY) / cell)))),
      blocked_(static_cast<size_t>(width_ * height_), 0) {}

Vector2 GuideField::Centre(int ix, int iy) const {
    return {minX_ + (static_cast<float>(ix) + 0.5f) * cell_,
            minY_ + (static_cast<float>(iy) + 0.5f) * cell_};
}

int GuideField::Index(Vector2 p) const {
    // Uses floor because a plain cast rounds towards zero: -0.5 would land in column 0 instead of
    // outside.
    const int ix = static_cast<int>(std::floor((p.x - minX_) / cell_));
    const int iy = static_cast<int>(std::floor((p.y - minY_) / cell_));
    if (ix < 0 || iy < 0 || ix >= width_ || iy >= height_) return -1;
    return iy * width_ + ix;
}

void GuideField::Block(const WorldShape& shape, float clearance) {
    for (int iy = 0; iy < height_; ++iy)
        for (int ix = 0; ix < width_; ++ix)
            if (shape.Distance(Centre(ix, iy)) < clearance)
                blocked_[static_cast<size_t>(iy * width_ + ix)] = 1;
}

bool GuideField::blocked(Vector2 p) const {
    const int i = Index(p);
    // Outside the grid counts as blocked.
    return i < 0 || blocked_[static_cast<size_t>(i)];
}

std::vector<float> GuideField::Solve(const std::function<bool(Vector2)>& goal) const {
    std::vector<float> cost(blocked_.size(), kUnreachable);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    for (int iy = 0; iy < height_; ++iy)
        for (int ix = 0; ix < width_; ++ix) {
            const int i = iy * width_ + ix;
            if (!blocked_[static_cast<size_t>(i)] && goal(Centre(ix, iy))) {
                cost[static_cast<size_t>(i)] = 0.0f;
                open.push({0.0f, i});
            }
        }
    while (!open.empty()) {
        const auto [c, i] = open.top();
        open.pop();
        // A cheaper way found later is pushed as a second item, so the outdated one is skipped
        // here.
        if (c > cost[static_cast<size_t>(i)]) continue;
        const int ix = i % width_, iy = i / width_;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dy) continue;
                const int nx = ix + dx, ny = iy + dy;
                if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                const int n = ny * width_ + nx;
                if (blocked_[static_cast<size_t>(n)]) continue;
                // The ball moves from n to i: (−dx, −dy) cells.
                const float sideways = kSideways * cell_ * static_cast<float>(std::abs(dx));
                // The search runs backwards from the goal, so a neighbour below (dy = -1) means a
                // climb: with 0.1 cells a step costs 0.16 up, 0.03 down and 0.5 sideways.
                const float vertical = -dy > 0 ? kUp * cell_ : (-dy < 0 ? kDown * cell_ : 0.0f);
                // Both motions happen at once, so a diagonal costs the slower one: max(0.5, 0.16)
                // = 0.5.
                const float step = std::max(sideways, vertical);
                if (c + step < cost[static_cast<size_t>(n)]) {
                    cost[static_cast<size_t>(n)] = c + step;
                    open.push({c + step, n});
                }
            }
    }
    return cost;
}

float GuideField::At(const std::vector<float>& costs, Vector2 p) const {
    // A ball touching a piece may sit in a blocked cell: take the best free cell next to it.
    float best = kUnreachable;
    // Looks at the point's own cell, then one and two cells out, and stops at the first ring with
    // a reachable cell. With 0.1 cells, ring 2 adds 0.2 to the estimate; finding nothing leaves
    // kUnreachable.
    for (int ring = 0; ring <= 2 && best >= kUnreachable; ++ring)
        for (int dy = -ring; dy <= ring; ++dy)
            for (int dx = -ring; dx <= ring; ++dx) {
                const int i = Index(
                    {p.x + static_cast<float>(dx) * cell_, p.y + static_cast<float>(dy) * cell_});
                if (i >= 0)
                    best = std::min(
                        best, costs[static_cast<size_t>(i)] + static_cast<float>(ring) * cell_);
            }
    return best;
}

}  // namespace hoopfall::levels
