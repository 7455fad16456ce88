/*
 * Paints a spectrogram one pixel column at a time: a 2048-sample frame centred on the column's
 * moment is windowed, transformed and turned into decibels, and the rows then pick bins by
 * frequency and colour them by level. The window and its sum are computed once per call. The frame
 * and level buffers are refilled for the next column, and nothing is kept between calls.
 */
#include "FrequencyPlot.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "platform/Texture.h"

namespace hoopfall::tools {

namespace {

constexpr int kFftSize = 2048;
constexpr double kLowHz = 50.0;
constexpr double kHighHz = 20000.0;
constexpr double kFloorDb = -96.0;

// Works in place and needs a length that is a power of two; the result is left unscaled for the
// caller to divide.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Reorders the input by bit-reversed index, as the butterflies below expect. The test i < j
    // keeps a pair from being swapped back; with n = 8, index 1 trades with 4.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Black through blue, red and yellow to white: loud parts stand out at a glance.
std::uint32_t Heat(double t) {
    t = std::clamp(t, 0.0, 1.0);
    const double r = std::clamp(3.0 * t - 1.0, 0.0, 1.0);
    const double g =
        std::clamp(3.0 * t - 2.0, 0.0, 1.0) * 0.6 + std::clamp(2.0 * t - 1.0, 0.0, 1.0) * 0.4;
    const double b =
        std::clamp(t < 0.33 ? 3.0 * t : (t < 0.66 ? 2.0 - 3.0 * t : 3.0 * t - 2.0), 0.0, 1.0);
    auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255.0)); };
    return platform::Texture::Pack(byte(r), byte(g), byte(b), 255);
}

}  // namespace

void FrequencyPlot::Draw(std::span<const float> samples, int rate, platform::Texture& target, int x,
                         int y, int width, int height) {
    std::vector<double> window(kFftSize);
    double windowSum = 0.0;
    for (int i = 0; i < kFftSize; ++i) {
        window[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (kFftSize - 1));
        windowSum += window[i];
    }
    std::vector<std::complex<double>> frame(kFftSize);
    std::vector<double> levels(kFftSize / 2);
    for (int column = 0; column < width; ++column) {
        const double centre = (column + 0.5) / width * static_cast<double>(samples.size());
        // Near either end the frame reaches past the clip, so start can be negative; those places
        // are filled with zeros.
        const auto start = static_cast<long>(centre) - kFftSize / 2;
        for (int i = 0; i < kFftSize; ++i) {
            const long at = start + i;
            const double s = at >= 0 && at < static_cast<long>(samples.size()) ? samples[at] : 0.0;
            frame[i] = s * window[i];
        }
        Fft(frame);
        // A real tone is split between a bin and its mirror, hence the factor 2, and dividing by
        // the window sum puts a full-scale sine near 0 dB. The 1e-12 keeps silence away from
        // log10(0).
        for (int k = 0; k < kFftSize / 2; ++k)
            levels[k] = 20.0 * std::log10(std::abs(frame[k]) * 2.0 / windowSum + 1e-12);
        for (int row = 0; row < height; ++row) {
            // Each pixel shows the strongest bin in its band, so narrow tones stay visible.
            const double lowHz =
                kLowHz * std::pow(kHighHz / kLowHz, static_cast<double>(row) / height);
            const double highHz =
                kLowHz * std::pow(kHighHz / kLowHz, static_cast<double>(row + 1) / height);
            int from = static_cast<int>(lowHz * kFftSize / rate);
            int to = std::max(from, static_cast<int>(highHz * kFftSize / rate));
            to = std::min(to, kFftSize / 2 - 1);
            double level = kFloorDb;
            // Low rows can be narrower than one bin and repeat it. When the band lies above half
            // the rate, from exceeds the capped to, and the minimum makes the row read the last
            // bin.
            for (int k = std::min(from, to); k <= to; ++k) level = std::max(level, levels[k]);
            target.SetPixel(x + column, y + height - 1 - row, Heat((level - kFloorDb) / -kFloorDb));
        }
    }
}

}  // namespace hoopfall::tools
