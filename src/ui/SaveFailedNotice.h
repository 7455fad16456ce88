#pragma once

#include "platform/Component.h"

namespace hoopfall::platform {
class Canvas;
class GameObject;
class Scene;
}  // namespace hoopfall::platform

namespace hoopfall {

/// A banner that tells the player, once a session, that the game cannot save on this device:
/// it appears the first time a save fails (the store retries at every later save) and goes
/// after a few seconds. Built from code over every screen of the canvas.
class SaveFailedNotice : public platform::Component {
  public:
    /// What the banner says.
    static constexpr const char* kCaption = "Progress is not being kept: the game cannot save";
    /// How long it stays, in real seconds.
    static constexpr float kShowSeconds = 4.0f;

    /// Builds the banner, hidden, as the last child of `canvas` so it draws over the screens.
    static SaveFailedNotice& Create(platform::Scene& scene, platform::Canvas& canvas);

    /// Whether the banner is on screen now.
    bool visible() const;
    /// Whether it has appeared this session.
    bool shown() const { return shown_; }

    void Update() override;

  private:
    platform::GameObject* banner_ = nullptr;
    bool shown_ = false;
    float secondsLeft_ = 0.0f;
};

}  // namespace hoopfall
