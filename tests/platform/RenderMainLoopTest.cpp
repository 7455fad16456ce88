/*
 * Runs the main loop without a window and checks the order of script and updates, the frame count
 * and the clock. The recorder component and the script lambda append to one shared trace, which
 * shows how their calls interleave.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MainLoop.h"
#include "platform/Time.h"

using namespace hoopfall::platform;

namespace {

std::vector<std::string> trace;

struct FrameRecorder : Component {
    void Update() override { trace.push_back("update " + std::to_string(Time::frameCount())); }
};

}  // namespace

TEST(RenderMainLoop, HeadlessRunsFixedFramesWithTheScriptFirst) {
    // The trace is global, so entries from an earlier run must go first.
    trace.clear();
    Engine engine;
    engine.scene().CreateObject("o").AddComponent<FrameRecorder>();
    MainLoop::RunHeadless(engine, 3, 0.25f, [](int frame) {
        trace.push_back("script " + std::to_string(frame) + " at " +
                        std::to_string(Time::frameCount()));
    });
    // The script runs before the count goes up: script 0 sees frame 0, and the update after it
    // sees 1.
    const std::vector<std::string> expected = {"script 0 at 0", "update 1",      "script 1 at 1",
                                               "update 2",      "script 2 at 2", "update 3"};
    EXPECT_EQ(trace, expected);
    // 0.25 is exact in binary, so three steps add up to exactly 0.75.
    EXPECT_DOUBLE_EQ(Time::time(), 0.75);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
}

TEST(RenderMainLoop, HeadlessWithoutScriptJustRuns) {
    Engine engine;
    MainLoop::RunHeadless(engine, 5, 1.0f / 60.0f);
    EXPECT_EQ(Time::frameCount(), 5);
}
