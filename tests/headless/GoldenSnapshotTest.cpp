#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace {

struct GoldenRun {
    std::string name;
    std::string args;
};

std::vector<GoldenRun> ReadRuns() {
    std::ifstream in(std::string(HOOPFALL_GOLDEN_DIR) + "/runs.txt");
    std::vector<GoldenRun> runs;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t space = line.find(' ');
        runs.push_back(
            {line.substr(0, space), space == std::string::npos ? "" : line.substr(space)});
    }
    return runs;
}

/// The snapshot without what depends on the day it was taken.
nlohmann::json Comparable(nlohmann::json snapshot) {
    if (snapshot.contains("prefs")) snapshot["prefs"].erase("LastLogin");
    return snapshot;
}

}  // namespace

// Each run replays a seeded launch and must end in exactly the state recorded for it: engine
// changes that alter what the player would see (update order, physics sync) show up here.
TEST(GoldenSnapshot, SeededRunsEndInTheRecordedState) {
    const std::vector<GoldenRun> runs = ReadRuns();
    ASSERT_FALSE(runs.empty()) << "no runs in " << HOOPFALL_GOLDEN_DIR << "/runs.txt";
    for (const GoldenRun& run : runs) {
        SCOPED_TRACE(run.name + ":" + run.args);
        std::ifstream file(std::string(HOOPFALL_GOLDEN_DIR) + "/" + run.name + ".json");
        ASSERT_TRUE(file) << "no golden snapshot; run tools/golden/regenerate.sh";
        const nlohmann::json golden = Comparable(nlohmann::json::parse(file));
        auto [snapshot, status] = RunHeadlessSnapshot(run.args);
        ASSERT_EQ(status, 0);
        const nlohmann::json differences = nlohmann::json::diff(golden, Comparable(snapshot));
        EXPECT_TRUE(differences.empty()) << differences.dump(1).substr(0, 2000);
    }
}
