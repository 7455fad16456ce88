#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "app/GameScene.h"
#include "pieces/Basket.h"
#include "pieces/TrapGroup.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "player/PlayerController.h"
#include "progress/DataController.h"
#include "stage/StageManager.h"
#include "ui/UIController.h"

namespace hoopfall::testing {

/// The real game started headless: after the tutorial unless asked for a first launch, with
/// `--set` style overrides. Frames run at the fixed 1/60 s.
struct StageTestGame {
    struct Options {
        bool tutorialDone = true;
        std::vector<std::pair<std::string, std::string>> sets = {};
        std::uint32_t seed = 7;
    };

    explicit StageTestGame(Options o) : app(MakeOptions(o)) {
        std::string error;
        started = app.Start(error);
        EXPECT_TRUE(started) << error;
    }
    StageTestGame() : StageTestGame(Options{}) {}

    static GameOptions MakeOptions(const Options& o) {
        GameOptions options;
        options.headless = true;
        options.seed = o.seed;
        options.sets = o.sets;
        if (o.tutorialDone) options.prefs.emplace_back("TutDone", 1);
        return options;
    }

    StageManager& stage() { return *app.scene().stage; }
    PlayerController& ball() { return *app.scene().ball; }
    DataController& data() { return *app.scene().data; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step();
    }
    /// Runs frames for `seconds` of the fixed frame time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    /// Starts a run from the home screen, as its play control does.
    void Play() {
        app.scene().ui->ShowGameUI();
        stage().StartGame();
    }
    /// The names of the live segments, oldest first.
    std::vector<std::string> SegmentNames() {
        std::vector<std::string> names;
        for (TrapGroup* t : stage().listTraps) names.push_back(t->gameObject().name());
        return names;
    }
    /// A collider of `hoop` with `tag`.
    static platform::Collider2D& HoopCollider(Basket& hoop, std::string_view tag) {
        for (platform::Collider2D* c : hoop.colliders)
            if (c->gameObject().CompareTag(tag)) return *c;
        ADD_FAILURE() << "the hoop has no collider tagged " << tag;
        return *hoop.colliders.front();
    }
    /// The three contact events of a pass downward through `hoop`, as the physics delivers them.
    void PassThrough(Basket& hoop) {
        platform::Collider2D& top = HoopCollider(hoop, "BasketTop");
        platform::Collider2D& bot = HoopCollider(hoop, "BasketBot");
        ball().OnTriggerEnter2D(top);
        ball().OnTriggerEnter2D(bot);
        ball().OnTriggerExit2D(top);
        ball().OnTriggerExit2D(bot);
    }

    GameApp app;
    bool started = false;
};

}  // namespace hoopfall::testing
