#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace hoopfall::platform {

class Engine;
class Renderer;

/// Drives the engine frame by frame. It knows nothing of the game: the app builds the scene,
/// then hands the engine (and for a window, the renderer) to one of the runs below.
///
/// A frame is one call of RunFrame, which never blocks or sleeps (presenting waits for vsync), so
/// a browser build can call it from its own frame callback instead of RunWindowed's loop.
class MainLoop {
  public:
    /// Longest frame time handed to the engine; a longer stall (a debugger, a dragged window)
    /// counts as this much.
    static constexpr float kMaxFrameSeconds = 0.1f;

    MainLoop(Engine& engine, Renderer& renderer);

    /// Runs one frame of the measured real time since the previous one (1/60 s for the first),
    /// capped at kMaxFrameSeconds. False once the renderer reports that the app should quit.
    bool RunFrame();

    /// Longest sleep of a window whose picture stays still: the most a timer can be late.
    static constexpr int kMaxIdleMilliseconds = 100;

    /// Runs frames at the display's rate until the window is closed or quit is requested. While
    /// the picture does not change (nothing moves on a static screen) the window is not drawn
    /// and the loop sleeps until an event (a tap, a key, a focus change) or a short timeout.
    static void RunWindowed(Engine& engine, Renderer& renderer);
    /// Plays recorded frames in the window at their own pace: `peek` tells the next frame's time
    /// step, `begin` starts that frame and returns it (nothing once the recording is over).
    /// Space pauses, 1, 2 and 4 set the speed, Escape (or closing the window) stops. With
    /// `returns`, a click also stops it, and it stops by itself a moment after the end. The first
    /// `skip` frames run at once, unseen and unheard.
    static void RunReplay(Engine& engine, Renderer& renderer,
                          const std::function<std::optional<float>()>& peek,
                          const std::function<std::optional<float>()>& begin, bool returns,
                          int skip = 0);
    /// Frame times are rounded to this grid (the rest carried to the next frame), so a recording
    /// stores most of them in a byte.
    static constexpr double kFrameTimeGrid = 1.0 / 10000.0;
    /// How long the loop sleeps after `stillFrames` unchanged frames in a row: a frame's time
    /// at first, growing to kMaxIdleMilliseconds, so a tween that starts after a delay starts
    /// almost on time.
    static int IdleWaitMilliseconds(int stillFrames);
    /// Runs `frames` frames of exactly `dt` seconds each; `beforeFrame(i)` runs at the start of
    /// frame i (0-based), where scripted taps and presses go.
    static void RunHeadless(Engine& engine, int frames, float dt,
                            const std::function<void(int frame)>& beforeFrame = {});

  private:
    using Clock = std::chrono::steady_clock;
    static constexpr int kFrameMilliseconds = 17;

    Engine& engine_;
    Renderer& renderer_;
    Clock::time_point last_{};
    bool started_ = false;
    double carry_ = 0.0;
};

}  // namespace hoopfall::platform
