#include "stage/ThemeBlender.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "pieces/BgBlock.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "stage/StageManager.h"

namespace hoopfall {

using platform::Color;

namespace {

// Safe things never take the hazards' red, and never the hoops' green.
const ShaftTheme kLooks[ThemeBlender::kThemes] = {
    // Dusk: the navy shaft of the first hoops, blue blocks, soft round shapes.
    {Color::FromBytes(44, 52, 86), Color::FromBytes(59, 106, 181), Color::FromBytes(120, 160, 230),
     0},
    // Twilight: plum and violet, with triangles drifting by.
    {Color::FromBytes(70, 38, 92), Color::FromBytes(142, 99, 217), Color::FromBytes(220, 130, 220),
     1},
    // Deep: nearly black, cold steel blocks, sharp crosses and diamonds.
    {Color::FromBytes(20, 30, 34), Color::FromBytes(150, 172, 186), Color::FromBytes(110, 200, 200),
     2},
};

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

}  // namespace

// The first look until a blender runs (the level tools, bare test scenes).
ShaftTheme ThemeBlender::current_ = kLooks[0];

const ShaftTheme& ThemeBlender::Theme(int index) {
    return kLooks[std::clamp(index, 0, kThemes - 1)];
}

float ThemeBlender::TargetOf(int levelsPassed) {
    // The middle segments come in from 11 hoops on, the hard ones from 31.
    if (levelsPassed >= 31) return 2.0f;
    if (levelsPassed >= 11) return 1.0f;
    return 0.0f;
}

ShaftTheme ThemeBlender::Blend(float position) {
    const float p = std::clamp(position, 0.0f, static_cast<float>(kThemes - 1));
    const int low = std::min(static_cast<int>(std::floor(p)), kThemes - 2);
    const float t = p - static_cast<float>(low);
    const ShaftTheme& a = kLooks[low];
    const ShaftTheme& b = kLooks[low + 1];
    ShaftTheme out;
    out.backdrop = Mix(a.backdrop, b.backdrop, t);
    out.block = Mix(a.block, b.block, t);
    out.shapes = Mix(a.shapes, b.shapes, t);
    out.shapeSet = t < 0.5f ? a.shapeSet : b.shapeSet;
    return out;
}

void ThemeBlender::Snap() {
    position_ = stage ? TargetOf(stage->LevelsPassed) : 0.0f;
    Apply();
}

void ThemeBlender::Start() {
    platform::SpriteLibrary& library = platform::SpriteLibrary::Global();
    shapes_.clear();
    for (int i = 0; i < kThemes * kShapes; ++i)
        shapes_.push_back(library.Get("BgBlock" + std::to_string(i)));
    Snap();
}

void ThemeBlender::LateUpdate() {
    const float target = stage ? TargetOf(stage->LevelsPassed) : 0.0f;
    // A new run starts at the top of the shaft: back to the first look at once.
    if (target < position_ - 0.01f && stage && stage->LevelsPassed == 0) {
        Snap();
        return;
    }
    // Real time: the look keeps blending behind a pause or the revive screen.
    const float step = blendSpeed * platform::Time::unscaledDeltaTime();
    if (position_ < target) position_ = std::min(target, position_ + step);
    if (position_ > target) position_ = std::max(target, position_ - step);
    const int spawns = stage ? stage->bgBlockSpawns : 0;
    if (position_ == appliedPosition_ && spawns == appliedSpawns_) return;
    Apply();
}

void ThemeBlender::OnDestroy() {
    current_ = kLooks[0];
}

void ThemeBlender::Apply() {
    appliedPosition_ = position_;
    appliedSpawns_ = stage ? stage->bgBlockSpawns : 0;
    current_ = Blend(position_);
    if (backdrop) backdrop->SetColor(current_.backdrop.WithAlpha(backdrop->color().a));
    if (!stage) return;
    for (BgBlock* block : stage->listBgBlocks) {
        if (!block || !block->avatar) continue;
        // The block keeps the shape it drew; the theme decides in which style.
        const auto& shown = block->avatar->sprite();
        for (size_t i = 0; i < shapes_.size(); ++i) {
            if (shapes_[i] != shown || !shown) continue;
            const size_t want = static_cast<size_t>(current_.shapeSet * kShapes) + i % kShapes;
            if (want != i && want < shapes_.size() && shapes_[want])
                block->avatar->SetSprite(shapes_[want]);
            break;
        }
        block->avatar->SetColor(current_.shapes.WithAlpha(block->avatar->color().a));
    }
}

}  // namespace hoopfall
