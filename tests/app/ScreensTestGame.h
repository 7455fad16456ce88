#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/GameApp.h"
#include "app/GameScene.h"
#include "platform/Calendar.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "player/PlayerController.h"
#include "progress/DataController.h"
#include "stage/StageManager.h"
#include "ui/UIController.h"

namespace hoopfall::screenstest {

/// The real game started headless in-process: a fresh save unless `dataDir` is given, the
/// tutorial done unless asked otherwise. Controls are pressed by their names, as --press does.
struct Game {
    explicit Game(bool tutorialDone = true, std::string dataDir = {})
        : app([&] {
              GameOptions o;
              o.headless = true;
              o.dataDir = std::move(dataDir);
              if (tutorialDone) o.prefs.emplace_back("TutDone", 1);
              // The app already ran today, so the daily bonus stays shut on the way home.
              o.prefs.emplace_back("LastLogin", platform::Calendar::Today().ToText());
              return o;
          }()) {
        std::string error;
        EXPECT_TRUE(app.Start(error)) << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step();
    }
    /// Runs frames until `done` holds (at most `limit`); the number of frames it took, or -1.
    template <class Done>
    int Until(Done done, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            app.Step();
            if (done()) return i;
        }
        return -1;
    }
    /// Past the start-up cover (0.6 s).
    void PastCover() { Frames(40); }
    void Press(const std::string& control) {
        auto it = app.scene().controls.find(control);
        ASSERT_NE(it, app.scene().controls.end()) << control;
        platform::EventSystem::Instance()->Press(*it->second);
    }
    bool Open(const char* screen) {
        const nlohmann::ordered_json snapshot = app.Snapshot();
        for (const auto& name : snapshot["screens"]["open"])
            if (name == screen) return true;
        return false;
    }
    std::string Current() { return app.Snapshot()["screens"]["CurrentScreenID"]; }

    UIController& ui() { return *app.scene().ui; }
    StageManager& stage() { return *app.scene().stage; }
    PlayerController& ball() { return *app.scene().ball; }
    DataController& data() { return *app.scene().data; }

    GameApp app;
};

}  // namespace hoopfall::screenstest
