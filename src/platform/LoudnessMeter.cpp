#include "platform/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace hoopfall::platform {

namespace {

constexpr double kBlockSeconds = 0.4;
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;
    double Run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages designed for any rate (the published 48 kHz coefficients are these
// at 48 kHz): a +4 dB shelf above about 1.7 kHz, the head's effect, and a 38 Hz high-pass.
Biquad Shelf(double rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad HighPass(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double ToLufs(double meanSquare) {
    return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : LoudnessMeter::kSilence;
}

// Mean K-weighted power (summed over the channels) of every 400 ms block, stepped by a quarter
// block; one block of the whole sound when it is shorter. Powers are summed per quarter block, so
// a block is four of those sums.
std::vector<double> BlockPowers(std::span<const float> samples, int rate, int channels) {
    channels = std::max(1, channels);
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    std::vector<double> blocks;
    if (frames == 0) return blocks;
    const size_t block = static_cast<size_t>(std::lround(kBlockSeconds * rate));
    const size_t step = frames <= block ? frames : block / 4;
    std::vector<double> quarters(frames / step + 1, 0.0);
    for (int c = 0; c < channels; ++c) {
        Biquad shelf = Shelf(rate), highPass = HighPass(rate);
        for (size_t f = 0; f < frames; ++f) {
            const double y = highPass.Run(shelf.Run(samples[f * channels + c]));
            quarters[f / step] += y * y;
        }
    }
    if (frames <= block) {
        blocks.push_back(quarters[0] / static_cast<double>(frames));
        return blocks;
    }
    for (size_t q = 0; (q + 4) * step <= frames; ++q)
        blocks.push_back((quarters[q] + quarters[q + 1] + quarters[q + 2] + quarters[q + 3]) /
                         static_cast<double>(4 * step));
    return blocks;
}

}  // namespace

double LoudnessMeter::Integrated(std::span<const float> samples, int rate, int channels) {
    const std::vector<double> blocks = BlockPowers(samples, rate, channels);
    auto gatedMean = [&](double gate) {
        double sum = 0.0;
        int count = 0;
        for (double b : blocks)
            if (ToLufs(b) > gate) {
                sum += b;
                ++count;
            }
        return count > 0 ? sum / count : 0.0;
    };
    const double ungated = gatedMean(kAbsoluteGate);
    if (ungated <= 0.0) return kSilence;
    return ToLufs(gatedMean(std::max(kAbsoluteGate, ToLufs(ungated) + kRelativeGate)));
}

double LoudnessMeter::MaxMomentary(std::span<const float> samples, int rate, int channels) {
    const std::vector<double> blocks = BlockPowers(samples, rate, channels);
    if (blocks.empty()) return kSilence;
    return ToLufs(*std::max_element(blocks.begin(), blocks.end()));
}

}  // namespace hoopfall::platform
