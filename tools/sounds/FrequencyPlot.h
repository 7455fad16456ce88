#pragma once

#include <span>

namespace hoopfall::platform {
class Texture;
}

namespace hoopfall::tools {

/// Draws a sound's spectrogram into a rectangle of a picture: time to the right, frequency up on
/// a logarithmic scale from 50 Hz to 20 kHz, level as colour from -96 dB (black) to 0 dB (white).
class FrequencyPlot {
  public:
    static void Draw(std::span<const float> samples, int rate, platform::Texture& target, int x,
                     int y, int width, int height);
};

}  // namespace hoopfall::tools
