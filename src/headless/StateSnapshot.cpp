/*
 * Gathers the state of a running game into one ordered JSON object. Build writes the top-level
 * keys and calls a helper for each larger section; ordered_json keeps insertion order, so the
 * layout of the dump follows the order of the code. A scene object that is null, such as the
 * stage, the ball or the shop, leaves its section out, while a missing label inside a section
 * yields an empty string.
 */
#include "headless/StateSnapshot.h"

#include <algorithm>

#include "app/GameApp.h"
#include "app/GameScene.h"
#include "audio/SoundController.h"
#include "camera/RigCameraController.h"
#include "pieces/TrapGroup.h"
#include "platform/Camera.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/PlayerPrefs.h"
#include "platform/Rigidbody2D.h"
#include "platform/Screen.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Utf8.h"
#include "platform/Vibration.h"
#include "player/PlayerController.h"
#include "progress/DataController.h"
#include "rewards/DailyItem.h"
#include "rewards/SpinItem.h"
#include "rewards/UIDailyBonus.h"
#include "rewards/UISpin.h"
#include "stage/GlobalManager.h"
#include "stage/StageManager.h"
#include "ui/DigitalClock.h"
#include "ui/RevivalOptionUI.h"
#include "ui/ShopBallItem.h"
#include "ui/UIBaseScreen.h"
#include "ui/UIController.h"
#include "ui/UIGame.h"
#include "ui/UIHome.h"
#include "ui/UIMission.h"
#include "ui/UIShopScreen.h"
#include "ui/UIThemeCustomize.h"
#include "ui/UIUnlock.h"

namespace hoopfall {

using namespace platform;
using nlohmann::ordered_json;

namespace {
ordered_json Vec(Vector2 v) {
    return ordered_json::array({v.x, v.y});
}
ordered_json Vec(Vector3 v) {
    return ordered_json::array({v.x, v.y, v.z});
}
// A missing object counts as hidden, so callers can pass optional icons and buttons without a test
// of their own.
bool Shown(const GameObject* object) {
    return object && object->activeInHierarchy();
}

std::string TextOf(const Text* text) {
    return text ? text->text() : std::string();
}

/// The slot (or item) whose centre is nearest to `picture`'s.
template <class T>
int NearestTo(const Component& picture, const T& candidates) {
    // -1 means that nothing has been found yet, so the starting distance of 0 is never compared.
    // It is also the result when the list is empty or holds only nulls.
    int best = -1;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < candidates.size(); ++i) {
        // Nulls are skipped but still counted by `i`, so the result is a position in the full
        // list.
        if (!candidates[i]) continue;
        const Vector3 d = candidates[i]->transform().position() - picture.transform().position();
        // The squared distance is enough for comparing, and z is left out so that depth has no
        // say. Offsets of (3, 4) and (1, 2) give 25 and 5, so the second wins; on a tie the
        // earlier candidate stays.
        const float distance = d.x * d.x + d.y * d.y;
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

/// The run: score, progress through the shaft, the segments on the stage.
ordered_json StageSection(const StageManager* stage) {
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
    // A null entry becomes "" instead of being dropped, so positions in the dump match those in
    // listTraps.
    for (const TrapGroup* t : stage->listTraps) traps.push_back(t ? t->gameObject().name() : "");
    st["traps"] = traps;
    st["bgBlocks"] = stage->listBgBlocks.size();
    st["listUnlockedBalls"] = stage->listUnlockedBalls;
    return st;
}

/// The ball's state and motion.
ordered_json PlayerSection(const PlayerController* ball) {
    ordered_json p;
    p["State"] = PlayerStateName(ball->State);
    p["currentState"] = PlayerStateName(ball->currentState);
    p["position"] = Vec(ball->transform().position());
    // Without a body the velocity and gravity scale are written as zero, which keeps the keys
    // present.
    p["velocity"] = ball->rigid2D ? Vec(ball->rigid2D->velocity()) : Vec(Vector2{});
    p["gravityScale"] = ball->rigid2D ? ball->rigid2D->gravityScale() : 0.0f;
    p["hopSide"] = ball->hopSide;
    p["hopCount"] = ball->hopCount;
    p["swishCount"] = ball->swishCount;
    p["isSwish"] = ball->isSwish;
    p["canBeRevived"] = ball->canBeRevived;
    p["RevivedTimes"] = ball->RevivedTimes;
    p["scale"] = ball->transform().localScale().x;
    return p;
}

/// Which screens are current and which are open.
ordered_json ScreensSection(const UIController* ui, const GameScene& scene) {
    ordered_json screens;
    screens["CurrentScreenID"] = std::string(ScreenIDName(ui->CurrentScreenID));
    screens["PreviousScreenID"] = std::string(ScreenIDName(ui->PreviousScreenID));
    ordered_json open = ordered_json::array();
    // Pairs each name in the dump with its screen through the common base pointer. The table's
    // order is the order in "open". The mission screen comes from the scene, not from the UI
    // controller.
    const std::pair<const char*, const Component*> all[] = {
        {"home", ui->homeUI},           {"game", ui->gameUI},
        {"pause", ui->pauseUI},         {"settings", ui->settingsUI},
        {"shop", ui->customizeThemeUI}, {"rate", ui->rateUI},
        {"starShop", ui->starShopUI},   {"dailyBonus", ui->dailyBonusUI},
        {"spin", ui->spinUI},           {"revival", ui->revivalOptionUI},
        {"gameOver", ui->gameOverUI},   {"unlock", ui->unlockUI},
        {"mission", scene.missionUI}};
    for (const auto& [name, screen] : all)
        if (screen && screen->gameObject().activeInHierarchy()) open.push_back(name);
    // The two waits and the background are tested apart and appended, so they follow the screens
    // in the list.
    if (ui->reviveWait && ui->reviveWait->gameObject().activeInHierarchy())
        open.push_back("reviveWait");
    if (ui->resumeWait && ui->resumeWait->activeInHierarchy()) open.push_back("resumeWait");
    if (ui->background && ui->background->gameObject().activeInHierarchy())
        open.push_back("background");
    screens["open"] = open;
    return screens;
}

/// What the HUD's labels say.
ordered_json HudSection(const UIController* ui) {
    ordered_json hud;
    hud["score"] = ui->txtScore ? ui->txtScore->text() : "";
    // The emptiness test must come first, since front() on an empty vector is undefined. Only the
    // first star label is read.
    hud["stars"] =
        !ui->txtStars.empty() && ui->txtStars.front() ? ui->txtStars.front()->text() : "";
    ordered_json bonus = ordered_json::array();
    // Only active labels that have a Text are listed, so an entry's position does not tell which
    // label it came from.
    for (const GameObject* label : ui->bonusTexts)
        if (label && label->activeInHierarchy())
            if (const Text* text = label->GetComponent<Text>()) bonus.push_back(text->text());
    hud["bonus"] = bonus;
    // A hidden clock reports "", so a time left over from an earlier use does not show up in the
    // dump.
    const bool clockShown =
        ui->reverseGravityClock && ui->reverseGravityClock->gameObject().activeInHierarchy();
    hud["clock"] = clockShown ? ui->reverseGravityClock->timeString() : "";
    return hud;
}

/// Every stored preference.
ordered_json PrefsSection() {
    // Starts as an object so that an empty store is written as {} and not as null.
    ordered_json prefs = ordered_json::object();
    // Keys and texts can come from the command line or an old file: the dump must never fail.
    for (const auto& [key, value] : PlayerPrefs::AllValues()) {
        // Whatever is not an int is taken as a string; std::get throws on any other type. Keys and
        // texts pass through Utf8::Valid because the JSON library's dump throws on malformed UTF-8
        // by default.
        if (const int* number = std::get_if<int>(&value))
            prefs[Utf8::Valid(key)] = *number;
        else
            prefs[Utf8::Valid(key)] = Utf8::Valid(std::get<std::string>(value));
    }
    return prefs;
}

/// What the ball shop, the daily bonus and the prize board show.
void AddMetaScreens(ordered_json& s, const GameScene& scene) {
    const UIController* ui = scene.ui;
    if (const UIThemeCustomize* shop = scene.shop) {
        ordered_json sh;
        sh["open"] = Shown(&shop->gameObject());
        sh["stars"] = TextOf(shop->txtStar);
        const auto& items = shop->ballItems;
        const auto current = std::find(items.begin(), items.end(), shop->currentShopBall());
        // The position of the current ball in ballItems, or -1 when it is not among them.
        sh["selected"] = current == items.end() ? -1 : static_cast<int>(current - items.begin());
        if (shop->imgSelect) {
            const Transform* parent = shop->imgSelect->transform().parent();
            int on = -1;
            // The frame's item is recognised by parentage: the frame is on the item whose
            // transform is its direct parent. It stays -1 when the parent is something else.
            for (size_t i = 0; i < items.size(); ++i)
                if (parent == &items[i]->transform()) on = static_cast<int>(i);
            sh["frame"] = {{"item", on},
                           {"alpha", shop->imgSelect->color().a},
                           {"scale", shop->imgSelect->transform().localScale().x}};
        }
        ordered_json list = ordered_json::array();
        for (const ShopBallItem* item : items) {
            // The first icon shown wins, in the order star, video, mission; with none of them
            // shown the mark is "".
            const char* mark = Shown(item->starIcon)      ? "star"
                               : Shown(item->videoIcon)   ? "video"
                               : Shown(item->missionIcon) ? "mission"
                                                          : "";
            // Compares sprite pointers, not pictures. The middle test keeps an avatar without a
            // sprite from matching an unknownSprite that is also null.
            const bool hidden = item->avatar && item->avatar->sprite() &&
                                item->avatar->sprite() == item->unknownSprite;
            // A braced list whose elements are all pairs starting with a string becomes a JSON
            // object, not an array; the cells and slots below rely on the same rule.
            list.push_back(
                {{"caption", TextOf(item->txtLabel)},
                 {"mark", mark},
                 {"picture", hidden ? "unknown" : "ball"},
                 {"scale", item->avatar ? item->avatar->transform().localScale().x : 1.0f}});
        }
        sh["items"] = list;
        // Without a grid there is no "scroll" key at all.
        if (shop->grid) sh["scroll"] = shop->grid->normalizedPosition().y;
        s["shop"] = sh;
    }
    // The controller holds this screen under a more general type. The cast gives null for a null
    // pointer or another type of screen, and the section is then left out.
    if (const auto* daily = ui ? dynamic_cast<const UIDailyBonus*>(ui->dailyBonusUI) : nullptr) {
        ordered_json d;
        d["open"] = Shown(&daily->gameObject());
        d["isSetUp"] = daily->isSetUp();
        d["today"] = daily->today;
        d["reward"] = daily->reward;
        d["rewardX"] = daily->rewardX;
        d["stars"] = TextOf(daily->txtStar);
        ordered_json cells = ordered_json::array();
        for (const DailyItem* cell : daily->dailyItems) {
            if (!cell) continue;
            // The content text is reported only while its label is shown; a hidden label gives ""
            // whatever text it still holds.
            cells.push_back({{"heading", TextOf(cell->txtName)},
                             {"content", cell->txtContent && Shown(&cell->txtContent->gameObject())
                                             ? TextOf(cell->txtContent)
                                             : ""},
                             {"done", Shown(cell->dailyDone)}});
        }
        d["cells"] = cells;
        d["claim"] = Shown(daily->btnClaim);
        d["claim2x"] = Shown(daily->btnClaim2x);
        d["claim2xCaption"] = TextOf(daily->txtClaim2x);
        s["daily"] = d;
    }
    if (const auto* spin = ui ? dynamic_cast<const UISpin*>(ui->spinUI) : nullptr) {
        ordered_json sp;
        sp["open"] = Shown(&spin->gameObject());
        ordered_json slots = ordered_json::array();
        for (const SpinItem* slot : spin->spinItems) {
            if (!slot) continue;
            slots.push_back({{"ID", slot->Data.ID},
                             {"Value", slot->Data.Value},
                             {"caption", TextOf(slot->txtItemName)}});
        }
        sp["slots"] = slots;
        sp["spinnableIndexes"] = spin->spinnableIndexes;
        sp["spinResult"] = spin->spinResult;
        sp["isSpinnedAgain"] = spin->isSpinnedAgain;
        // Only the number of steps is written, not the step times themselves.
        sp["moves"] = spin->stepTimes().size();
        // The slot nearest to the select picture, worked out from positions on the screen; -1
        // without a picture.
        sp["highlight"] = spin->select ? NearestTo(*spin->select, spin->spinItems) : -1;
        // A missing list is written as null, which keeps it apart from an existing empty list,
        // written as [].
        sp["listSpinnableBalls"] =
            spin->listSpinnableBalls ? ordered_json(*spin->listSpinnableBalls) : ordered_json();
        // "shown" needs alpha above 0 but "input" ignores alpha: an active group at alpha 0 that
        // still blocks raycasts gives shown false and input true.
        auto button = [](const CanvasGroup* group) {
            return ordered_json{
                {"shown", group && Shown(&group->gameObject()) && group->alpha() > 0.0f},
                {"input", group && Shown(&group->gameObject()) && group->blocksRaycasts()}};
        };
        sp["spin"] = button(spin->btnSpin);
        sp["again"] = button(spin->btnAgain);
        s["spin"] = sp;
    }
}

}  // namespace

ordered_json StateSnapshot::Build(const GameApp& app) {
    // `app` comes in const while the scene is fetched as a non-const reference; nothing below
    // assigns to it.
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

    if (scene.stage) s["stage"] = StageSection(scene.stage);
    if (scene.ball) s["player"] = PlayerSection(scene.ball);
    if (scene.stageCamera) {
        s["camera"] = {{"position", Vec(scene.stageCamera->transform().position())},
                       {"orthographicSize", scene.stageCamera->orthographicSize()}};
    }
    if (const DataController* data = scene.data) {
        // ToJson returns text, so it is parsed again to nest as an object instead of an escaped
        // string. Malformed text would make parse throw.
        s["data"] = ordered_json::parse(data->Data.ToJson());
        s["stats"] = ordered_json::parse(data->Stats.ToJson());
    }
    if (scene.ui) {
        s["screens"] = ScreensSection(scene.ui, scene);
        s["hud"] = HudSection(scene.ui);
    }
    // Called outside the `scene.ui` test because the shop hangs on the scene itself; the helper
    // tests `ui` for the other two screens.
    AddMetaScreens(s, scene);
    s["flags"] = {{"IsTutDone", GlobalManager::IsTutDone},
                  {"IsSoundOn", GlobalManager::IsSoundOn},
                  {"IsVibrationOn", GlobalManager::IsVibrationOn},
                  {"IsDailyShown", GlobalManager::IsDailyShown},
                  {"LoginDay", GlobalManager::LoginDay}};
    s["prefs"] = PrefsSection();
    // Made an object up front, so "sounds" is {} when there is no sound controller or nothing has
    // played.
    ordered_json sounds = ordered_json::object();
    if (scene.sound)
        for (const auto& [name, count] : scene.sound->playCounts()) sounds[name] = count;
    s["sounds"] = sounds;
    s["vibrations"] = Vibration::count();
    s["log"] = Log::Lines();
    return s;
}

}  // namespace hoopfall
