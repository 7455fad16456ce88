#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/UIBaseScreen.h"

namespace hoopfall::platform {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
}  // namespace hoopfall::platform

namespace hoopfall {

class UISimpleButton;

/// The revive offer: a ring that empties over 5 s of game time while a waiting sound plays, a
/// video-revive control and, after 2 s, a skip control. An empty ring runs the skip action.
class RevivalOptionUI : public UIBaseScreen {
  public:
    /// Seconds the ring takes to empty, and until the skip control shows.
    static constexpr float kCountdownSeconds = 5.0f;
    static constexpr float kSkipDelaySeconds = 2.0f;

    /// The countdown ring (a radially filled image).
    platform::Image* imgRevivalOption = nullptr;
    platform::GameObject* btnSkip = nullptr;
    platform::GameObject* btnRevive = nullptr;
    /// The layouts of a first revive (type 0) and of a second one (type 1).
    std::vector<platform::GameObject*> group0;
    std::vector<platform::GameObject*> group1;
    /// Put back to rest when the screen closes.
    std::vector<UISimpleButton*> buttons;
    /// While this object is active the screen closes itself.
    platform::GameObject* switchObject = nullptr;
    std::shared_ptr<platform::AudioClip> sfxWait;
    /// The channel playing the waiting sound; none when sound is off.
    platform::AudioSource* waitSource = nullptr;
    /// What an empty ring runs (the skip action).
    std::function<void()> callback;

    /// Opens the offer for a first (type 0) or second (type 1) revive.
    void Show(std::function<void()> onSkip, int type);
    /// Closes at once: clears the callback, stops the ring, the pending skip and the sound.
    void Hide() override;
    /// Activates the skip control.
    void ShowButtonSkip();
    /// Back to a full ring, closed, keeping the callback and the sound.
    void ResetCountdown();

    void Update() override;
    void BindControls(const ControlLookup& control) override;

  private:
    using UIBaseScreen::Show;
    void StopRing();
    void ResetButtons();
};

}  // namespace hoopfall
