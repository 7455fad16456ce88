/*
 * Advances a time count each frame and turns it into text. Activate and ResetTimer set the running
 * flag, Update moves the count while it is set, and WriteText derives the minutes, seconds and
 * string from the count.
 */
#include "ui/DigitalClock.h"

#include <algorithm>
#include <cstdio>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace hoopfall {

using namespace platform;

namespace {

/// The number of digits a pattern such as "00" asks for (at least one).
int MinimumDigits(const std::string& format) {
    // Only zeros are counted: "00" gives 2, and a pattern without any gives 1.
    return std::max(1, static_cast<int>(std::count(format.begin(), format.end(), '0')));
}

}  // namespace

void DigitalClock::Start() {
    if (IsAutoStart) Activate(timeFormat, IsSingleUnit);
}

void DigitalClock::Activate(const std::string& format, bool isSingleUnit) {
    timeFormat = format;
    IsSingleUnit = isSingleUnit;
    if (!TxtTimer) TxtTimer = GetComponent<Text>();
    // A count-up is not reloaded here and goes on from where its count stands.
    if (IsCountDown) timeCount_ = TotalTimeCount;
    isRunning_ = true;
}

void DigitalClock::ResetTimer() {
    isRunning_ = true;
    timeCount_ = TotalTimeCount;
}

void DigitalClock::Update() {
    if (!isRunning_) return;
    const float dt = Time::deltaTime();
    if (IsCountDown) {
        if (timeCount_ < dt) {
            timeCount_ = 0.0f;
            return;
        }
        timeCount_ = timeCount_ > dt ? timeCount_ - dt : 0.0f;
    } else {
        // The last step may overshoot: with a total of 10, a count of 9.99 and a 0.02 s frame give
        // 10.01, which the next frame pulls back to 10.
        if (TotalTimeCount > 0.0f && timeCount_ > TotalTimeCount) {
            timeCount_ = TotalTimeCount;
            return;
        }
        if (TotalTimeCount <= 0.0f || timeCount_ < TotalTimeCount) timeCount_ += dt;
    }
    WriteText();
}

void DigitalClock::WriteText() {
    min = static_cast<int>(timeCount_ / 60.0f);
    // Both casts drop the fraction: 75.9 gives 1 and 15, written "01:15" with the pattern "00".
    sec = static_cast<int>(timeCount_ - static_cast<float>(min) * 60.0f);
    const int digits = MinimumDigits(timeFormat);
    char buffer[32];
    if (IsSingleUnit)
        std::snprintf(buffer, sizeof buffer, "%0*d", digits, sec);
    else
        std::snprintf(buffer, sizeof buffer, "%0*d:%0*d", digits, min, digits, sec);
    timeString_.assign(buffer);
    if (TxtTimer) TxtTimer->SetText(timeString_);
}

}  // namespace hoopfall
