// The bot's report by segment: deaths and the times a segment trapped the ball are told apart,
// per segment index, over every run.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bot/BotReport.h"

using namespace hoopfall::bot;

namespace {

/// The row of `index` in the by-segment table, split into its words.
std::vector<std::string> RowOf(const std::string& table, int index) {
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;) row.push_back(w);
        if (!row.empty() && row[0] == std::to_string(index)) return row;
    }
    return {};
}

TEST(BotReportTest, BySegmentCountsDeathsAndTrapsApartOverRuns) {
    BotReport report;
    report.Add({{5, 4.0f, true, {}, 0}, {42, 9.0f, false, {"laser", "stuck"}, 1}});
    report.Add(
        {{42, 3.0f, false, {"laser", "spike"}, 0}, {70, 30.0f, false, {"stuck", "stuck"}, 2}},
        "trapped again and again in TrapGroup70");
    const std::string table = report.BySegment();

    // index band met median first-try deaths stuck killed-by...
    const std::vector<std::string> five = RowOf(table, 5);
    ASSERT_GE(five.size(), 7u) << table;
    EXPECT_EQ(five[1], "easy");
    EXPECT_EQ(five[2], "1");
    EXPECT_EQ(five[4], "100%");
    EXPECT_EQ(five[5], "0");
    EXPECT_EQ(five[6], "0");

    const std::vector<std::string> deadly = RowOf(table, 42);
    ASSERT_GE(deadly.size(), 8u) << table;
    EXPECT_EQ(deadly[2], "2");
    EXPECT_EQ(deadly[3], "6.0");
    EXPECT_EQ(deadly[5], "3");
    EXPECT_EQ(deadly[6], "1");
    EXPECT_NE(table.find("laser 2, spike 1"), std::string::npos) << table;

    const std::vector<std::string> trap = RowOf(table, 70);
    ASSERT_GE(trap.size(), 7u) << table;
    EXPECT_EQ(trap[1], "hard");
    EXPECT_EQ(trap[5], "0");
    EXPECT_EQ(trap[6], "2");

    EXPECT_NE(report.Table().find("2 runs (1 cut short)"), std::string::npos) << report.Table();
}

}  // namespace
