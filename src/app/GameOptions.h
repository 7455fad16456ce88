#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hoopfall {

/// Everything the command line can set for one launch of the game.
struct GameOptions {
    bool help = false;
    bool headless = false;
    int frames = 600;
    float dt = 1.0f / 60.0f;
    /// Frames at whose start a press on the play area is delivered (headless).
    std::vector<int> tapFrames;
    /// A press every N frames (headless), 0 = none.
    int tapEvery = 0;
    /// Where to write the state snapshot ("-" = standard output).
    std::string dumpState;
    std::string screenshot;
    /// Folder that receives frames as PNG pictures while the frames run (headless), empty for
    /// none: every `frameEvery`-th frame from `frameFirst` to `frameLast` (-1: to the end).
    std::string frameShots;
    int frameEvery = 1;
    int frameFirst = 0;
    int frameLast = -1;
    std::optional<std::uint32_t> seed;
    int screenWidth = 720;
    int screenHeight = 1280;
    bool screenGiven = false;
    std::string dataDir;
    /// Preference values written before the game loads them.
    std::vector<std::pair<std::string, std::variant<int, std::string>>> prefs;
    /// Tunable fields of scene managers to override: ("StageManager.itemRate", "100").
    std::vector<std::pair<std::string, std::string>> sets;
    /// Named controls pressed at the start of a frame (headless).
    std::vector<std::pair<int, std::string>> presses;
    /// What the stand-in rewarded video does: "reward", "close" or "none" (headless default
    /// reward).
    std::string ads;
    /// How the stand-in outside services answer: "ok", "fail" or "throttle".
    std::string services = "ok";
    /// A recording to play back instead of a new launch.
    std::string replay;
    /// The replay was asked for from the game's own screens: the window goes back to the game
    /// when it is over or tapped.
    bool replayReturns = false;
    /// Whether the screens offer to watch recorded runs (the browser's page cannot restart the
    /// game in place yet).
    bool watchable = true;
};

}  // namespace hoopfall
