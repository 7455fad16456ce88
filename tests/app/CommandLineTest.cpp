/*
 * Checks how flag lists given to CommandLine::Parse end up in a GameOptions. The accepted lists
 * are parsed once and then compared field by field, including the lists, ranges and typed values
 * that one argument expands into. The rejected lists each have to give false together with a
 * message, so a caller can print the text as it stands.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using namespace hoopfall;

TEST(CommandLine, ReadsHeadlessFlags) {
    GameOptions o;
    std::string error;
    // ASSERT stops the test on a failed parse, because the element reads further down, such as
    // prefs[0], need a filled list. The parser's own message is printed with the failure.
    ASSERT_TRUE(CommandLine::Parse({"--headless",
                                    "--frames",
                                    "120",
                                    "--dt",
                                    "0.02",
                                    "--tap-frames",
                                    "1,30,75",
                                    "--tap-every",
                                    "40",
                                    "--dump-state",
                                    "-",
                                    "--seed",
                                    "7",
                                    "--screen",
                                    "1080x2340",
                                    "--pref",
                                    "TutDone=1",
                                    "--pref",
                                    "LastLogin=\"2026-12-22\"",
                                    "--set",
                                    "StageManager.itemRate=100"},
                                   o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.tapFrames, (std::vector<int>{1, 30, 75}));
    EXPECT_EQ(o.tapEvery, 40);
    EXPECT_EQ(o.dumpState, "-");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.screenWidth, 1080);
    EXPECT_EQ(o.screenHeight, 2340);
    ASSERT_EQ(o.prefs.size(), 2u);
    // The text after the equals sign decides the type held: bare 1 becomes an int, while a value
    // in double quotes becomes a string with its quotes removed. std::get throws if the other type
    // is held.
    EXPECT_EQ(std::get<int>(o.prefs[0].second), 1);
    EXPECT_EQ(std::get<std::string>(o.prefs[1].second), "2026-12-22");
    ASSERT_EQ(o.sets.size(), 1u);
    EXPECT_EQ(o.sets[0].first, "StageManager.itemRate");
    // Unlike a pref, a set value stays text: 100 is kept as a string.
    EXPECT_EQ(o.sets[0].second, "100");
}

TEST(CommandLine, ReadsTheFramesToSave) {
    GameOptions o;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse(
        {"--frame-shots", "out", "--frame-every", "3", "--frame-range", "20-40"}, o, error))
        << error;
    EXPECT_EQ(o.frameShots, "out");
    EXPECT_EQ(o.frameEvery, 3);
    // The range 20-40 is split at the dash into a first and a last frame, both kept as written.
    EXPECT_EQ(o.frameFirst, 20);
    EXPECT_EQ(o.frameLast, 40);
}

TEST(CommandLine, RejectsWrongFlagsWithOneLine) {
    const std::vector<std::vector<std::string>> wrong = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "ten"},
        {"--dt", "0"},
        {"--screen", "720"},
        {"--screen", "0x0"},
        {"--pref", "Key=word"},
        {"--pref", "=1"},
        {"--tap-frames", "1,,2"},
        {"--seed", "-1"},
        {"--set", "itemRate=1"},
        {"--ads", "maybe"},
        {"--press", "abc"},
        {"--frame-shots", ""},
        {"--frame-every", "0"},
        {"--frame-range", "40-20"},
        {"--frame-range", "-5"},
        {"--frame-range", "7"},
    };
    for (const auto& args : wrong) {
        // Fresh options and an empty message for each list, so nothing left by one case can
        // satisfy the checks of the next.
        GameOptions o;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}
