#pragma once

#include <span>

namespace hoopfall::platform {

/// Programme loudness as listeners hear it (ITU-R BS.1770): K-weighted mean square in 400 ms
/// blocks, gated at -70 LUFS and 10 LU under the ungated level, in LUFS.
///
/// Mono sounds are measured as one channel. A sound shorter than one block is measured as one
/// block of its own length, so short effects get a figure at all.
class LoudnessMeter {
  public:
    /// Returned for silence (every block under the absolute gate).
    static constexpr double kSilence = -120.0;

    /// Integrated loudness of interleaved `samples` with `channels` channels at `rate` Hz.
    static double Integrated(std::span<const float> samples, int rate, int channels = 1);
    /// The loudest 400 ms window (momentary loudness), in LUFS.
    static double MaxMomentary(std::span<const float> samples, int rate, int channels = 1);
};

}  // namespace hoopfall::platform
