/*
 * Builds the triangles that draw a sprite, or a plain colour, into a canvas rect. PopulateMesh
 * works out the sprite's corners in texture coordinates, opens a batch for its texture and hands
 * both corners to the builder for the current type. Simple and filled pictures may first be shrunk
 * to the sprite's shape, while sliced ones use the whole rect. Setters here only store state, so a
 * change shows the next time the mesh is populated.
 */
#include "platform/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/CanvasMesh.h"
#include "platform/Mathf.h"
#include "platform/RectTransform.h"

namespace hoopfall::platform {

namespace {

// Canvas design pixels per texture pixel at 1 sprite pixel per unit.
constexpr float kReferencePixelsPerUnit = 100.0f;

float DesignPixelsPerTexel(const Sprite& sprite) {
    // A sprite of 50 pixels per unit gives 100 / 50 = 2 design pixels per texel; a value of zero
    // or below falls back to 1 instead of dividing by it.
    return sprite.pixelsPerUnit > 0.0f ? kReferencePixelsPerUnit / sprite.pixelsPerUnit : 1.0f;
}

// The texture point at `p` when `rect` maps linearly onto uvMin (bottom left) .. uvMax (top right).
Vector2 UvAt(Vector2 p, const Rect& rect, Vector2 uvMin, Vector2 uvMax) {
    // A rect with no width or height maps to the uvMin side, which avoids a division by zero.
    float fx = rect.width != 0.0f ? (p.x - rect.x) / rect.width : 0.0f;
    float fy = rect.height != 0.0f ? (p.y - rect.y) / rect.height : 0.0f;
    return {uvMin.x + (uvMax.x - uvMin.x) * fx, uvMin.y + (uvMax.y - uvMin.y) * fy};
}

// The point where a ray from the centre of the square [-1, 1]² at `degrees` leaves the square.
Vector2 SquareEdgePoint(float degrees) {
    float rad = degrees * Mathf::Deg2Rad;
    Vector2 d{std::cos(rad), std::sin(rad)};
    // Dividing by the larger component puts the point on the edge: at 45 degrees (0.71, 0.71)
    // becomes (1, 1). Sine and cosine are not both zero at one angle, so the divisor stays above
    // zero.
    float reach = std::max(std::fabs(d.x), std::fabs(d.y));
    return d / reach;
}

float OriginAngle(Image::Origin origin) {
    switch (origin) {
        case Image::Origin::Bottom:
            return -90.0f;
        case Image::Origin::Right:
            return 0.0f;
        case Image::Origin::Top:
            return 90.0f;
        case Image::Origin::Left:
            return 180.0f;
    }
    return -90.0f;
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform& rt = RectTransform::Require(gameObject());
    float scale = DesignPixelsPerTexel(*sprite_);
    // With both anchors at one point the parent's size adds nothing, so the size delta set next is
    // the full size.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta({sprite_->width * scale, sprite_->height * scale});
}

void Image::PopulateMesh(CanvasMesh& mesh, const Rect& rect, float /*pixelScale*/) {
    const Texture* texture = sprite_ ? sprite_->texture.get() : nullptr;
    Vector2 uvMin{0.0f, 1.0f}, uvMax{1.0f, 0.0f};
    if (texture && texture->width() > 0 && texture->height() > 0) {
        float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        // Sprite rows count down from the top of the texture, so the bottom edge has the larger v:
        // a sprite at y 0, 64 high in a 256 high texture, runs from v 0.25 at the bottom to 0 at
        // the top.
        uvMin = {sprite_->x / w, (sprite_->y + sprite_->height) / h};
        uvMax = {(sprite_->x + sprite_->width) / w, sprite_->y / h};
    }
    mesh.BeginBatch(texture);
    switch (type_) {
        case Type::Simple:
            AddSimple(mesh, rect, uvMin, uvMax);
            break;
        case Type::Sliced:
            AddSliced(mesh, rect, uvMin, uvMax);
            break;
        case Type::Filled:
            AddFilled(mesh, rect, uvMin, uvMax);
            break;
    }
}

Rect Image::FitToSpriteAspect(const Rect& rect) const {
    if (!preserveAspect_ || !sprite_ || sprite_->width <= 0 || sprite_->height <= 0 ||
        rect.height <= 0.0f)
        return rect;
    float spriteRatio = static_cast<float>(sprite_->width) / static_cast<float>(sprite_->height);
    Vector2 pivot = RectTransform::Require(gameObject()).pivot();
    Rect fitted = rect;
    // The rect is too wide for the sprite, so height decides, otherwise width does. A square
    // sprite in a 200 by 100 rect gets width 100, and a pivot x of 0.5 moves it right by half the
    // spare 100, that is 50.
    if (rect.width / rect.height > spriteRatio) {
        fitted.width = rect.height * spriteRatio;
        fitted.x += (rect.width - fitted.width) * pivot.x;
    } else {
        fitted.height = rect.width / spriteRatio;
        fitted.y += (rect.height - fitted.height) * pivot.y;
    }
    return fitted;
}

void Image::AddSimple(CanvasMesh& mesh, const Rect& rect, Vector2 uvMin, Vector2 uvMax) const {
    mesh.AddQuad(FitToSpriteAspect(rect), color(), uvMin, uvMax);
}

void Image::AddSliced(CanvasMesh& mesh, const Rect& rect, Vector2 uvMin, Vector2 uvMax) const {
    // Without borders or a usable size there is nothing to slice, and the picture is stretched
    // whole.
    if (!sprite_ || !sprite_->sliced() || sprite_->width <= 0 || sprite_->height <= 0) {
        mesh.AddQuad(rect, color(), uvMin, uvMax);
        return;
    }
    const Sprite& s = *sprite_;
    float scale = DesignPixelsPerTexel(s);
    float left = s.borderLeft * scale, right = s.borderRight * scale;
    float bottom = s.borderBottom * scale, top = s.borderTop * scale;
    // A rect narrower than its borders shrinks them in proportion instead of folding over.
    if (left + right > rect.width) {
        // Borders of 30 and 10 in a width of 20 shrink by 0.5 to 15 and 5, leaving a middle column
        // of zero width.
        float shrink = left + right > 0.0f ? rect.width / (left + right) : 0.0f;
        left *= shrink;
        right *= shrink;
    }
    if (bottom + top > rect.height) {
        float shrink = bottom + top > 0.0f ? rect.height / (bottom + top) : 0.0f;
        bottom *= shrink;
        top *= shrink;
    }
    std::array<float, 4> xs{rect.x, rect.x + left, rect.xMax() - right, rect.xMax()};
    std::array<float, 4> ys{rect.y, rect.y + bottom, rect.yMax() - top, rect.yMax()};
    float du = uvMax.x - uvMin.x, dv = uvMax.y - uvMin.y;
    // Texture cuts use the unshrunk borders, so a shrunken border still shows its whole strip of
    // the sprite, only squeezed.
    std::array<float, 4> us{uvMin.x, uvMin.x + du * (s.borderLeft / s.width),
                            uvMax.x - du * (s.borderRight / s.width), uvMax.x};
    std::array<float, 4> vs{uvMin.y, uvMin.y + dv * (s.borderBottom / s.height),
                            uvMax.y - dv * (s.borderTop / s.height), uvMax.y};
    // The mesh may already hold vertices, so indices count from its present size. The 4 by 4 grid
    // is stored row by row from the bottom, which puts the vertex above any other 4 places later.
    int first = static_cast<int>(mesh.vertices().size());
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            mesh.AddVertex({xs[col], ys[row]}, color(), {us[col], vs[row]});
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter_) continue;
            int bl = first + row * 4 + col;
            int br = bl + 1, tl = bl + 4, tr = bl + 5;
            mesh.AddTriangle(bl, tl, tr);
            mesh.AddTriangle(bl, tr, br);
        }
    }
}

void Image::AddFilled(CanvasMesh& mesh, const Rect& fullRect, Vector2 uvMin, Vector2 uvMax) const {
    if (fillAmount_ <= 0.0f) return;
    // The shape is fitted before the cut, so the fill amount is a share of the visible picture and
    // not of the full rect.
    Rect rect = FitToSpriteAspect(fullRect);
    if (fillMethod_ == FillMethod::Radial360) {
        AddRadial(mesh, rect, uvMin, uvMax);
        return;
    }
    Rect part = rect;
    if (fillMethod_ == FillMethod::Horizontal) {
        part.width = rect.width * fillAmount_;
        // Any origin other than Right grows from the left; likewise below, any other than Top
        // grows from the bottom.
        if (fillOrigin_ == Origin::Right) part.x = rect.xMax() - part.width;
    } else {
        part.height = rect.height * fillAmount_;
        if (fillOrigin_ == Origin::Top) part.y = rect.yMax() - part.height;
    }
    // Texture corners are taken at the cut part's place in the full rect, so the picture is
    // cropped and not squeezed: half a fill shows half the sprite.
    mesh.AddQuad(part, color(), UvAt(part.min(), rect, uvMin, uvMax),
                 UvAt(part.max(), rect, uvMin, uvMax));
}

void Image::AddRadial(CanvasMesh& mesh, const Rect& rect, Vector2 uvMin, Vector2 uvMax) const {
    // The pie is cut in the rect's normalised square, so a quarter fill is always one quadrant.
    const float start = OriginAngle(fillOrigin_);
    const float direction = fillClockwise_ ? -1.0f : 1.0f;
    const float sweep = 360.0f * fillAmount_;
    Vector2 center = rect.center();
    Vector2 half = rect.size() * 0.5f;
    auto toRect = [&](Vector2 square) {
        return Vector2{center.x + square.x * half.x, center.y + square.y * half.y};
    };
    auto add = [&](Vector2 p) { return mesh.AddVertex(p, color(), UvAt(p, rect, uvMin, uvMax)); };

    // Corners of the square lie at 45° + k·90°; keep those strictly inside the sweep, in order.
    float cornerSweeps[4] = {};
    int cornerCount = 0;
    for (int k = 0; k < 4; ++k) {
        // Gives the corner's distance from the start along the fill direction, in 0 to 360. Adding
        // 720 keeps the fmod operand positive, as the sum can fall to -405. From Bottom (-90)
        // clockwise, the corner at 225 gives -315 + 720 = 405, so 45.
        float along = std::fmod(direction * (45.0f + 90.0f * k - start) + 720.0f, 360.0f);
        if (!(along > 0.0f && along < sweep)) continue;
        int at = cornerCount++;
        // Insertion sort by distance, needed because a clockwise fill meets the corners in another
        // order than k; the fan would overlap itself otherwise.
        for (; at > 0 && cornerSweeps[at - 1] > along; --at)
            cornerSweeps[at] = cornerSweeps[at - 1];
        cornerSweeps[at] = along;
    }

    // The pie is a fan around the centre: start point, kept corners, end point. A quarter fill
    // from Bottom keeps one corner and so makes two triangles.
    int hub = add(center);
    int previous = add(toRect(SquareEdgePoint(start)));
    for (int i = 0; i < cornerCount; ++i) {
        int corner = add(toRect(SquareEdgePoint(start + direction * cornerSweeps[i])));
        mesh.AddTriangle(hub, previous, corner);
        previous = corner;
    }
    int last = add(toRect(SquareEdgePoint(start + direction * sweep)));
    mesh.AddTriangle(hub, previous, last);
}

}  // namespace hoopfall::platform
