#pragma once

#include <string>
#include <vector>

#include "bot/BotPlayer.h"

namespace hoopfall::bot {

/// The bot's findings by difficulty band: how long a segment takes, how often it is passed on
/// the first try and what kills the ball.
class BotReport {
  public:
    /// The band a segment index belongs to, as the validator names them.
    static const char* Band(int index);
    void Add(const std::vector<SegmentRecord>& run);
    /// The table, one row per band that was met.
    std::string Table() const;

  private:
    std::vector<SegmentRecord> records_;
    int runs_ = 0;
};

}  // namespace hoopfall::bot
