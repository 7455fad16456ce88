/*
 * Turns down solutions that work only with exact timing or an exact arrival point. Holds first
 * checks the tap gaps and clearance already recorded in the result, then replays the taps through
 * LevelSearch::Replay with the entry moved sideways and with single taps moved. It stops at the
 * first failure and leaves the reason in the result, so the cheap checks can spare the replays.
 */
#include "levels/MarginRule.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace hoopfall::levels {

MarginRule::Settings MarginRule::Play() {
    Settings s;
    s.clearance = LevelSearch::BallRadius() * 0.25f;
    return s;
}

MarginRule::MarginRule(const LevelSearch& search, bool mirrored, Settings settings)
    : search_(search), mirrored_(mirrored), settings_(settings) {}

bool MarginRule::Holds(const Entry& entry, EntryResult& result) const {
    char why[96];
    const std::vector<int>& taps = result.taps;
    // Starts at the second tap, so a list of none or one passes. With a least gap of 11, taps at
    // 20 and 31 pass, while 20 and 30 fail.
    for (size_t k = 1; k < taps.size(); ++k)
        if (taps[k] - taps[k - 1] < settings_.minTapGapFrames) {
            std::snprintf(why, sizeof why, "taps %zu and %zu only %d frames apart", k, k + 1,
                          taps[k] - taps[k - 1]);
            result.failure = why;
            return false;
        }
    if (result.clearance < settings_.clearance) {
        std::snprintf(why, sizeof why, "passes %.3f from something deadly", result.clearance);
        result.failure = why;
        return false;
    }
    // Takes what the trial replays write, so `result` keeps the numbers of the replay under test.
    EntryResult scratch;
    // The revive point is exact: only entries falling in from above land anywhere.
    if (!entry.revive)
        for (float side : {-1.0f, 1.0f}) {
            Entry moved = entry;
            moved.position.x += side * settings_.entryShift;
            if (!search_.Replay(mirrored_, moved, taps, scratch)) {
                std::snprintf(why, sizeof why,
                              "fails from %+.1f to the side: ", side * settings_.entryShift);
                result.failure = why + scratch.failure;
                return false;
            }
        }
    // The widest shifts first: they fail most often.
    for (int shift = settings_.tapShiftFrames; shift >= 1; --shift)
        for (size_t k = 0; k < taps.size(); ++k)
            for (int sign : {-1, 1}) {
                // A revive waits for its first tap however late it comes.
                if (entry.revive && k == 0) continue;
                // Each trial moves one tap of the original list: taps 10 and 40 with a shift of 2
                // give 8/40, 12/40, 10/38 and 10/42.
                std::vector<int> moved = taps;
                moved[k] += sign * shift;
                if (moved[k] < 0) continue;
                if (!search_.Replay(mirrored_, entry, moved, scratch)) {
                    std::snprintf(why, sizeof why,
                                  "fails with tap %zu of %zu %d frame%s %s: ", k + 1, taps.size(),
                                  shift, shift > 1 ? "s" : "", sign < 0 ? "early" : "late");
                    result.failure = why + scratch.failure;
                    return false;
                }
            }
    return true;
}

}  // namespace hoopfall::levels
