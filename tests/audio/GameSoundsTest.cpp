// The game's clips measured as a player hears them: level, peaks, offset, seams, pitch and what
// a phone's small speaker leaves of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "art/GameSounds.h"
#include "platform/AudioClip.h"
#include "platform/LoudnessMeter.h"
#include "rewards/SpinTiming.h"

using namespace hoopfall;
using namespace hoopfall::platform;

namespace {

constexpr int kRate = AudioClip::kSampleRate;

const GameSounds& Sounds() {
    static const GameSounds sounds;
    return sounds;
}

double Loudness(const std::vector<float>& s) {
    return LoudnessMeter::Integrated(s, kRate);
}

double Lufs(const char* name) {
    return Loudness(Sounds().Get(name)->samples());
}

// A phone speaker gives next to nothing below about 400 Hz: a two-pole high-pass there.
std::vector<float> PhoneSpeaker(const std::vector<float>& in) {
    const double k = std::tan(std::numbers::pi * 400.0 / kRate), q = std::numbers::sqrt2 / 2.0;
    const double norm = 1.0 / (1.0 + k / q + k * k);
    const double a1 = 2.0 * (k * k - 1.0) * norm, a2 = (1.0 - k / q + k * k) * norm;
    std::vector<float> out(in.size());
    double z1 = 0.0, z2 = 0.0;
    for (size_t i = 0; i < in.size(); ++i) {
        const double y = norm * in[i] + z1;
        z1 = -2.0 * norm * in[i] - a1 * y + z2;
        z2 = norm * in[i] - a2 * y;
        out[i] = static_cast<float>(y);
    }
    return out;
}

// The strength of one frequency in the first `seconds` of a sound (Hann-windowed).
double Strength(const std::vector<float>& s, double hz, double seconds) {
    const size_t n = std::min(s.size(), static_cast<size_t>(seconds * kRate));
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (n - 1));
        const double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate;
        re += w * s[i] * std::cos(phase);
        im += w * s[i] * std::sin(phase);
    }
    return std::hypot(re, im);
}

}  // namespace

TEST(GameSounds, EveryClipMeetsItsLevelPeakOffsetAndSeam) {
    ASSERT_FALSE(Sounds().all().empty());
    const float ceiling = std::pow(10.0f, -1.0f / 20.0f);
    for (const auto& [name, clip] : Sounds().all()) {
        SCOPED_TRACE(name);
        const std::vector<float>& s = clip->samples();
        ASSERT_FALSE(s.empty());
        EXPECT_NEAR(Loudness(s), Sounds().loudnessTarget(name), 2.0);
        float peak = 0.0f, step = 0.0f;
        double sum = 0.0;
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::abs(s[i]));
            sum += s[i];
            if (i > 0) step = std::max(step, std::abs(s[i] - s[i - 1]));
        }
        EXPECT_LT(peak, ceiling);
        EXPECT_LT(std::abs(sum / static_cast<double>(s.size())), 0.01);
        if (Sounds().isLoop(name)) {
            EXPECT_LE(std::abs(s.back() - s.front()), step) << "the seam jumps";
        } else {
            EXPECT_LT(std::abs(s.front()), 0.01f) << "a one-shot starts at zero";
            EXPECT_LT(std::abs(s.back()), 0.01f) << "a one-shot ends at zero";
        }
    }
}

TEST(GameSounds, EventsThatMatterMoreAreLouder) {
    // A swish beats a plain pass, and every step of a streak beats the one before.
    double previous = Lufs("sfxScore");
    for (int i = 1; i <= 7; ++i) {
        const double swish = Lufs(("sfxScoreSwish" + std::to_string(i)).c_str());
        EXPECT_GT(swish, previous) << "swish " << i;
        previous = swish;
    }
    // The celebrations stand above play, the interface and the music below it.
    for (const char* jingle : {"sfxHighScore", "sfxSpinReward", "sfxDie"})
        EXPECT_GT(Lufs(jingle), Lufs("sfxScoreSwish1")) << jingle;
    for (const char* quiet : {"SfxButton", "sfxWait", "sfxSpin"})
        EXPECT_LT(Lufs(quiet), Lufs("sfxHop")) << quiet;
    for (const char* music : {"musicHome", "musicPlay"})
        EXPECT_LT(Lufs(music), Lufs("SfxButton") - 5.0) << music;
    // The laser's charge plays at a tenth of full volume and must still be heard under its beam.
    EXPECT_GT(Lufs("SfxLaserStart") + 20.0 * std::log10(0.1), Lufs("SfxLaserLoop") - 12.0);
}

TEST(GameSounds, SwishesClimbTheStreakScale) {
    const float steps[] = {0, 2, 4, 7, 9, 12, 14};
    ASSERT_EQ(Sounds().swishes().size(), 7u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const std::vector<float>& s = Sounds().swishes()[i]->samples();
        const double hz = 660.0 * std::exp2(steps[i] / 12.0);
        const double at = Strength(s, hz, 0.2);
        EXPECT_GT(at, 10.0 * Strength(s, hz * std::exp2(1.0 / 12.0), 0.2));
        EXPECT_GT(at, 10.0 * Strength(s, hz * std::exp2(-1.0 / 12.0), 0.2));
    }
}

TEST(GameSounds, ClipsMadeSideBySideAreFiledUnderTheirOwnNamesTheSameEveryTime) {
    // The clips are synthesized as separate jobs: a result filed in the wrong slot or a job that
    // shares state with another would show here.
    const GameSounds again;
    ASSERT_EQ(again.all().size(), Sounds().all().size());
    for (const auto& [name, clip] : Sounds().all()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(clip->name(), name);
        const GameSounds::Clip other = again.Get(name);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->samples(), clip->samples());
        EXPECT_EQ(again.loudnessTarget(name), Sounds().loudnessTarget(name));
        EXPECT_EQ(again.isLoop(name), Sounds().isLoop(name));
    }
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Sounds().swishes()[i]->name(), "sfxScoreSwish" + std::to_string(i + 1));
}

TEST(GameSounds, EffectsCarryOnAPhoneSpeaker) {
    for (const char* name : {"sfxHitPlatform", "sfxItemGravity", "sfxDie", "sfxHop", "SfxLaserLoop",
                             "SfxLaserLoopRed", "sfxReverseWind"}) {
        const std::vector<float>& s = Sounds().Get(name)->samples();
        EXPECT_LT(Loudness(s) - Loudness(PhoneSpeaker(s)), 9.0) << name;
    }
}

TEST(GameSounds, TheSpinSoundLastsAsLongAsTheBoardIsTimedFor) {
    // The highlight's pace is worked out from this length; under about 3.7 s its middle steps
    // would take no time at all.
    EXPECT_NEAR(Sounds().Get("sfxSpin")->length(), SpinTiming::kFallbackClipLength, 1e-3);
}
