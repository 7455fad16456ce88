/*
 * Feeds a recorded run back into the game frame by frame. For each frame BeginFrame sends the
 * control presses and gives the time step, then PreFrame replays the remaining events, sets screen
 * and keys and moves next_ on. When a run ends, OnRunEnded compares its state with the recorded
 * one if the frame matches.
 */
#include "replay/ReplayFeeder.h"

#include "platform/Input.h"
#include "platform/Screen.h"

namespace hoopfall {

using namespace platform;

ReplayFeeder::ReplayFeeder(const RunRecording& recording,
                           std::function<void(const std::string&)> press,
                           std::function<void(bool)> pause)
    : recording_(recording),
      press_(std::move(press)),
      pause_(std::move(pause)),
      screenWidth_(recording.launch.screenWidth),
      screenHeight_(recording.launch.screenHeight) {
    // This verdict stands unless OnRunEnded meets the recorded end frame, so a replay that never
    // gets there needs no further step.
    verdict_ = recording_.endState.empty()
                   ? "the recording holds no finished run to compare"
                   : "the recorded run did not end in frame " +
                         std::to_string(recording_.runEndFrame) + " as it did when played";
}

// Does not advance: a second call before PreFrame would send the same presses again.
std::optional<float> ReplayFeeder::BeginFrame() {
    if (finished()) return std::nullopt;
    const RunRecording::Frame& frame = recording_.frames[static_cast<std::size_t>(next_)];
    for (const RunRecording::Event& e : frame.events)
        if (e.kind == RunRecording::Event::Kind::Press && press_) press_(e.control);
    return frame.dt;
}

std::optional<float> ReplayFeeder::PeekDt() const {
    if (finished()) return std::nullopt;
    return recording_.frames[static_cast<std::size_t>(next_)].dt;
}

void ReplayFeeder::PreFrame() {
    using Kind = RunRecording::Event::Kind;
    // Whatever the window delivered belongs to the viewer, not to the run.
    Input::ClearPointerEvents();
    if (finished()) return;
    const RunRecording::Frame& frame = recording_.frames[static_cast<std::size_t>(next_)];
    // The screen and the keys are what they were when played, whatever the viewer's window does.
    for (const RunRecording::Event& e : frame.events) {
        switch (e.kind) {
            case Kind::Pause:
                if (pause_) pause_(e.value != 0);
                break;
            case Kind::Resize:
                // Kept in members, so the size holds for later frames; with several resizes in a
                // frame the last one counts.
                screenWidth_ = e.id;
                screenHeight_ = e.value;
                break;
            case Kind::Key:
                if (e.id >= 0 && e.id < static_cast<int>(KeyCode::Count))
                    keys_[static_cast<std::size_t>(e.id)] = e.value != 0;
                break;
            case Kind::PointerDown:
            case Kind::PointerMove:
            case Kind::PointerUp:
                Input::PushPointer({e.kind == Kind::PointerDown ? PointerEvent::Kind::Down
                                    : e.kind == Kind::PointerUp ? PointerEvent::Kind::Up
                                                                : PointerEvent::Kind::Move,
                                    e.id,
                                    {e.x, e.y}});
                break;
            // Already sent by BeginFrame; sending it here would press the control twice.
            case Kind::Press:
                break;
        }
    }
    Screen::SetSize(screenWidth_, screenHeight_);
    // Sets every key from the kept states, so a key held down stays down in frames without an
    // event for it.
    for (std::size_t k = 0; k < keys_.size(); ++k) Input::SetKey(static_cast<KeyCode>(k), keys_[k]);
    ++next_;
}

void ReplayFeeder::OnRunEnded(const std::string& endState) {
    // Earlier runs of the same launch end too; only the recorded one is compared.
    if (next_ - 1 != recording_.runEndFrame || recording_.endState.empty()) return;
    matched_ = endState == recording_.endState;
    verdict_ = matched_ ? "the replay ends in the recorded state"
                        : "the replay's end state differs from the recorded one";
}

}  // namespace hoopfall
