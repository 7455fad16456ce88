#pragma once

#include <span>
#include <vector>

#include "platform/Vector2.h"

namespace hoopfall::platform {

/// Splits a simple polygon (convex or not, either winding) into convex pieces of at most
/// kMaxPieceCorners corners, counter-clockwise: the shapes Box2D's polygons accept.
///
/// Keeps its buffers between calls, so splitting the same sizes again allocates nothing.
class PolygonPartition2D {
  public:
    /// Box2D's polygon corner limit.
    static constexpr int kMaxPieceCorners = 8;

    /// Splits `polygon`; false (and no pieces) when it has fewer than three distinct corners or
    /// no area.
    bool Split(std::span<const Vector2> polygon);
    int pieceCount() const { return static_cast<int>(pieceStarts_.size()) - 1; }
    /// The corners of piece `index`, counter-clockwise.
    std::span<const Vector2> piece(int index) const;

    /// Twice the signed area: positive for counter-clockwise corners.
    static float SignedArea2(std::span<const Vector2> polygon);

  private:
    void AddPiece(std::span<const Vector2> corners);
    void SplitConvex();
    void ClipEars();

    std::vector<Vector2> corners_;
    std::vector<int> remaining_;
    std::vector<Vector2> pieces_;
    std::vector<int> pieceStarts_{0};
};

}  // namespace hoopfall::platform
