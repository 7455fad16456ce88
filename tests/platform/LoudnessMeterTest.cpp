#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/LoudnessMeter.h"

using namespace hoopfall::platform;

namespace {

constexpr int kRate = 44100;

std::vector<float> Sine(double hz, double amplitude, double seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / kRate));
    return s;
}

}  // namespace

TEST(LoudnessMeter, FullScaleSineAtOneKilohertzIsMinusThree) {
    // The reference of the standard: a 0 dBFS 1 kHz sine in one channel reads -3.01 LUFS.
    EXPECT_NEAR(LoudnessMeter::Integrated(Sine(1000, 1.0, 2.0), kRate), -3.01, 0.1);
    EXPECT_NEAR(LoudnessMeter::Integrated(Sine(1000, 0.5, 2.0), kRate), -9.03, 0.1);
    // The weighting: highs count more than the middle, deep lows less.
    EXPECT_GT(LoudnessMeter::Integrated(Sine(4000, 1.0, 2.0), kRate), -3.01 + 3.0);
    EXPECT_LT(LoudnessMeter::Integrated(Sine(30, 1.0, 2.0), kRate), -3.01 - 3.0);
}

TEST(LoudnessMeter, ChannelsAddAndShortSoundsStillMeasure) {
    const std::vector<float> mono = Sine(1000, 0.5, 1.0);
    std::vector<float> stereo;
    for (float s : mono) stereo.insert(stereo.end(), {s, s});
    EXPECT_NEAR(LoudnessMeter::Integrated(stereo, kRate, 2),
                LoudnessMeter::Integrated(mono, kRate) + 3.01, 0.05);
    // Shorter than one 400 ms block: measured over its own length.
    EXPECT_NEAR(LoudnessMeter::Integrated(Sine(1000, 0.5, 0.1), kRate), -9.03, 0.3);
    EXPECT_EQ(LoudnessMeter::Integrated(std::vector<float>(kRate, 0.0f), kRate),
              LoudnessMeter::kSilence);
    EXPECT_EQ(LoudnessMeter::Integrated(std::vector<float>{}, kRate), LoudnessMeter::kSilence);
}

TEST(LoudnessMeter, QuietStretchesAreGatedOut) {
    // One loud second and nine nearly silent ones: the silence does not pull the figure down
    // (a plain mean over the ten seconds would read about -19; only the blocks that straddle the
    // end of the tone count a little).
    std::vector<float> s = Sine(1000, 0.5, 1.0);
    const std::vector<float> hush = Sine(1000, 0.001, 9.0);
    s.insert(s.end(), hush.begin(), hush.end());
    EXPECT_GT(LoudnessMeter::Integrated(s, kRate), -10.0);
    EXPECT_LT(LoudnessMeter::Integrated(s, kRate), -9.03);
    EXPECT_NEAR(LoudnessMeter::MaxMomentary(s, kRate), -9.03, 0.1);
}
