/*
 * Runs a clock component on a bare engine, frame by frame at 1/60 s, and compares its count and
 * the text it writes. It covers counting down to zero, counting up with and without an end, the
 * text formats, and standing still when time is scaled to zero or the clock is stopped. Settings
 * go in before Activate or the first frame, and the text follows only when a frame runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "ui/DigitalClock.h"

using namespace hoopfall;
using namespace hoopfall::platform;

namespace {

struct ClockScene {
    ClockScene() {
        // The time scale is shared by all engines in the process, so a scene sets it back to 1
        // whatever ran before.
        Time::SetTimeScale(1.0f);
        GameObject& object = engine.scene().CreateObject("Clock");
        text = &object.AddComponent<Text>();
        clock = &object.AddComponent<DigitalClock>();
    }
    /// The distinct texts shown over `frames` frames, in order.
    std::vector<std::string> Run(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(1.0f / 60.0f);
            // The list starts empty on each call, so a text still showing from the last call is
            // recorded again.
            if (shown.empty() || shown.back() != text->text()) shown.push_back(text->text());
        }
        return shown;
    }
    Engine engine;
    Text* text = nullptr;
    DigitalClock* clock = nullptr;
};

}  // namespace

TEST(DigitalClock, AFiveSecondCountDownShowsFourFirstAndStaysAtZero) {
    ClockScene s;
    s.clock->TotalTimeCount = 5.0f;
    s.clock->IsCountDown = true;
    s.clock->Activate("0", true);
    EXPECT_EQ(s.text->text(), "");  // written by the next frame's advance
    // After one frame 5 - 1/60 is left, and the fraction is dropped, so the clock shows 4.
    EXPECT_EQ(s.Run(1), std::vector<std::string>{"4"});
    EXPECT_EQ(s.Run(400), (std::vector<std::string>{"4", "3", "2", "1", "0"}));
    EXPECT_FLOAT_EQ(s.clock->timeCount(), 0.0f);
    EXPECT_TRUE(s.clock->isRunning());  // reaching zero stops nothing
}

TEST(DigitalClock, MinutesAndSecondsOrSecondsWithinTheMinute) {
    struct Case {
        const char* format;
        bool single;
        const char* first;
        const char* last;
    };
    // One frame into 75 seconds the clock stands at 74 whole seconds: 01:14, or 14 when only the
    // seconds within the minute are shown.
    const Case cases[] = {
        {"00", false, "01:14", "00:00"}, {"0", true, "14", "0"}, {"00", true, "14", "00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + (c.single ? " seconds only" : " two units"));
        ClockScene s;
        s.clock->TotalTimeCount = 75.0f;
        s.clock->IsCountDown = true;
        s.clock->Activate(c.format, c.single);
        EXPECT_EQ(s.Run(1).front(), c.first);
        EXPECT_EQ(s.Run(60 * 76).back(), c.last);
        EXPECT_EQ(s.clock->timeString(), c.last);
    }
    ClockScene at75;
    at75.clock->SetTimeCount(75.5f);
    at75.clock->Activate("0", true);  // a count-up keeps its count
    EXPECT_EQ(at75.Run(1).front(), "15");
}

TEST(DigitalClock, StandsStillAtTimeScaleZeroAndStopKeepsTheText) {
    ClockScene s;
    s.clock->TotalTimeCount = 5.0f;
    s.clock->IsCountDown = true;
    s.clock->Activate("0", true);
    // Seventy frames leave about 3.8 seconds, far enough from zero that a clock still running
    // would visibly change.
    s.Run(70);
    const std::string shown = s.text->text();
    const float count = s.clock->timeCount();
    Time::SetTimeScale(0.0f);
    s.Run(120);
    EXPECT_FLOAT_EQ(s.clock->timeCount(), count);
    EXPECT_EQ(s.text->text(), shown);
    Time::SetTimeScale(1.0f);
    s.clock->Stop();
    s.Run(120);
    EXPECT_FLOAT_EQ(s.clock->timeCount(), count);
    // Resetting a stopped countdown must refill it to 5 and also start it again.
    s.clock->ResetTimer();
    EXPECT_TRUE(s.clock->isRunning());
    EXPECT_FLOAT_EQ(s.clock->timeCount(), 5.0f);
}

TEST(DigitalClock, CountsUpWithoutAnEndOrSettlesAtItsEnd) {
    ClockScene open;
    open.clock->Activate("00", false);
    open.Run(60 * 70);
    EXPECT_EQ(open.text->text(), "01:10");
    ClockScene ended;
    ended.clock->TotalTimeCount = 10.0f;
    // Activate is not called here, so the clock has to start by itself; it then runs two seconds
    // past its end and must hold at 10.
    ended.clock->IsAutoStart = true;
    ended.clock->IsSingleUnit = true;
    ended.Run(60 * 12);
    EXPECT_FLOAT_EQ(ended.clock->timeCount(), 10.0f);
    EXPECT_EQ(ended.text->text(), "10");
}
