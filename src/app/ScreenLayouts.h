#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/Text.h"
#include "platform/Vector2.h"

namespace hoopfall::platform {
class AudioClip;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Transform;
}  // namespace hoopfall::platform

namespace hoopfall {

class UIController;
class UIMission;
class UISimpleButton;
class UIToggleSpriteSwap;
class UiArt;

/// Builds every screen of the game in code on the 720 × 1280 design canvas — home, HUD, pause,
/// settings, rate prompt, mission, revival, revive-wait, game over, unlock, the dim layer and the
/// start-up cover — hands each piece to UIController and wires every control to its operation.
/// Each control is also registered under its name ("home.play") for scripted presses.
class ScreenLayouts {
  public:
    /// The clips the screens play.
    struct Sounds {
        std::shared_ptr<platform::AudioClip> button;
        std::shared_ptr<platform::AudioClip> wait;
    };

    ScreenLayouts(platform::Scene& scene, platform::Canvas& canvas, UIController& ui,
                  const UiArt& art);

    /// Builds the screens above the play area (already on the canvas) and the side borders and
    /// home backdrop under `stageCamera`, whose view is `stageWidth` world units wide.
    void Build(platform::Transform& stageCamera, float stageWidth, const Sounds& sounds);

    /// Every named control, for scripted presses.
    const std::map<std::string, platform::GameObject*>& controls() const { return controls_; }
    /// The mission screen, which the ball shop opens.
    UIMission* missionUI() const { return missionUI_; }

    // The building blocks, shared with the layouts of the shop and the reward screens.
    using Align = platform::Text::Alignment;
    platform::Scene& scene() const { return scene_; }
    platform::Canvas& canvas() const { return canvas_; }
    UIController& ui() const { return ui_; }
    const UiArt& art() const { return art_; }

    platform::RectTransform& Node(const std::string& name, platform::Transform& parent,
                                  platform::Vector2 anchorMin, platform::Vector2 anchorMax,
                                  platform::Vector2 position, platform::Vector2 size,
                                  platform::Vector2 pivot = {0.5f, 0.5f});
    /// A fixed-size node anchored at the centre of its parent.
    platform::RectTransform& Centered(const std::string& name, platform::Transform& parent,
                                      platform::Vector2 position, platform::Vector2 size);
    /// A node that covers its parent.
    platform::RectTransform& Stretch(const std::string& name, platform::Transform& parent);
    platform::Image& Picture(platform::RectTransform& rect, const std::string& sprite,
                             platform::Color color);
    platform::Text& Label(platform::RectTransform& rect, const std::string& text, int size,
                          platform::Color color, Align align = Align::MiddleCenter);
    /// A button: a tinted pill (or a circle when `round`) with an icon and/or a caption, wired to
    /// `action` and registered as `control`.
    UISimpleButton& Button(const std::string& control, platform::Transform& parent,
                           platform::Vector2 position, platform::Vector2 size,
                           platform::Color color, const std::string& icon,
                           const std::string& caption, bool round, std::function<void()> action);
    UIToggleSpriteSwap& Switch(const std::string& control, platform::Transform& parent,
                               platform::Vector2 position);
    /// A full-screen black layer that catches presses.
    platform::Image& Shade(const std::string& name, platform::Transform& parent, float alpha);
    /// A dark rounded panel.
    platform::RectTransform& Panel(platform::Transform& parent, platform::Vector2 position,
                                   platform::Vector2 size);
    /// A title ribbon at the top of a panel; returned for the screen's titleBg.
    platform::RectTransform& Title(platform::Transform& panel, const std::string& text,
                                   platform::Color color);

  private:
    /// A screen root over the canvas (inactive) with `T` on it, and its contents group.
    template <class T>
    T& Screen(const std::string& name, int screenId, bool zoom, bool shade);

    void BuildBorders(platform::Transform& stageCamera, float stageWidth);
    void BuildHud();
    void BuildHome();
    void BuildPause();
    void BuildSettings();
    void BuildRate();
    void BuildMission();
    void BuildRevival(const Sounds& sounds);
    void BuildReviveWait();
    void BuildGameOver();
    void BuildUnlock();
    void BuildResumeWait();

    platform::Scene& scene_;
    platform::Canvas& canvas_;
    UIController& ui_;
    const UiArt& art_;
    std::map<std::string, platform::GameObject*> controls_;
    UIMission* missionUI_ = nullptr;
};

}  // namespace hoopfall
