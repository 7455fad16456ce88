#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/EngineSystem.h"
#include "platform/Input.h"
#include "replay/RunRecording.h"

namespace hoopfall {

/// Plays a recording's frames back into the game: before each frame, the control presses; at the
/// frame's start, in place of the window's own input (which it discards), the recorded focus
/// changes, screen size, keys and pointers. It sits where the recorder sat, just after the
/// window's event poll, so the game sees the input at the same moment it did.
class ReplayFeeder : public platform::EngineSystem {
  public:
    ReplayFeeder(const RunRecording& recording, std::function<void(const std::string&)> press,
                 std::function<void(bool)> pause);

    /// The time step of the next frame after delivering its presses; nothing when the recording
    /// has no more frames.
    std::optional<float> BeginFrame();
    /// The time step of the next frame, without delivering anything.
    std::optional<float> PeekDt() const;
    /// Frames played so far.
    int frame() const { return next_; }
    bool finished() const { return next_ >= static_cast<int>(recording_.frames.size()); }
    /// A run ended in the frame being played: checks it against the recorded end.
    void OnRunEnded(const std::string& endState);
    /// Whether the recorded run ended in its recorded frame with the recorded state, and a line
    /// that says how it went.
    bool matched() const { return matched_; }
    const std::string& verdict() const { return verdict_; }

    void PreFrame() override;

  private:
    const RunRecording& recording_;
    std::function<void(const std::string&)> press_;
    std::function<void(bool)> pause_;
    int screenWidth_;
    int screenHeight_;
    std::array<bool, static_cast<std::size_t>(platform::KeyCode::Count)> keys_{};
    int next_ = 0;
    bool matched_ = false;
    std::string verdict_;
};

}  // namespace hoopfall
