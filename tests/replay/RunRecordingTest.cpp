/*
 * Checks the recording format by encoding one sample run to bytes and decoding it again. The first
 * test demands an exact round trip. The other two start from the same encoded bytes, damage the
 * header, the frames or the end, and expect Decode to return nothing and give a reason. The last
 * test replaces the whole frame stream and computes a fresh trailer for it, so the refusal has to
 * come from reading the frames.
 */
#include <gtest/gtest.h>

#include <limits>

#include "replay/RunRecording.h"

namespace hoopfall {
namespace {

using Kind = RunRecording::Event::Kind;

RunRecording Sample() {
    RunRecording r;
    r.launch = {"hoopfall 0.1 test",
                "0123456789abcdef",
                42u,
                450,
                800,
                false,
                "interactive",
                "ok",
                "2026-12-25 00:00:00",
                {{"StageManager.itemRate", "100"}},
                {{"LastLogin", std::string("2026-12-24 00:00:00")}, {"TutDone", 1}}};
    // The run's bounds are only carried through as numbers here: the frames built below stop well
    // short of 1200, and Decode must still accept the recording.
    r.runStartFrame = 40;
    r.runEndFrame = 1200;
    r.score = 17;
    r.endState = "2f89ef350ac993c5";
    const float sixtieth = 1.0f / 60.0f;
    // Fixed headless steps (runs of repeats), the window's rounded steps (small changes), a
    // stall stored whole, and every kind of input.
    for (int i = 0; i < 300; ++i) r.frames.push_back({sixtieth, {}});
    // 0.0999 and 0.0333 are big jumps from their neighbours and 0.0 is the smallest legal step.
    // The last value is 1/60 again, which is not a whole number of ten-thousandths as the others
    // are.
    for (float dt : {0.0167f, 0.0166f, 0.0168f, 0.0167f, 0.0167f, 0.0999f, 0.0f, 0.0333f, 0.0167f,
                     0.016666668f})
        r.frames.push_back({dt, {}});
    // The values are picked to strain the encoding: a named control, a pointer number other than
    // 0, a negative coordinate and one as large as a million.
    r.frames.push_back({0.0167f,
                        {{Kind::Press, 0, 0, 0, 0, "shop.item.12"},
                         {Kind::Pause, 0, 1, 0, 0, ""},
                         {Kind::Resize, 900, 700, 0, 0, ""},
                         {Kind::Key, 4, 1, 0, 0, ""},
                         {Kind::PointerDown, 0, 0, 225.5f, 496.0f, ""},
                         {Kind::PointerMove, 3, 0, -1.25f, 1e6f, ""},
                         {Kind::PointerUp, 0, 0, 225.5f, 496.0f, ""}}});
    for (int i = 0; i < 200; ++i) r.frames.push_back({0.0167f, {}});
    return r;
}

TEST(RunRecording, WritesAndReadsBackEveryFrameAndInputExactly) {
    const RunRecording original = Sample();
    const std::string bytes = original.Encode();
    std::string error;
    const auto back = RunRecording::Decode(bytes, error);
    // Stops the test here on failure, because the lines below dereference the result.
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->launch, original.launch);
    // The floats are compared exactly, so an encoder that rounded 1/60 to 0.0167 would fail.
    EXPECT_EQ(back->frames, original.frames);
    EXPECT_EQ(back->runStartFrame, 40);
    EXPECT_EQ(back->runEndFrame, 1200);
    EXPECT_EQ(back->score, 17);
    EXPECT_EQ(back->endState, original.endState);
    // 508 frames: the repeated ones cost a byte per 128, the window's steps a byte each.
    EXPECT_LT(bytes.size() - bytes.find('\n', 18), 200u);
}

TEST(RunRecording, DamagedOrForeignFilesAreOneLineNeverACrash) {
    const std::string good = Sample().Encode();
    // Searching from offset 18 passes over an earlier line break, so this finds the one that ends
    // the JSON header. The frame stream starts at the next byte.
    const std::size_t body = good.find('\n', 18) + 1;
    auto flipped = [&](std::size_t at) {
        std::string b = good;
        // XOR with a non-zero value changes the byte whatever it held before.
        b[at] = static_cast<char>(b[at] ^ 0x5A);
        return b;
    };
    // The text to replace must occur in the encoded header exactly as written, spacing included.
    // If it doesn't, find gives npos and replace throws instead of testing anything.
    auto header = [&](const std::string& from, const std::string& to) {
        std::string b = good;
        b.replace(b.find(from), from.size(), to);
        return b;
    };
    const struct {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "not a Hoopfall recording"},
        {"another file", "PNG\r\n", "not a Hoopfall recording"},
        {"cut in the header", good.substr(0, 40), "header"},
        {"cut in the frames", good.substr(0, body + 20), "cut short"},
        {"cut before the end marker", good.substr(0, good.size() - 5), "end marker"},
        {"a frame byte changed", flipped(body + 3), "do not match"},
        {"header not JSON", header("{\"build\"", "{build\""), "header: not JSON"},
        {"seed out of range", header("\"seed\":42", "\"seed\":-1"), "seed"},
        {"screen of strings", header("\"screen\":[450,800]", "\"screen\":[\"a\",800]"), "screen"},
        {"a huge screen", header("\"screen\":[450,800]", "\"screen\":[450,80000000]"), "screen"},
        {"a pref of the wrong kind", header("\"TutDone\":1", "\"TutDone\":[1]"), "TutDone"},
        {"no run details", header("\"score\":17", "\"scores\":17"), "run details"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(RunRecording::Decode(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    }
}

// A stream that passes its checksum but says impossible things is still refused.
TEST(RunRecording, AFrameStreamThatLiesAboutItselfIsRefused) {
    RunRecording r = Sample();
    const std::string good = r.Encode();
    const std::size_t body = good.find('\n', 18) + 1;
    const std::string prefix = good.substr(0, body);
    // The streams with zero bytes need the explicit length, since a plain C string would end at
    // the first zero. The four bytes after the first tag are a little-endian float: 00 00 80 BF is
    // -1.0, 00 00 80 3C is 0.015625 and 89 88 88 3C is 1/60.
    const struct {
        const char* what;
        std::string stream;
    } cases[] = {
        {"unknown tag", std::string(1, static_cast<char>(0xE0))},
        {"cut in a time step", std::string("\xC0\x01\x02", 3)},
        {"negative step", std::string("\xC0\x00\x00\x80\xBF", 5)},
        {"no inputs after an input tag", std::string("\xC1\x00\x00\x80\x3C", 5)},
        {"too many inputs", std::string("\xC1\x00\x00\x80\x3C\xFF\x7F", 7)},
        {"a control name longer than the file", std::string("\xC1\x00\x00\x80\x3C\x01\x06\x7F", 8)},
        {"a step change from a step off the grid", std::string("\xC0\x89\x88\x88\x3C\x91", 6)},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(
            RunRecording::Decode(prefix + c.stream + RunRecording::Trailer(c.stream), error))
            << c.what;
        // Naming the frame stream proves that the header and the trailer were accepted first.
        EXPECT_NE(error.find("frame stream"), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace hoopfall
