#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hoopfall::platform {

/// The game's log: lines go to standard error and are kept for the state snapshot.
/// Safe to call from any thread.
class Log {
  public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    /// Every line written since start or the last Clear, oldest first (at most the last 2000).
    static std::vector<std::string> Lines();
    static void Clear();
    /// Whether lines are also printed to standard error (on by default).
    static void SetEcho(bool echo) { echo_ = echo; }

  private:
    static void Write(std::string_view prefix, std::string_view line);
    static inline std::vector<std::string> lines_;
    static inline bool echo_ = true;
};

}  // namespace hoopfall::platform
