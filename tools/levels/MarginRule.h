#pragma once

#include "levels/LevelSearch.h"

namespace hoopfall::levels {

/// What a way through must stand up to before it counts: a thumb never taps on the exact frame
/// and the ball never arrives at the exact point. A solution keeps its margin when it still gets
/// through with any one tap two frames early or late and with the entry a little to either side,
/// keeps a quarter of the ball's radius from anything deadly, and never asks for two taps closer
/// than a thumb's pace.
class MarginRule {
  public:
    struct Settings {
        /// Frames any one tap may come early or late.
        int tapShiftFrames = 2;
        /// Distance the entry point may lie to either side, world units.
        float entryShift = 0.1f;
        /// Least distance from anything deadly, world units.
        float clearance = 0.0f;
        /// Fewest frames between two taps.
        int minTapGapFrames = 11;
    };

    /// The rule as play asks it: ±2 frames, ±0.1 units, a quarter of the ball's radius, 0.18 s.
    static Settings Play();

    MarginRule(const LevelSearch& search, bool mirrored, Settings settings);

    /// Whether `result`, a replay from `entry` that held, keeps the margin; when it does not,
    /// `result.failure` says why.
    bool Holds(const Entry& entry, EntryResult& result) const;

  private:
    const LevelSearch& search_;
    bool mirrored_;
    Settings settings_;
};

}  // namespace hoopfall::levels
