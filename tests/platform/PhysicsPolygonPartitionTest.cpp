/*
 * Checks that outlines are cut into convex pieces with few enough corners, and that outlines
 * enclosing nothing are refused. One partition object is reused for a whole list of outlines, so a
 * Split must not keep pieces from the one before. The pieces are judged by corner count, turning
 * direction and summed area rather than by their exact corners, which leaves the splitter free to
 * choose where it cuts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Mathf.h"
#include "platform/PolygonPartition2D.h"

using namespace hoopfall::platform;

namespace {

std::vector<Vector2> RegularPolygon(int corners, float radius) {
    std::vector<Vector2> points;
    for (int i = 0; i < corners; ++i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(corners);
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

// Takes the cross product of each pair of neighbouring edges, wrapping past the last corner; a
// clockwise turn comes out negative. The small allowance lets straight corners, whose product is
// 0, pass despite rounding.
bool Convex(std::span<const Vector2> piece) {
    for (size_t i = 0; i < piece.size(); ++i) {
        Vector2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
        Vector2 u = b - a, v = c - b;
        if (u.x * v.y - u.y * v.x < -1e-6f) return false;
    }
    return true;
}

}  // namespace

TEST(PhysicsPolygonPartition, SplitsIntoConvexCounterClockwisePiecesCoveringTheArea) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        int pieces;  // 0: any number
    };
    std::vector<Vector2> clockwiseSquare = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::vector<Vector2> l = {{1, 0}, {3, 0}, {3, 1}, {2.5f, 1}, {2.5f, 0.4f}, {1, 0.4f}};
    std::vector<Vector2> mirroredL;
    for (Vector2 p : l) mirroredL.push_back({-p.x, p.y});
    std::vector<Vector2> withRepeats = {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0, 1}, {0, 0}};
    // A cut puts both its end corners into both pieces, so twelve corners become 14 over two
    // pieces, for example 8 and 6.
    const Case cases[] = {
        {"clockwise square", clockwiseSquare, 1},
        {"octagon in one piece", RegularPolygon(8, 1.0f), 1},
        {"twelve corners", RegularPolygon(12, 1.0f), 2},
        {"concave L", l, 0},
        {"mirrored concave L", mirroredL, 0},
        {"repeated and straight-line corners", withRepeats, 1},
    };
    PolygonPartition2D partition;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(partition.Split(c.outline));
        if (c.pieces > 0) {
            EXPECT_EQ(partition.pieceCount(), c.pieces);
        }
        float area = 0.0f;
        for (int i = 0; i < partition.pieceCount(); ++i) {
            std::span<const Vector2> piece = partition.piece(i);
            EXPECT_LE(piece.size(), static_cast<size_t>(PolygonPartition2D::kMaxPieceCorners));
            EXPECT_GT(PolygonPartition2D::SignedArea2(piece), 0.0f) << "piece " << i;
            EXPECT_TRUE(Convex(piece)) << "piece " << i;
            area += PolygonPartition2D::SignedArea2(piece);
        }
        // Clockwise outlines have a negative signed area while their pieces must be positive,
        // hence the fabs.
        EXPECT_NEAR(area, std::fabs(PolygonPartition2D::SignedArea2(c.outline)), 1e-4f);
    }
}

TEST(PhysicsPolygonPartition, RefusesOutlinesWithoutArea) {
    PolygonPartition2D partition;
    const std::vector<Vector2> cases[] = {
        {},
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 0}, {2, 0}},
        {{0, 0}, {1, 1}, {1, 1}, {0, 0}},
    };
    // The last outline has four entries but only two distinct points, so counting entries is not
    // enough to refuse it.
    for (const auto& outline : cases) {
        EXPECT_FALSE(partition.Split(outline));
        EXPECT_EQ(partition.pieceCount(), 0);
    }
}
