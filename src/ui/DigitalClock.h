#pragma once

#include <string>

#include "platform/Component.h"

namespace hoopfall::platform {
class Text;
}

namespace hoopfall {

/// A text widget that counts scaled time down from a total, or up, and writes it every frame as
/// minutes and seconds or as seconds alone. Reaching zero calls nothing: the clock shows 0 until
/// it is stopped.
class DigitalClock : public platform::Component {
  public:
    /// Count down from TotalTimeCount to 0; otherwise count up.
    bool IsCountDown = false;
    /// Start at the first frame with the clock's own format and unit mode.
    bool IsAutoStart = false;
    /// Where the time is written; the text on the clock's own object when not set.
    platform::Text* TxtTimer = nullptr;
    /// The last minutes and seconds written.
    int min = 0;
    int sec = 0;
    /// Digit pattern for minutes and seconds: "00" pads to two digits, "0" writes at least one.
    std::string timeFormat = "00";
    /// Write seconds only; otherwise minutes, a colon and seconds.
    bool IsSingleUnit = false;
    /// The start of a count-down; the end of a count-up (0 or less: no end).
    float TotalTimeCount = 0.0f;

    float timeCount() const { return timeCount_; }
    void SetTimeCount(float seconds) { timeCount_ = seconds; }
    bool isRunning() const { return isRunning_; }
    /// The last text written.
    const std::string& timeString() const { return timeString_; }

    /// Starts the clock with a number format and unit mode; the text follows at the next frame.
    void Activate(const std::string& format, bool isSingleUnit);
    /// Stops advancing; the count and text stay.
    void Pause() { isRunning_ = false; }
    void Stop() { isRunning_ = false; }
    /// Runs again from the total.
    void ResetTimer();

    void Start() override;
    void Update() override;

  private:
    void WriteText();

    float timeCount_ = 0.0f;
    bool isRunning_ = false;
    std::string timeString_;
};

}  // namespace hoopfall
