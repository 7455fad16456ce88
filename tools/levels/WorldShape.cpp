/*
 * Copies a collider's outline into world space and measures the distance from a point to it. Of
 * fills the shape once, so it has to be called again after the collider moves; Distance then works
 * from the stored numbers alone.
 */
#include "levels/WorldShape.h"

#include <algorithm>
#include <cmath>

#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/EdgeCollider2D.h"
#include "platform/GameObject.h"
#include "platform/PolygonCollider2D.h"

namespace hoopfall::levels {

using namespace platform;

namespace {

// Projects p onto the line and clamps to the ends: from (0,0) to (4,0), p = (6,0) gives t = 1.5,
// clamped to 1, so the distance is 2. A segment of no length counts as the point a.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float length2 = Vector2::Dot(ab, ab);
    const float t =
        length2 > 0.0f ? std::clamp(Vector2::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}

// Counts the edges crossed by a ray from p towards +x; an odd count means inside. The strict
// comparison on both ends skips horizontal edges, so the division is never by zero.
bool Inside(Vector2 p, const std::vector<Vector2>& polygon) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2 a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace

bool WorldShape::Of(const Collider2D& collider, WorldShape& out) {
    const Affine2& toWorld = collider.transform().WorldMatrix();
    const Vector2 offset = collider.offset();
    out.points.clear();
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&collider)) {
        const Vector2 h = box->size() * 0.5f;
        out.kind = Kind::Polygon;
        for (Vector2 corner :
             {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}})
            out.points.push_back(toWorld.Apply(offset + corner));
        return true;
    }
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&collider)) {
        out.kind = Kind::Circle;
        out.center = toWorld.Apply(offset);
        // The lengths of the transformed unit axes give the scale, whatever the rotation or
        // mirroring. The larger one wins: radius 0.5 under scales 2 and 3 becomes 1.5.
        const float sx = toWorld.ApplyVector({1.0f, 0.0f}).Magnitude();
        const float sy = toWorld.ApplyVector({0.0f, 1.0f}).Magnitude();
        out.radius = circle->radius() * std::max(sx, sy);
        return true;
    }
    if (const auto* polygon = dynamic_cast<const PolygonCollider2D*>(&collider)) {
        out.kind = Kind::Polygon;
        for (Vector2 p : polygon->points()) out.points.push_back(toWorld.Apply(offset + p));
        return out.points.size() >= 3;
    }
    if (const auto* edge = dynamic_cast<const EdgeCollider2D*>(&collider)) {
        out.kind = Kind::Chain;
        for (Vector2 p : edge->points()) out.points.push_back(toWorld.Apply(offset + p));
        return out.points.size() >= 2;
    }
    return false;
}

float WorldShape::Distance(Vector2 p) const {
    if (kind == Kind::Circle) return std::max(0.0f, Vector2::Distance(p, center) - radius);
    if (kind == Kind::Polygon && Inside(p, points)) return 0.0f;
    float best = 1e9f;
    const size_t n = points.size();
    // A polygon has a closing edge and a chain has none: four points make four edges or three. The
    // subtraction needs at least one point, which Of ensures whenever it returns true for a chain.
    const size_t edges = kind == Kind::Polygon ? n : n - 1;
    for (size_t i = 0; i < edges; ++i)
        best = std::min(best, SegmentDistance(p, points[i], points[(i + 1) % n]));
    return best;
}

}  // namespace hoopfall::levels
