#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/MasterLimiter.h"

using namespace hoopfall::platform;

namespace {

constexpr int kRate = 44100;

// Stereo frames of a 300 Hz sine at `amplitude` of full scale.
std::vector<std::int16_t> Tone(double amplitude, int frames) {
    std::vector<std::int16_t> s(static_cast<size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        const double v = amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * 300.0 * f / kRate);
        s[2 * f] = s[2 * f + 1] = static_cast<std::int16_t>(std::lround(v));
    }
    return s;
}

int Peak(const std::vector<std::int16_t>& s, size_t from = 0) {
    int peak = 0;
    for (size_t i = from; i < s.size(); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

}  // namespace

TEST(MasterLimiter, QuietOutputOnlyGetsItsHeadroomBack) {
    const double quiet = 0.2;  // under the knee once made up
    std::vector<std::int16_t> s = Tone(quiet, 4410);
    MasterLimiter limiter(kRate);
    limiter.Process(s.data(), 4410, 2);
    EXPECT_NEAR(Peak(s), quiet * MasterLimiter::kMakeUpGain * 32767.0, 3.0);
}

TEST(MasterLimiter, NothingPassesTheCeilingWhateverComesIn) {
    const int ceiling =
        static_cast<int>(32768.0 * std::pow(10.0, MasterLimiter::kCeilingDb / 20.0));
    for (double amplitude : {0.4, 0.7, 1.0}) {
        SCOPED_TRACE(amplitude);
        MasterLimiter limiter(kRate);
        // Processed in device-sized buffers, as the mixer hands them over.
        std::vector<std::int16_t> s = Tone(amplitude, 512 * 40);
        for (int b = 0; b < 40; ++b) limiter.Process(s.data() + b * 1024, 512, 2);
        EXPECT_LE(Peak(s), ceiling);
        // Loud stays loud: the limiter bends the peaks, it does not duck the sound away.
        EXPECT_GT(Peak(s, s.size() / 2), ceiling * 0.7);
    }
    // Full-scale square waves, the worst the 16-bit sum can give.
    std::vector<std::int16_t> square(2048);
    for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 64) % 2 ? 32767 : -32768;
    MasterLimiter limiter(kRate);
    limiter.Process(square.data(), 1024, 2);
    EXPECT_LE(Peak(square), ceiling);
}
