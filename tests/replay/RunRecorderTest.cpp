#include <gtest/gtest.h>

#include <filesystem>

#include "platform/DataFiles.h"
#include "platform/DataFolder.h"
#include "replay/RunRecorder.h"

namespace hoopfall {
namespace {

namespace fs = std::filesystem;

RunRecording::Launch Launch() {
    RunRecording::Launch launch;
    launch.screenWidth = 720;
    launch.screenHeight = 1280;
    return launch;
}

// The newest twenty runs are kept and the best run has its own file, whichever run it was.
TEST(RunRecorder, KeepsTheNewestTwentyRunsAndTheBest) {
    const fs::path folder = platform::DataFolder::MakeTemporary();
    {
        RunRecorder recorder(Launch(), folder);
        for (int run = 1; run <= 23; ++run) {
            recorder.PreFrame();
            recorder.OnRunStarted();
            recorder.PreFrame();
            recorder.OnRunEnded(run, run == 3, "hash" + std::to_string(run));
        }
        EXPECT_EQ(recorder.lastRunFile().filename(), "run-000023.hfr");
    }
    const auto runs = platform::DataFiles::List(folder / RunRecorder::kFolder, "run-", ".hfr");
    ASSERT_EQ(runs.size(), 20u);
    EXPECT_EQ(runs.front(), "run-000004.hfr");
    EXPECT_EQ(runs.back(), "run-000023.hfr");
    std::string error;
    const auto best =
        platform::DataFiles::Read(folder / RunRecorder::kFolder / "best.hfr", 1 << 20, error);
    ASSERT_TRUE(best) << error;
    const auto decoded = RunRecording::Decode(*best, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->score, 3);
    EXPECT_EQ(decoded->endState, "hash3");
    // A later launch goes on numbering after the runs it finds.
    RunRecorder next(Launch(), folder);
    next.PreFrame();
    next.OnRunEnded(1, false, "x");
    EXPECT_EQ(next.lastRunFile().filename(), "run-000024.hfr");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace hoopfall
