#pragma once

namespace hoopfall {

class GameApp;

/// Drives a launch without a window: the scripted taps and control presses of the command line,
/// one fixed-time frame after another, then the screenshot and the state snapshot.
class HeadlessDriver {
  public:
    explicit HeadlessDriver(GameApp& app) : app_(app) {}

    /// Runs the scripted frames, then writes the screenshot and the snapshot; the exit status.
    int Run();
    /// Runs one frame of the fixed headless frame time, delivering the scripted input first.
    void Step();
    /// A press on the play area, delivered at the start of the next frame.
    void TapPlayArea() { tapQueued_ = true; }
    /// Writes the state snapshot where `--dump-state` says; false when it cannot.
    bool WriteSnapshot();
    /// Frames run so far (the first is frame 0).
    int frame() const { return frame_; }

  private:
    /// Presses the named controls scripted for this frame, as a tap would: down, up, click.
    void PressScriptedControls();
    void DeliverScriptedInput();
    /// Saves the frame just run into the --frame-shots folder when it is one of those asked for.
    void SaveFrameShot();

    GameApp& app_;
    int frame_ = 0;
    bool tapQueued_ = false;
    bool shotFailed_ = false;
};

}  // namespace hoopfall
