#pragma once

namespace hoopfall {

/// The timing of the prize board's highlight: how many moves a turn makes and how the step time
/// shrinks during the first half of the moves and grows back during the second, so that a turn
/// lasts about as long as the spin sound.
class SpinTiming {
  public:
    /// The step time every turn starts with, in seconds.
    static constexpr float kStartDelay = 0.2f;
    /// The spin sound's length assumed when the clip is missing.
    static constexpr float kFallbackClipLength = 4.0f;

    /// Moves of one turn: the draw r, `numLaps` full rounds over the `slots` in play, and the
    /// position the previous turn stopped on.
    static int Moves(int r, int numLaps, int slots, int spinResult) {
        return r + numLaps * slots + spinResult;
    }
    /// The change of the step time per move for a turn of `result` moves and a clip of
    /// `clipLength` seconds.
    static float DelayReduce(float delay, int result, float clipLength);
    /// The step time after move `currentItem`: shorter in the first half of the moves, longer in
    /// the second.
    static float NextDelay(float delay, int currentItem, int result, float delayReduce) {
        return result * 0.5f > currentItem ? delay - delayReduce : delay + delayReduce;
    }
};

}  // namespace hoopfall
