#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameProcess.h"
#include "app/GameApp.h"
#include "platform/DataFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

/// A data folder that one recorded run leaves behind: taps, presses, a death, a revive by video,
/// a second death and the game over.
class RecordedRun : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new fs::path(hoopfall::platform::DataFolder::MakeTemporary());
        // Played in-process, each step waiting for the screen it needs, so the script holds
        // whatever the segments are.
        hoopfall::GameOptions options;
        options.headless = true;
        options.dataDir = folder_->string();
        options.prefs.emplace_back("TutDone", 1);
        // Easy segments where a falling ball meets a hazard rather than coming to rest for good.
        options.sets.emplace_back("StageManager.VideoTrapIndexes", "[2,12,16,5,15]");
        hoopfall::GameApp app(options);
        std::string error;
        ASSERT_TRUE(app.Start(error)) << error;
        auto open = [&app](const char* screen) {
            const nlohmann::ordered_json state = app.Snapshot();
            for (const auto& name : state["screens"]["open"])
                if (name == screen) return true;
            return false;
        };
        auto until = [&app](auto done) {
            for (int i = 0; i < 3000 && !done(); ++i) app.Step();
            return done();
        };
        for (int i = 0; i < 40; ++i) app.Step();
        app.PressControl("home.play");
        // Taps until the run scores (so it sets a best), then none until the ball dies.
        for (int i = 0; i < 3000 && app.Snapshot()["stage"]["Score"] == 0; ++i) {
            if (i % 30 == 29) app.TapPlayArea();
            app.Step();
        }
        ASSERT_TRUE(until([&] { return open("revival"); })) << "no revive was offered";
        app.PressControl("revival.video");
        ASSERT_TRUE(until([&] { return open("reviveWait"); }));
        app.PressControl("revivewait.tap");
        // The ball is left to fall; whenever it comes to rest on a ledge it is hopped off, until
        // it meets something deadly again.
        int resting = 0;
        for (int i = 0; i < 20000 && !open("gameOver"); ++i) {
            const nlohmann::ordered_json state = app.Snapshot();
            const float vx = state["player"]["velocity"][0], vy = state["player"]["velocity"][1];
            resting = vx * vx + vy * vy < 0.01f ? resting + 1 : 0;
            if (resting == 30) {
                app.TapPlayArea();
                resting = 0;
            }
            app.Step();
        }
        ASSERT_TRUE(until([&] { return open("gameOver"); }));
        ASSERT_EQ(app.Snapshot()["player"]["RevivedTimes"], 1) << "the run was revived by a video";
    }
    static void TearDownTestSuite() {
        fs::remove_all(*folder_);
        delete folder_;
    }
    static fs::path Run() { return *folder_ / "replays" / "run-000001.hfr"; }
    static fs::path Scratch(const char* name) { return *folder_ / name; }

    static inline fs::path* folder_ = nullptr;
};

TEST_F(RecordedRun, IsKeptAsTheLastAndBestRunAndReplaysToTheSameEnd) {
    ASSERT_TRUE(fs::exists(Run()));
    EXPECT_EQ(ReadFile(Run()), ReadFile(*folder_ / "replays" / "best.hfr"));
    EXPECT_LT(fs::file_size(Run()), 4000u) << "under a minute of play with a handful of inputs";
    const auto [out, status] = RunGameProcess("--headless --replay " + Run().string() + " 2>&1");
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("the replay ends in the recorded state"), std::string::npos) << out;
    const fs::path file = Scratch("replayed.json");
    const auto [said, replayed] = RunGameProcess("--headless --replay " + Run().string() +
                                                 " --dump-state " + file.string() + " 2>&1");
    EXPECT_EQ(replayed, 0) << said;
    const auto state = nlohmann::json::parse(ReadFile(file), nullptr, false);
    // It stops in the frame the run ended: the ball dead after its one revive, the records saved.
    EXPECT_EQ(state["player"]["State"], "Dead");
    EXPECT_EQ(state["player"]["RevivedTimes"], 1);
    EXPECT_GT(state["data"]["BestScore"].get<int>(), 0);
}

// The home screen's control plays the best run of an earlier launch; a headless run ends with
// the replay's verdict.
TEST_F(RecordedRun, TheHomeScreenWatchesTheBestRun) {
    const auto [out, status] = RunGameProcess("--headless --data-dir " + folder_->string() +
                                              " --press 40:home.watch --frames 300 2>&1");
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("the replay ends in the recorded state"), std::string::npos) << out;
}

TEST(WatchRun, TheGameOverScreenWatchesTheRunJustPlayed) {
    const fs::path folder = hoopfall::platform::DataFolder::MakeTemporary();
    const auto [out, status] = RunGameProcess(
        "--headless --data-dir " + folder.string() +
        " --pref TutDone=1 --press 40:home.play --tap-frames 100 --press 2000:gameover.watch"
        " --frames 2300 2>&1");
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("the replay ends in the recorded state"), std::string::npos) << out;
    fs::remove_all(folder);
}

TEST_F(RecordedRun, AnEndStateThatDiffersFailsTheReplay) {
    std::string bytes = ReadFile(Run());
    const std::size_t at = bytes.find("\"endState\":\"") + 12;
    bytes[at] = bytes[at] == '0' ? '1' : '0';
    WriteFile(Scratch("other-end.hfr"), bytes);
    const auto [out, status] =
        RunGameProcess("--headless --replay " + Scratch("other-end.hfr").string() + " 2>&1");
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("differs from the recorded one"), std::string::npos) << out;
}

TEST_F(RecordedRun, DamagedRecordingsAreOneLineAndExitTwo) {
    const std::string bytes = ReadFile(Run());
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated.hfr", bytes.substr(0, bytes.size() * 2 / 3)},
        {"empty.hfr", ""},
        {"noise.hfr", std::string(5000, '\x93')},
    };
    for (const auto& c : cases) {
        WriteFile(Scratch(c.name), c.bytes);
        const auto [out, status] =
            RunGameProcess("--headless --replay " + Scratch(c.name).string() + " 2>&1");
        EXPECT_EQ(status, 2) << c.name << ": " << out;
        EXPECT_EQ(out.find('\n'), out.size() - 1) << c.name << ": one line, not " << out;
        EXPECT_NE(out.find(c.name), std::string::npos) << out;
    }
    const auto [out, status] = RunGameProcess("--headless --replay /no/such/run.hfr 2>&1");
    EXPECT_EQ(status, 2) << out;
}

// A copy of the game beside content that differs by one value refuses the recording.
TEST_F(RecordedRun, AChangedContentFileRefusesTheRecording) {
    const fs::path copy = Scratch("installed");
    fs::create_directories(copy);
    fs::copy_file(HOOPFALL_BINARY, copy / "hoopfall");
    fs::copy(HOOPFALL_CONTENT_DIR, copy / "content", fs::copy_options::recursive);
    const std::string command = (copy / "hoopfall").string() + " --headless --replay " +
                                Run().string() + " > " + Scratch("out.txt").string() + " 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << ReadFile(Scratch("out.txt"));
    std::string stage = ReadFile(copy / "content" / "stage.json");
    stage.insert(stage.find('{') + 1, "\n  \"note\": \"changed\",");
    WriteFile(copy / "content" / "stage.json", stage);
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2);
    EXPECT_NE(ReadFile(Scratch("out.txt")).find("recorded with other content"), std::string::npos)
        << ReadFile(Scratch("out.txt"));
}

// A launch killed by a fatal signal leaves its recording beside the save and says where; the
// recording plays back up to the moment of the fault.
TEST_F(RecordedRun, AFatalSignalLeavesTheRecordingOfTheLaunch) {
    const fs::path data = Scratch("crashed");
    const std::string command = "(" + std::string(HOOPFALL_BINARY) + " --headless --data-dir " +
                                data.string() + " --frames 100000000 --tap-every 50 2>" +
                                Scratch("crash.txt").string() +
                                " >/dev/null & pid=$!; sleep 1; kill -SEGV $pid; wait $pid)";
    std::system(command.c_str());
    const std::string said = ReadFile(Scratch("crash.txt"));
    EXPECT_NE(said.find("the recording of this launch is in " +
                        (data / "replays" / "crash.hfr").string()),
              std::string::npos)
        << said;
    const auto [out, status] = RunGameProcess("--headless --replay " +
                                              (data / "replays" / "crash.hfr").string() + " 2>&1");
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("holds no finished run"), std::string::npos) << out;
}

}  // namespace
