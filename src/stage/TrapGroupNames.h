#pragma once

#include <string_view>

namespace hoopfall {

/// The template names of the segments ("TrapGroup-3" … "TrapGroup96"), made once, so spawning a
/// segment in play builds no text.
class TrapGroupNames {
  public:
    static constexpr int kFirstIndex = -3;
    static constexpr int kLastIndex = 96;
    /// "TrapGroup" followed by the decimal index.
    static std::string_view Of(int index);
};

}  // namespace hoopfall
