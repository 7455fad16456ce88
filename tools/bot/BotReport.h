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
    /// Counts one run; `cutShort` says why it ended before its budget (empty: it did not).
    void Add(const std::vector<SegmentRecord>& run, const std::string& cutShort = "");
    /// The table, one row per band that was met.
    std::string Table() const;
    /// One row per segment met: how often, the deaths (by what) and the times it trapped the ball.
    std::string BySegment() const;

  private:
    std::vector<SegmentRecord> records_;
    int runs_ = 0;
    int cutShort_ = 0;
};

}  // namespace hoopfall::bot
