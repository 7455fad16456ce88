#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "app/GameScene.h"
#include "platform/Calendar.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "player/PlayerController.h"
#include "progress/AssetController.h"
#include "progress/DataController.h"
#include "stage/GlobalManager.h"
#include "stage/StageManager.h"
#include "ui/UIController.h"
#include "ui/UIThemeCustomize.h"

namespace hoopfall::metatest {

/// The real game started headless in-process, tutorial done, past the start-up cover: the
/// player looks at the home screen. By default the app already ran today (no daily bonus) and
/// every rewarded video plays to the end.
struct Game {
    explicit Game(GameOptions o = {}, bool ranToday = true)
        : app([&] {
              o.headless = true;
              o.prefs.insert(o.prefs.begin(), {"TutDone", 1});
              if (ranToday)
                  o.prefs.insert(o.prefs.begin(),
                                 {"LastLogin", platform::Calendar::Today().ToText()});
              return o;
          }()) {
        std::string error;
        EXPECT_TRUE(app.Start(error)) << error;
        Seconds(0.67f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / app.options().dt + 0.5f)); }
    /// Runs frames until `done` holds (at most `limit`); the number of frames it took, or -1.
    template <class Done>
    int Until(Done done, int limit = 3000) {
        for (int i = 1; i <= limit; ++i) {
            app.Step();
            if (done()) return i;
        }
        return -1;
    }
    /// A tap on a named control, as --press makes it; the next frame delivers what it does.
    void Press(const std::string& control) {
        auto it = app.scene().controls.find(control);
        ASSERT_NE(it, app.scene().controls.end()) << control;
        if (control.rfind("shop.item.", 0) == 0)
            app.scene().shop->RevealItem(std::stoi(control.substr(10)));
        platform::EventSystem::Instance()->Press(*it->second);
        app.Step();
    }
    nlohmann::ordered_json State() { return app.Snapshot(); }
    bool Open(const std::string& screen) {
        const nlohmann::ordered_json state = State();
        for (const auto& name : state["screens"]["open"])
            if (name == screen) return true;
        return false;
    }
    std::string Current() { return State()["screens"]["CurrentScreenID"]; }
    /// With HOOPFALL_SCREENSHOT_DIR set, saves what the player sees now as NAME.png there.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("HOOPFALL_SCREENSHOT_DIR");
        if (!dir || !platform::Renderer::Instance()) return;
        platform::Renderer::Instance()->DrawFrame();
        EXPECT_TRUE(
            platform::Renderer::Instance()->SaveScreenshot(std::string(dir) + "/" + name + ".png"));
    }

    UIController& ui() { return *app.scene().ui; }
    StageManager& stage() { return *app.scene().stage; }
    PlayerController& ball() { return *app.scene().ball; }
    GameData& data() { return app.scene().data->Data; }
    BallData& catalogue(int id) {
        return app.scene().assets->ListBallData[static_cast<size_t>(id)];
    }
    /// The progress record as it was last saved.
    nlohmann::json Saved() {
        const auto prefs = State()["prefs"];
        return prefs.contains("GameData")
                   ? nlohmann::json::parse(prefs["GameData"].get<std::string>())
                   : nlohmann::json();
    }

    GameApp app;
};

/// Options with preference values written before the game loads them.
inline GameOptions WithPrefs(
    std::vector<std::pair<std::string, std::variant<int, std::string>>> prefs,
    std::string ads = {}) {
    GameOptions o;
    o.prefs = std::move(prefs);
    o.ads = std::move(ads);
    return o;
}

}  // namespace hoopfall::metatest
