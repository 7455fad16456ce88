// Any bytes as the device's store (lines of KEY=VALUE; a VALUE of digits is an integer, held to
// int as the store holds it): the game loads it, repairs what it does not allow and saves. After
// the load every rule of the records holds, and loading what it saved needs no repair.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "content/BallCatalogue.h"
#include "content/JsonReader.h"
#include "platform/Calendar.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "progress/AssetController.h"
#include "progress/DataController.h"
#include "stage/GlobalManager.h"

using namespace hoopfall;
using namespace hoopfall::platform;

namespace {

// These three are set once at start-up and point into an engine that lives until the process ends,
// so what they hold carries over from one input to the next.
Engine* engine = nullptr;
AssetController* catalogue = nullptr;
DataController* data = nullptr;

// The trap ends the process, so the fuzzer records the input as a crash; unlike assert, it does
// not vanish in a build with NDEBUG.
void Check(bool rule) {
    if (!rule) __builtin_trap();
}

void CheckRules() {
    const GameData& d = data->Data;
    const int balls = static_cast<int>(catalogue->ListBallData.size());
    // Ball 0 is owned whatever the store said, and the selected ball must be one the player owns.
    Check(d.OwnsBall(0) && d.OwnsBall(d.BallID));
    for (int id : d.BallIDs) Check(id >= 0 && id < balls);
    // Progress is kept per ball of the catalogue, so the two lists must have equal length.
    Check(d.BUCProgress.size() == catalogue->ListBallData.size());
    for (int p : d.BUCProgress) Check(p >= 0);
    Check(d.Star >= 0 && d.BestScore >= 0);
    const GameStats& s = data->Stats;
    Check(s.SwishCount >= 0 && s.ContinueCount >= 0 && s.GamePlayCount >= 0 && s.TotalScore >= 0);
    Check(GlobalManager::LoginDay >= -1 && GlobalManager::LoginDay <= 6);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    // A fixed day keeps the result of an input the same whenever it is run again.
    Calendar::SetToday({2026, 12, 24});
    static Engine theEngine;
    engine = &theEngine;
    GameObject& object = engine->scene().CreateObject("AssetController");
    catalogue = &object.AddComponent<AssetController>();
    for (const BallData& ball :
         BallCatalogue::Read("balls.json", JsonReader::ReadContent("balls.json")).balls)
        catalogue->ListBallData.push_back(ball);
    // The catalogue is filled and the store opened before the data controller is added, as it
    // works on both.
    PlayerPrefs::OpenInMemory();
    data = &engine->scene().CreateObject("DataController").AddComponent<DataController>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    PlayerPrefs::OpenInMemory();
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    size_t start = 0;
    while (start < input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        // After a last line without a newline this is one past the size, which ends the loop.
        start = end + 1;
        // Only the first '=' splits the line, so "a=b=c" stores "b=c" under "a".
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string key(line.substr(0, eq));
        const std::string_view value = line.substr(eq + 1);
        std::int64_t number = 0;
        const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The whole value has to be a number: "-7" is stored as an integer, while "12x" or digits
        // too long for 64 bits stay text. The clamp comes before the cast, so 3000000000 becomes
        // 2147483647.
        if (ec == std::errc() && ptr == value.data() + value.size() && !value.empty())
            PlayerPrefs::SetInt(key, static_cast<int>(std::clamp<std::int64_t>(
                                         number, std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max())));
        else
            PlayerPrefs::SetString(key, value);
    }
    // The catalogue outlives the input, so progress left in it by the previous one is cleared
    // before loading.
    for (BallData& ball : catalogue->ListBallData) ball.UCCurrent = 0;
    data->LoadData();
    CheckRules();
    data->SaveAll();
    const std::string savedData = data->Data.ToJson(), savedStats = data->Stats.ToJson();
    // Drops what the first load logged about its repairs, so the check at the end sees only the
    // lines of the second load.
    Log::Clear();
    data->LoadData();
    CheckRules();
    // What the game saved is a record it accepts as it stands.
    Check(data->Data.ToJson() == savedData && data->Stats.ToJson() == savedStats);
    // An empty log shows that the second load had nothing to report.
    Check(Log::Lines().empty());
    Log::Clear();
    return 0;
}
