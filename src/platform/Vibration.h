#pragma once

namespace hoopfall::platform {

/// The device's standard short vibration (the browser's on the web). The desktop has none: each one
/// is the log line "Vibrate" and a count, which the state snapshot reports. Callers check the
/// player's vibration setting.
class Vibration {
  public:
    /// One standard short vibration.
    static void Vibrate();
    /// Vibrations since start.
    static int count() { return count_; }
    /// Starts the count again (a new launch in the same process).
    static void ResetCount() { count_ = 0; }

  private:
    static inline int count_ = 0;
};

}  // namespace hoopfall::platform
