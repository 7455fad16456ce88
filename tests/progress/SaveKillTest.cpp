// The game killed at random moments while it saves the end of runs into one data folder: after
// every kill the save opens and holds exactly the state of one completed save, never a mix of two.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "progress/AssetController.h"
#include "progress/DataController.h"

using namespace hoopfall;
using namespace hoopfall::platform;

namespace {

/// The game's records as the end of run `k` leaves them.
void EndOfRun(DataController& data, int k) {
    data.Data.Star = k;
    data.Data.BestScore = k;
    data.Data.BUCProgress[1] = k;
    data.Stats.GamePlayCount = k;
    data.Stats.TotalScore = 10 * k;
    PlayerPrefs::SetInt("FailedTimes", k);
}

/// Loads the save of `path` as the game does; the run number it holds, or -1 for a mix.
int RunInSave(const std::filesystem::path& path, std::unique_ptr<Engine>& engine) {
    engine = std::make_unique<Engine>();
    auto& catalogue =
        engine->scene().CreateObject("AssetController").AddComponent<AssetController>();
    for (int i = 0; i < 3; ++i)
        catalogue.ListBallData.push_back(BallData{i, nullptr, UnlockConditions::Star, 100, 0, ""});
    if (!PlayerPrefs::OpenFile(path)) return -2;
    DataController& data =
        engine->scene().CreateObject("DataController").AddComponent<DataController>();
    const int k = data.Stats.GamePlayCount;
    const bool whole = data.Data.Star == k && data.Data.BestScore == k &&
                       data.Data.BUCProgress[1] == k && data.Stats.TotalScore == 10 * k &&
                       PlayerPrefs::GetInt("FailedTimes", 0) == k;
    return whole ? k : -1;
}

}  // namespace

TEST(SaveKill, EveryKillLeavesTheStateOfOneCompletedSave) {
    constexpr int kTrials = 240;
    const std::filesystem::path folder = DataFolder::MakeTemporary();
    const std::filesystem::path path = folder / "prefs.db";
    Log::SetEcho(false);
    std::mt19937 random(20261225u);
    std::uniform_int_distribution<int> microseconds(0, 20000);
    // The moments of the kills, in turn: while the game starts and opens the file; at any time
    // after it loaded (mostly during its first save); at any time after its first save completed.
    enum class Moment { Start, Loaded, Saving };
    int last = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const Moment moment = trial % 8 == 0   ? Moment::Start
                              : trial % 2 == 0 ? Moment::Loaded
                                               : Moment::Saving;
        int signal[2];
        ASSERT_EQ(pipe(signal), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::unique_ptr<Engine> engine;
            int k = RunInSave(path, engine);
            DataController& data = *DataController::Instance();
            const char loaded = 'l', saved = 's';
            if (write(signal[1], &loaded, 1) != 1) _exit(1);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < end) {
                EndOfRun(data, ++k);
                data.SaveAll();
                if (k == last + 1 && write(signal[1], &saved, 1) != 1) _exit(1);
            }
            _exit(0);
        }
        if (moment == Moment::Start) {
            std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random) / 8));
        } else {
            char got[2] = {};
            const size_t wanted = moment == Moment::Saving ? 2 : 1;
            for (size_t n = 0; n < wanted;) {
                const ssize_t r = read(signal[0], got + n, wanted - n);
                ASSERT_GT(r, 0) << "trial " << trial;
                n += static_cast<size_t>(r);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        }
        kill(child, SIGKILL);
        close(signal[0]);
        close(signal[1]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial;

        std::unique_ptr<Engine> engine;
        const int k = RunInSave(path, engine);
        PlayerPrefs::Close();
        ASSERT_NE(k, -2) << "trial " << trial << ": the save does not open";
        ASSERT_NE(k, -1) << "trial " << trial << ": the save mixes two runs";
        // The save completed before the kill is there, or a later one.
        ASSERT_GE(k, moment == Moment::Saving ? last + 1 : last)
            << "trial " << trial << ": a completed save was lost";
        last = k;
    }
    Log::SetEcho(true);
    std::filesystem::remove_all(folder);
}
