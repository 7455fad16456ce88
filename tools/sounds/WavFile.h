#pragma once

#include <span>
#include <string>

namespace hoopfall::tools {

/// Writes 16-bit PCM WAV files, the form every audio editor opens.
class WavFile {
  public:
    /// Writes interleaved `samples` in [-1, 1] (clamped) with `channels` channels at `rate` Hz;
    /// false when the file cannot be written.
    static bool Write(const std::string& path, std::span<const float> samples, int rate,
                      int channels = 1);
};

}  // namespace hoopfall::tools
