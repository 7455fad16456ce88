#pragma once

#include <cstdint>

namespace hoopfall::platform {

/// The last stage of the sound output: makes up the headroom the channels were mixed with and
/// holds the peaks under a ceiling with a soft knee, so many sounds at once never crackle.
///
/// It works on the mixer's 16-bit output in place, one buffer at a time, and keeps its envelope
/// between buffers. Below the knee it only applies the make-up gain.
class MasterLimiter {
  public:
    /// Gain every channel is played at, so that the 16-bit sum has room for many loud sounds.
    static constexpr float kChannelGain = 0.35f;
    /// Gain put back after the sum (the output sits 3 dB under a clip played alone).
    static constexpr float kMakeUpGain = 2.0f;
    /// The highest output peak, in dBFS, and where the gain starts to bend.
    static constexpr float kCeilingDb = -1.2f;
    static constexpr float kKneeDb = -6.0f;

    explicit MasterLimiter(int rate);

    /// Processes interleaved 16-bit `samples` of `channels` channels, in place.
    void Process(std::int16_t* samples, int frames, int channels);

  private:
    float envelope_ = 0.0f;
    float release_;
};

}  // namespace hoopfall::platform
