/*
 * Turns an outline into convex pieces in two stages. Split first cleans the corners into corners_,
 * dropping repeats and forcing counter-clockwise order, then sends a convex outline to SplitConvex
 * and a concave one to ClipEars. Both hand their results to AddPiece, which packs the corners into
 * one flat array with a list of start offsets that piece() reads back. The tolerances scale with
 * the outline's extent, so the same shape splits alike at different sizes.
 */
#include "platform/PolygonPartition2D.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hoopfall::platform {

namespace {

// Positive when v turns counter-clockwise from u; the size is twice the area of the triangle they
// span.
float Cross(Vector2 u, Vector2 v) {
    return u.x * v.y - u.y * v.x;
}

// Inclusive of the edges, so a corner lying on a diagonal blocks that ear.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c, float tolerance) {
    // Expects a, b, c counter-clockwise, so an inside point is left of all three edges; the
    // tolerance widens the triangle slightly.
    return Cross(b - a, p - a) >= -tolerance && Cross(c - b, p - b) >= -tolerance &&
           Cross(a - c, p - c) >= -tolerance;
}

}  // namespace

// For the unit square (0,0), (1,0), (1,1), (0,1) the cross products are 0, 1, 1 and 0, giving 2,
// twice its area.
float PolygonPartition2D::SignedArea2(std::span<const Vector2> polygon) {
    float area2 = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i)
        area2 += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return area2;
}

// A square followed by a triangle leaves the starts 0, 4, 7, so piece 1 covers corners 4 to 6. The
// index must be below pieceCount(), and the span points into pieces_, so the next Split
// invalidates it.
std::span<const Vector2> PolygonPartition2D::piece(int index) const {
    auto start = static_cast<size_t>(pieceStarts_[static_cast<size_t>(index)]);
    auto end = static_cast<size_t>(pieceStarts_[static_cast<size_t>(index) + 1]);
    return std::span<const Vector2>(pieces_).subspan(start, end - start);
}

bool PolygonPartition2D::Split(std::span<const Vector2> polygon) {
    corners_.clear();
    pieces_.clear();
    // The leading 0 makes pieceCount() zero until a piece is added, which holds for the early
    // returns below.
    pieceStarts_.assign(1, 0);
    if (polygon.empty()) return false;

    Vector2 lo = polygon[0], hi = polygon[0];
    for (Vector2 p : polygon) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    // Compared with squared distances: an extent of 10 merges neighbouring corners at most 0.00001
    // apart.
    float nearSq = extent * 1e-6f * extent * 1e-6f;
    for (Vector2 p : polygon)
        if (corners_.empty() || (p - corners_.back()).SqrMagnitude() > nearSq)
            corners_.push_back(p);
    // The outline is closed implicitly, so a last corner repeating the first would form an edge of
    // no length.
    while (corners_.size() >= 2 && (corners_.back() - corners_.front()).SqrMagnitude() <= nearSq)
        corners_.pop_back();
    if (corners_.size() < 3) return false;

    float tolerance = extent * extent * 1e-6f;
    float area2 = SignedArea2(corners_);
    if (std::fabs(area2) <= tolerance) return false;
    // The turn tests below and in both splitters read a positive cross product as a convex corner,
    // which needs counter-clockwise order.
    if (area2 < 0.0f) std::reverse(corners_.begin(), corners_.end());

    bool convex = true;
    size_t n = corners_.size();
    for (size_t i = 0; i < n && convex; ++i) {
        Vector2 a = corners_[i], b = corners_[(i + 1) % n], c = corners_[(i + 2) % n];
        convex = Cross(b - a, c - b) >= -tolerance;
    }
    if (convex)
        SplitConvex();
    else
        ClipEars();
    return pieceCount() > 0;
}

void PolygonPartition2D::AddPiece(std::span<const Vector2> corners) {
    pieces_.insert(pieces_.end(), corners.begin(), corners.end());
    pieceStarts_.push_back(static_cast<int>(pieces_.size()));
}

void PolygonPartition2D::SplitConvex() {
    size_t n = corners_.size();
    if (n <= kMaxPieceCorners) {
        AddPiece(corners_);
        return;
    }
    // A fan around corner 0: every piece of a convex polygon is convex.
    std::array<Vector2, kMaxPieceCorners> fan{};
    // Ten corners give 0 with 1 to 7, then 0 with 7 to 9. Starting again at the previous end
    // shares that diagonal, so no gap is left between pieces.
    for (size_t start = 1; start + 1 < n;) {
        size_t end = std::min(start + kMaxPieceCorners - 2, n - 1);
        fan[0] = corners_[0];
        size_t count = 1;
        for (size_t i = start; i <= end; ++i) fan[count++] = corners_[i];
        AddPiece(std::span<const Vector2>(fan.data(), count));
        start = end;
    }
}

// Cuts off one triangle at a time. remaining_ holds indices into corners_ for the outline still
// left, and each pass removes one corner or returns, so the loop ends.
void PolygonPartition2D::ClipEars() {
    remaining_.clear();
    for (size_t i = 0; i < corners_.size(); ++i) remaining_.push_back(static_cast<int>(i));
    Vector2 lo = corners_[0], hi = corners_[0];
    for (Vector2 p : corners_) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    float tolerance = extent * extent * 1e-6f;

    while (remaining_.size() > 3) {
        size_t m = remaining_.size();
        bool clipped = false;
        for (size_t k = 0; k < m && !clipped; ++k) {
            int ia = remaining_[(k + m - 1) % m], ib = remaining_[k], ic = remaining_[(k + 1) % m];
            Vector2 a = corners_[static_cast<size_t>(ia)];
            Vector2 b = corners_[static_cast<size_t>(ib)];
            Vector2 c = corners_[static_cast<size_t>(ic)];
            float turn = Cross(b - a, c - b);
            if (std::fabs(turn) <= tolerance) {
                // A corner on a straight line (or a zero-width spike) adds no area.
                remaining_.erase(remaining_.begin() + static_cast<std::ptrdiff_t>(k));
                clipped = true;
                break;
            }
            // A reflex corner cannot be an ear, because its triangle lies outside the outline.
            if (turn < 0.0f) continue;
            bool empty = true;
            for (int j : remaining_) {
                if (j == ia || j == ib || j == ic) continue;
                Vector2 p = corners_[static_cast<size_t>(j)];
                // Another corner at the same position as an ear corner, as where an outline
                // touches itself, must not block the ear.
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c, tolerance)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            std::array<Vector2, 3> ear{a, b, c};
            AddPiece(ear);
            remaining_.erase(remaining_.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        // No ear left: the outline crosses itself; keep the pieces found so far.
        if (!clipped) return;
    }
    std::array<Vector2, 3> last{corners_[static_cast<size_t>(remaining_[0])],
                                corners_[static_cast<size_t>(remaining_[1])],
                                corners_[static_cast<size_t>(remaining_[2])]};
    // The last triangle may be flat or turned the wrong way, so it is kept only with a clear
    // positive area.
    if (SignedArea2(last) > tolerance) AddPiece(last);
}

}  // namespace hoopfall::platform
