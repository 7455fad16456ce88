#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "platform/EngineSystem.h"
#include "platform/Input.h"
#include "replay/RunRecording.h"

namespace hoopfall {

/// Records the launch as it is played: each frame's time step and every input that reaches the
/// game, kept as the compact stream a recording file holds, so writing it costs no work at the
/// end of a run and a crash can still write it. Runs just after the window's event poll.
///
/// Files, in the data folder's "replays" folder: "run-NNNNNN.hfr" for each run that ended (the
/// newest kKeptRuns are kept), "best.hfr" for the run of the best score, and "crash.hfr" for a
/// launch that stopped on a fault.
class RunRecorder : public platform::EngineSystem {
  public:
    static constexpr int kKeptRuns = 20;
    static constexpr const char* kFolder = "replays";

    RunRecorder(RunRecording::Launch launch, const std::filesystem::path& dataFolder);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    /// A named control pressed before the next frame (headless `--press`).
    void RecordPress(const std::string& control);
    /// The window lost or regained focus during this frame's event poll.
    void RecordPause(bool paused);
    /// A run started in the current frame.
    void OnRunStarted();
    /// A run ended in the current frame: writes its recording (and the best run's, when it set
    /// the best score) and removes the oldest beyond kKeptRuns.
    void OnRunEnded(int score, bool newBest, const std::string& endState);
    /// Writes the recording so far after a fault the game caught; the file's path, or empty when
    /// it could not be written.
    std::string WriteAfterFault(const std::string& reason);

    /// The newest run's file and the best run's (empty until there is one).
    std::filesystem::path lastRunFile() const;
    std::filesystem::path bestRunFile() const;
    std::filesystem::path folder() const { return folder_; }
    int frameCount() const { return frameCount_; }
    std::size_t streamBytes() const { return stream_.size(); }

    void PreFrame() override;

  private:
    std::string Bytes(const std::string& reason, const std::string& endState, int score) const;
    static void WriteOnSignal(int signal);

    RunRecording::Launch launch_;
    std::filesystem::path folder_;
    RunRecording::StreamWriter writer_;
    std::string stream_;
    RunRecording::Frame frame_;
    RunRecording::Frame pending_;
    std::array<bool, static_cast<std::size_t>(platform::KeyCode::Count)> keys_{};
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    int frameCount_ = 0;
    int runStartFrame_ = -1;
    int nextRun_ = 1;
    // Made at start, so the signal handler only writes bytes.
    std::string signalHeader_;
    std::string signalPath_;
    static inline RunRecorder* active_ = nullptr;
};

}  // namespace hoopfall
