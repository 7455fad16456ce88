/*
 * Condenses the running game into one JSON object, section by section: timing and view, stage,
 * ball, camera, saved data, screens and HUD, then flags, preferences, sound counts and the log.
 * Values come from two places: objects reached through the app's scene, and process-wide statics
 * such as Time, GlobalManager and PlayerPrefs. The scene's pointers are tested before use, so a
 * section whose object is null is left out, while the static-backed sections are always written.
 * Keys keep the order in which the code assigns them.
 */
#include "app/StateSnapshot.h"

#include "app/GameApp.h"
#include "app/GameScene.h"
#include "audio/SoundController.h"
#include "camera/RigCameraController.h"
#include "pieces/TrapGroup.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/PlayerPrefs.h"
#include "platform/Rigidbody2D.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Vibration.h"
#include "player/PlayerController.h"
#include "progress/DataController.h"
#include "stage/GlobalManager.h"
#include "stage/StageManager.h"
#include "ui/DigitalClock.h"
#include "ui/RevivalOptionUI.h"
#include "ui/UIBaseScreen.h"
#include "ui/UIController.h"
#include "ui/UIGame.h"
#include "ui/UIHome.h"
#include "ui/UIMission.h"
#include "ui/UIShopScreen.h"
#include "ui/UIUnlock.h"

namespace hoopfall {

using namespace platform;
using nlohmann::ordered_json;

namespace {
ordered_json Vec(Vector2 v) { return ordered_json::array({v.x, v.y}); }
ordered_json Vec(Vector3 v) { return ordered_json::array({v.x, v.y, v.z}); }
}  // namespace

// Readers must allow for "stage", "player", "camera", "data", "screens" and "hud" being absent,
// since each depends on a scene pointer; "sounds" stays present but empty without a sound
// controller.
ordered_json StateSnapshot::Build(const GameApp& app) {
    // The cast is there only to reach scene() from a const app; nothing below assigns through the
    // reference, and the snapshot should stay read-only.
    GameScene& scene = const_cast<GameApp&>(app).scene();
    ordered_json s;
    s["frame"] = app.frame();
    s["time"] = Time::time();
    s["realTime"] = Time::realtimeSinceStartup();
    s["timeScale"] = Time::timeScale();
    s["gravity"] = Vec(Physics2D::gravity());
    s["screenSize"] = Vec(GlobalManager::ScreenSize);
    s["screenPixels"] = ordered_json::array({Screen::width(), Screen::height()});
    s["cameraRatio"] = scene.global ? scene.global->CameraRatio : 1.0f;

    if (const StageManager* stage = scene.stage) {
        ordered_json st;
        st["isStageReady"] = stage->isStageReady;
        st["isPaused"] = stage->isPaused;
        st["Score"] = stage->Score;
        st["LevelsPassed"] = stage->LevelsPassed;
        st["isNewHiScore"] = stage->isNewHiScore;
        st["currentTrap"] = stage->currentTrap;
        st["StartTrap"] = stage->StartTrap;
        st["isReversed"] = stage->isReversed;
        st["difficultyPercentage"] = stage->difficultyPercentage;
        st["FailedTimes"] = stage->FailedTimes;
        ordered_json traps = ordered_json::array();
        // A null trap becomes "" instead of being skipped, so index i here is still index i of
        // listTraps.
        for (const TrapGroup* t : stage->listTraps) traps.push_back(t ? t->gameObject().name() : "");
        st["traps"] = traps;
        st["bgBlocks"] = stage->listBgBlocks.size();
        st["listUnlockedBalls"] = stage->listUnlockedBalls;
        s["stage"] = st;
    }
    if (const PlayerController* ball = scene.ball) {
        ordered_json p;
        p["State"] = PlayerStateName(ball->State);
        p["currentState"] = PlayerStateName(ball->currentState);
        p["position"] = Vec(ball->transform().position());
        // Without a rigid body the velocity is reported as [0, 0] and the gravity scale as 0,
        // which keeps the player section's keys the same either way.
        p["velocity"] = ball->rigid2D ? Vec(ball->rigid2D->velocity()) : Vec(Vector2{});
        p["gravityScale"] = ball->rigid2D ? ball->rigid2D->gravityScale() : 0.0f;
        p["hopSide"] = ball->hopSide;
        p["hopCount"] = ball->hopCount;
        p["swishCount"] = ball->swishCount;
        p["isSwish"] = ball->isSwish;
        p["canBeRevived"] = ball->canBeRevived;
        p["RevivedTimes"] = ball->RevivedTimes;
        p["scale"] = ball->transform().localScale().x;
        s["player"] = p;
    }
    if (scene.stageCamera) {
        // A braced list whose items are all pairs starting with a string becomes a JSON object,
        // not an array; the flags below rely on the same rule.
        s["camera"] = {{"position", Vec(scene.stageCamera->transform().position())},
                       {"orthographicSize", scene.stageCamera->orthographicSize()}};
    }
    if (const DataController* data = scene.data) {
        // ToJson returns text, so it is parsed to nest as an object; assigning it directly would
        // store one escaped string. Malformed text makes parse throw by default.
        s["data"] = ordered_json::parse(data->Data.ToJson());
        s["stats"] = ordered_json::parse(data->Stats.ToJson());
    }
    if (const UIController* ui = scene.ui) {
        ordered_json screens;
        screens["CurrentScreenID"] = std::string(ScreenIDName(ui->CurrentScreenID));
        screens["PreviousScreenID"] = std::string(ScreenIDName(ui->PreviousScreenID));
        // Starts as an explicit array so that no open screen gives [] and not null.
        ordered_json open = ordered_json::array();
        const std::pair<const char*, const Component*> all[] = {
            {"home", ui->homeUI},         {"game", ui->gameUI},         {"pause", ui->pauseUI},
            {"settings", ui->settingsUI}, {"shop", ui->customizeThemeUI}, {"rate", ui->rateUI},
            {"starShop", ui->starShopUI}, {"dailyBonus", ui->dailyBonusUI}, {"spin", ui->spinUI},
            {"revival", ui->revivalOptionUI}, {"gameOver", ui->gameOverUI}, {"unlock", ui->unlockUI},
            {"mission", scene.missionUI}};
        // Names follow the table's order, not the order of opening, and several can be listed at
        // once: an active game and pause give ["game", "pause"]. Being active in the hierarchy is
        // what counts, so a screen under an inactive parent is left out.
        for (const auto& [name, screen] : all)
            if (screen && screen->gameObject().activeInHierarchy()) open.push_back(name);
        if (ui->reviveWait && ui->reviveWait->gameObject().activeInHierarchy()) open.push_back("reviveWait");
        if (ui->resumeWait && ui->resumeWait->activeInHierarchy()) open.push_back("resumeWait");
        if (ui->background && ui->background->gameObject().activeInHierarchy()) open.push_back("background");
        screens["open"] = open;
        s["screens"] = screens;

        ordered_json hud;
        hud["score"] = ui->txtScore ? ui->txtScore->text() : "";
        // The empty test must come first, because front() on an empty vector is undefined.
        hud["stars"] = !ui->txtStars.empty() && ui->txtStars.front() ? ui->txtStars.front()->text() : "";
        ordered_json bonus = ordered_json::array();
        for (const GameObject* label : ui->bonusTexts)
            if (label && label->activeInHierarchy())
                if (const Text* text = label->GetComponent<Text>()) bonus.push_back(text->text());
        hud["bonus"] = bonus;
        // The time is read only while the clock is visible; a hidden or null clock gives "".
        const bool clockShown = ui->reverseGravityClock && ui->reverseGravityClock->gameObject().activeInHierarchy();
        hud["clock"] = clockShown ? ui->reverseGravityClock->timeString() : "";
        s["hud"] = hud;
    }
    s["flags"] = {{"IsTutDone", GlobalManager::IsTutDone},
                  {"IsSoundOn", GlobalManager::IsSoundOn},
                  {"IsVibrationOn", GlobalManager::IsVibrationOn},
                  {"IsDailyShown", GlobalManager::IsDailyShown},
                  {"LoginDay", GlobalManager::LoginDay}};
    ordered_json prefs = ordered_json::object();
    for (const auto& [key, value] : PlayerPrefs::AllValues()) {
        // Integers stay JSON numbers; anything else must hold a string, or std::get throws.
        if (const int* number = std::get_if<int>(&value)) prefs[key] = *number;
        else prefs[key] = std::get<std::string>(value);
    }
    s["prefs"] = prefs;
    ordered_json sounds = ordered_json::object();
    if (scene.sound)
        for (const auto& [name, count] : scene.sound->playCounts()) sounds[name] = count;
    s["sounds"] = sounds;
    s["vibrations"] = Vibration::count();
    s["log"] = Log::Lines();
    return s;
}

}  // namespace hoopfall
