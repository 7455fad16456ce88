/*
 * Plays a run with uneven time steps, takes the file its recorder wrote, and replays that file in
 * a second game. The first game must be destroyed before the second is built, so it lives in an
 * inner block and only the path of its recording leaves it. The replay passes when the second
 * game's headless run returns 0.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameApp.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "replay/ReplayFile.h"
#include "replay/RunRecorder.h"
#include "stage/StageManager.h"

namespace hoopfall {
namespace {

namespace fs = std::filesystem;
using platform::Input;
using platform::PointerEvent;

// A window's frames: uneven steps (vsync jitter, a stall), taps at odd moments. The run is
// played in-process frame by frame as the window would, then replayed from its recording.
TEST(VaryingFrameReplay, AWindowStyleRunReplaysToTheSameEnd) {
    const fs::path folder = platform::DataFolder::MakeTemporary();
    fs::path recording;
    {
        GameOptions options;
        options.headless = true;
        options.dataDir = folder.string();
        options.prefs.emplace_back("TutDone", 1);
        GameApp app(options);
        std::string error;
        ASSERT_TRUE(app.Start(error)) << error;
        // Seven steps repeated in turn, about 0.142 s a round, so the 4000-frame limit below
        // allows roughly 81 s of play.
        const float steps[] = {0.0167f, 0.0166f, 0.0171f, 0.01634f, 0.0167f, 0.0502f, 0.0083f};
        int ended = -1;
        StageManager::Instance()->OnRunEnded.push_back([&](int, bool) { ended = 1; });
        for (int frame = 0; frame < 4000 && ended < 0; ++frame) {
            if (frame == 45) app.PressControl("home.play");
            // Taps fall on the multiples of 53 from 106 to 689, twelve in all. Down and up are
            // queued together ahead of the same frame.
            if (frame > 60 && frame % 53 == 0 && frame < 700) {
                const platform::Vector2 at{platform::Screen::width() * 0.4f,
                                           platform::Screen::height() * 0.6f};
                Input::PushPointer({PointerEvent::Kind::Down, 0, at});
                Input::PushPointer({PointerEvent::Kind::Up, 0, at});
            }
            if (frame == 900) app.PressControl("revival.skip");
            // Drives the engine directly so that the test chooses the length of the frame.
            app.engine().RunFrame(steps[frame % 7]);
        }
        ASSERT_EQ(ended, 1) << "the run reached its end";
        recording = app.recorder()->lastRunFile();
    }
    ASSERT_FALSE(recording.empty());
    GameOptions options;
    options.headless = true;
    std::string error;
    auto replay = ReplayFile::Open(recording.string(), options, error);
    ASSERT_TRUE(replay) << error;
    // No two neighbouring steps in the cycle are equal, so any two adjacent frames would do. This
    // has to be read before the replay is moved into the game.
    EXPECT_NE(replay->frames[5].dt, replay->frames[6].dt) << "the uneven steps were kept";
    GameApp app(options, std::move(replay));
    ASSERT_TRUE(app.Start(error)) << error;
    EXPECT_EQ(app.RunHeadless(), 0);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace hoopfall
