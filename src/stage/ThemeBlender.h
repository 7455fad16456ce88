#pragma once

#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"

namespace hoopfall::platform {
struct Sprite;
class SpriteRenderer;
}  // namespace hoopfall::platform

namespace hoopfall {

class StageManager;

/// The colours of one look of the shaft.
struct ShaftTheme {
    /// Tint of the backdrop gradient (its top; the bottom is a darker shade of it).
    platform::Color backdrop;
    /// Safe blocks.
    platform::Color block;
    /// Background shapes.
    platform::Color shapes;
    /// Which set of background pictures the theme shows: "BgBlock<set × 4 + shape>".
    int shapeSet = 0;
};

/// The shaft changes as the player falls deeper: easy, middle and hard stretches each have a
/// look of their own (backdrop, block colours, background shapes), and the look blends from one
/// to the next over a few seconds, never jumping. Lives on the stage; changes colours only.
class ThemeBlender : public platform::Component {
  public:
    static constexpr int kThemes = 3;
    /// Background pictures per theme.
    static constexpr int kShapes = 4;
    /// The looks, from the first hoops to the deepest stretch.
    static const ShaftTheme& Theme(int index);
    /// The theme a run should show after `levelsPassed` hoops, as a position among the themes.
    static float TargetOf(int levelsPassed);
    /// The blend of the themes at `position` (0 = the first, 1 = the second, …).
    static ShaftTheme Blend(float position);
    /// What the shaft shows now; the first theme while no blender runs.
    static const ShaftTheme& Current() { return current_; }

    StageManager* stage = nullptr;
    /// The play backdrop, whose alpha the camera fades; only its colour is set here.
    platform::SpriteRenderer* backdrop = nullptr;
    /// Themes per second at which the look moves towards its target.
    float blendSpeed = 0.35f;

    /// Where the blend stands (0 … kThemes − 1).
    float position() const { return position_; }
    /// Puts the look at the target at once (a new run starts from the top).
    void Snap();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void Apply();

    float position_ = 0.0f;
    /// The blend and the spawn count the shaft was last styled for; unchanged, nothing to do.
    float appliedPosition_ = -1.0f;
    int appliedSpawns_ = -1;
    /// Every theme's background pictures, theme by theme.
    std::vector<std::shared_ptr<platform::Sprite>> shapes_;
    static ShaftTheme current_;
};

}  // namespace hoopfall
