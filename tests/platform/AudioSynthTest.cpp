/*
 * Checks AudioSynth, which builds sounds as sample vectors: Tone or Silence makes one, chained
 * calls filter, shape, mix or level it, and ToClip turns it into an AudioClip. The tests measure
 * the samples themselves, through small helpers for pitch, peak, mean, spectral strength and
 * largest step. Expected numbers come from the recipe, such as the frequency half way through a
 * glide or the level half way through a release. Order matters in a chain, since each call works
 * on what the earlier ones left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSynth.h"

using namespace hoopfall::platform;

namespace {

constexpr float kRate = AudioClip::kSampleRate;

// Rounds rather than truncates, so a time whose float product falls just under a whole number
// still finds its sample.
size_t At(float seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate));
}

// Frequency from the rising zero crossings inside [from, from + span).
float MeasureHz(const std::vector<float>& s, float from, float span) {
    int crossings = 0;
    // Starts one past the first sample so that s[i - 1] lies inside the window. One crossing more
    // or less changes the result by 1 / span: 10 Hz for 0.1 s, 20 Hz for 0.05 s, which is why
    // short windows get wide tolerances.
    for (size_t i = At(from) + 1; i < At(from + span) && i < s.size(); ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++crossings;
    return crossings / span;
}

float PeakIn(const std::vector<float>& s, float from, float to) {
    float peak = 0.0f;
    // Stops at the end of the sound, so a window reaching past it is allowed; an empty window
    // gives 0.
    for (size_t i = At(from); i < At(to) && i < s.size(); ++i)
        peak = std::max(peak, std::abs(s[i]));
    return peak;
}

}  // namespace

TEST(AudioSynth, TonesHaveTheirLengthAndPeak) {
    // minPeak depends on the shape: a square holds its full level, while the noise is random and
    // is only asked to come near it.
    struct Case {
        Waveform wave;
        float seconds, volume, minPeak;
    } cases[] = {
        {Waveform::Sine, 0.5f, 0.5f, 0.499f},    {Waveform::Square, 0.25f, 0.8f, 0.8f},
        {Waveform::Triangle, 0.1f, 1.0f, 0.99f}, {Waveform::Saw, 0.1f, 1.0f, 0.95f},
        {Waveform::Noise, 0.3f, 0.3f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wave));
        AudioSynth tone = AudioSynth::Tone(
            {.wave = c.wave, .startHz = 330, .seconds = c.seconds, .volume = c.volume});
        EXPECT_EQ(tone.samples().size(), At(c.seconds));
        EXPECT_NEAR(tone.length(), c.seconds, 1e-6);
        EXPECT_LE(tone.Peak(), c.volume + 1e-6f);
        EXPECT_GE(tone.Peak(), c.minPeak);
    }
    EXPECT_EQ(AudioSynth::Silence(0.2f).samples().size(), At(0.2f));
    EXPECT_EQ(AudioSynth::Silence(0.2f).Peak(), 0.0f);
}

TEST(AudioSynth, PitchFollowsSweepsAndVibrato) {
    // Half way, a linear glide is at (200 + 800) / 2 = 500 Hz, an exponential one at sqrt(200 *
    // 800) = 400 Hz. The window of the last glide is centred on 0.95 s, where 200 * 4^0.95 is
    // about 746 Hz. A 2 Hz vibrato peaks at 0.125 s and dips at 0.375 s; 6 semitones are a factor
    // of sqrt(2), so 440 Hz becomes 622 and 311.
    struct Case {
        const char* what;
        ToneDef def;
        float from, span, hz, tolerance;
    } cases[] = {
        {"steady", {.startHz = 440, .seconds = 1}, 0.0f, 1.0f, 440, 2},
        {"linear glide is halfway in hertz",
         {.startHz = 200, .endHz = 800, .sweep = Sweep::Linear, .seconds = 1},
         0.45f,
         0.1f,
         500,
         15},
        {"exponential glide is halfway in pitch",
         {.startHz = 200, .endHz = 800, .seconds = 1},
         0.45f,
         0.1f,
         400,
         15},
        {"glide ends at its end frequency",
         {.startHz = 200, .endHz = 800, .seconds = 1},
         0.9f,
         0.1f,
         750,
         15},
        {"vibrato crest",
         {.startHz = 440, .seconds = 1, .vibratoHz = 2, .vibratoSemitones = 6},
         0.1f,
         0.05f,
         622,
         45},
        {"vibrato trough",
         {.startHz = 440, .seconds = 1, .vibratoHz = 2, .vibratoSemitones = 6},
         0.35f,
         0.05f,
         311,
         45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(MeasureHz(AudioSynth::Tone(c.def).samples(), c.from, c.span), c.hz,
                    c.tolerance);
    }
}

TEST(AudioSynth, NoiseGrainIsItsFrequency) {
    auto changes = [](float hz) {
        // Held as a copy, since the synth it comes from is gone at the end of the statement.
        const std::vector<float> s =
            AudioSynth::Tone({.wave = Waveform::Noise, .startHz = hz, .seconds = 1}).samples();
        int n = 0;
        for (size_t i = 1; i < s.size(); ++i) n += s[i] != s[i - 1];
        return n;
    };
    // startHz says how many new random values come per second. At the sample rate each sample is a
    // new one, which gives one change fewer than there are samples.
    EXPECT_NEAR(changes(1000), 1000, 2);
    EXPECT_NEAR(changes(kRate), kRate - 1, 2);
}

TEST(AudioSynth, EnvelopeAndTremoloShapeTheLoudness) {
    // A square wave has |sample| == level away from its (rounded) edges, so the shape can be read
    // sample by sample at times that fall between edges.
    const AudioSynth shaped =
        AudioSynth::Tone({.wave = Waveform::Square, .startHz = 91.3f, .seconds = 1})
            .Envelope({.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f});
    const std::vector<float>& s = shaped.samples();
    // Half of the attack gives 0.5; half of the decay is midway between 1 and the 0.5 sustain,
    // 0.75. The release covers the last 0.2 s, so at 0.9 s half of the sustain is left, 0.25.
    struct Point {
        float t, level;
    } points[] = {{0.002f, 0.02f}, {0.05f, 0.5f}, {0.1f, 1.0f},
                  {0.15f, 0.75f},  {0.5f, 0.5f},  {0.9f, 0.25f}};
    for (const Point& p : points) EXPECT_NEAR(std::abs(s[At(p.t)]), p.level, 0.01f) << "at " << p.t;
    EXPECT_LT(std::abs(s.back()), 0.01f);

    const AudioSynth wobbling =
        AudioSynth::Tone({.wave = Waveform::Square, .startHz = 91.3f, .seconds = 1})
            .Tremolo(2, 0.6f);
    // The tremolo starts at full level and dips by its depth half a cycle later: 1 - 0.6 = 0.4 at
    // 0.25 s for 2 Hz, and back to 1 at 0.5 s.
    EXPECT_NEAR(std::abs(wobbling.samples()[At(0.002f)]), 1.0f, 0.01f);
    EXPECT_NEAR(std::abs(wobbling.samples()[At(0.25f)]), 0.4f, 0.01f);
    EXPECT_NEAR(std::abs(wobbling.samples()[At(0.5f)]), 1.0f, 0.01f);
}

TEST(AudioSynth, FiltersPassTheirSideAndStopTheOther) {
    // An endCutoffHz of 0 means no sweep: the cutoff stays at cutoffHz.
    struct Case {
        bool highPass;
        float cutoffHz, endCutoffHz, toneHz;
        bool passes;
    } cases[] =
        {
            {false, 500, 0, 100, true},      {false, 500, 0, 12000, false},
            {true, 2000, 0, 100, false},     {true, 2000, 0, 12000, true},
            {false, 200, 20000, 8000, true},  // the sweep opens the filter
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.highPass ? "high" : "low") << " " << c.cutoffHz << " tone " << c.toneHz);
        AudioSynth tone = AudioSynth::Tone({.startHz = c.toneHz, .seconds = 1});
        if (c.highPass)
            tone.HighPass(c.cutoffHz, c.endCutoffHz);
        else
            tone.LowPass(c.cutoffHz, c.endCutoffHz);
        // Only the last fifth is measured, when the filter has settled and the sweep is far enough
        // along to let 8000 Hz through.
        const float tail = PeakIn(tone.samples(), 0.8f, 1.0f);
        if (c.passes)
            EXPECT_GT(tail, 0.8f);
        else
            EXPECT_LT(tail, 0.1f);
    }
}

TEST(AudioSynth, ThenAndMixLayOutSoundsInTime) {
    const AudioSynth a = AudioSynth::Tone(
        {.wave = Waveform::Square, .startHz = 100, .seconds = 0.5f, .volume = 0.25f});
    const AudioSynth b = AudioSynth::Tone(
        {.wave = Waveform::Square, .startHz = 100, .seconds = 0.5f, .volume = 0.5f});

    AudioSynth sequence = a;
    sequence.Then(b, 0.1f);
    // The gap lies between the end of a and the start of b: silence from 0.5 to 0.6 s, then b from
    // its first sample.
    EXPECT_EQ(sequence.samples().size(), At(0.5f) + At(0.1f) + At(0.5f));
    EXPECT_EQ(sequence.samples()[At(0.55f)], 0.0f);
    EXPECT_EQ(sequence.samples()[At(0.6f)], b.samples()[0]);

    AudioSynth layered = a;
    layered.Mix(b, 0.25f);
    // Mixed in at 0.25 s, b ends at 0.75 s and makes the sound longer. Up to 0.25 s only a is
    // heard, up to 0.5 s the sum of both, then only b, read 0.25 s earlier in its own time.
    ASSERT_EQ(layered.samples().size(), At(0.75f));
    EXPECT_EQ(layered.samples()[At(0.1f)], a.samples()[At(0.1f)]);
    EXPECT_FLOAT_EQ(layered.samples()[At(0.3f)], a.samples()[At(0.3f)] + b.samples()[At(0.05f)]);
    EXPECT_EQ(layered.samples()[At(0.6f)], b.samples()[At(0.35f)]);

    AudioSynth twice = a;
    // The argument is the very sound being extended, and the result must still be exactly two
    // passes long.
    twice.Then(twice);
    EXPECT_EQ(twice.samples().size(), 2 * a.samples().size());
}

TEST(AudioSynth, GainNormalizeAndClipLimits) {
    AudioSynth loud = AudioSynth::Tone({.wave = Waveform::Square, .startHz = 200, .seconds = 0.1f});
    // Mixing a sound into itself doubles it. Peaks above 1 are allowed while a sound is being
    // built; only ToClip limits them.
    loud.Mix(loud);
    EXPECT_FLOAT_EQ(loud.Peak(), 2.0f);

    const std::shared_ptr<AudioClip> clip = loud.ToClip("sfxLoud");
    EXPECT_EQ(clip->name(), "sfxLoud");
    EXPECT_EQ(clip->frequency(), AudioClip::kSampleRate);
    EXPECT_NEAR(clip->length(), 0.1f, 1e-6);
    // 0.0012 s is near the middle of the first half of a 5 ms cycle, away from the rounded edges.
    // The clip is held at 1 there, although the synth's own level is 2.
    EXPECT_FLOAT_EQ(clip->samples()[At(0.0012f)], 1.0f);

    loud.Normalize(0.5f);
    EXPECT_FLOAT_EQ(loud.Peak(), 0.5f);
    loud.Gain(0.5f);
    EXPECT_FLOAT_EQ(loud.Peak(), 0.25f);
}

// The noise depends on nothing but its seed, so a recipe gives equal samples on every call, and
// another seed gives others.
TEST(AudioSynth, SameRecipeGivesTheSameSamples) {
    auto recipe = [](std::uint32_t seed) {
        return AudioSynth::Tone(
                   {.wave = Waveform::Noise, .startHz = kRate, .seconds = 0.3f, .seed = seed})
            .LowPass(3000, 300)
            .Tremolo(8, 0.4f)
            .Mix(AudioSynth::Tone(
                {.wave = Waveform::Triangle, .startHz = 150, .endHz = 60, .seconds = 0.2f}))
            .samples();
    };
    EXPECT_EQ(recipe(7), recipe(7));
    EXPECT_NE(recipe(7), recipe(8));
}

// Two of the game's kinds of sound, as content would compose them.
TEST(AudioSynth, ExampleClips) {
    const std::shared_ptr<AudioClip> hop =
        AudioSynth::Tone({.wave = Waveform::Square,
                          .startHz = 300,
                          .endHz = 900,
                          .seconds = 0.12f,
                          .volume = 0.6f,
                          .duty = 0.3f})
            .Envelope({.attack = 0.002f, .decay = 0.04f, .sustain = 0.5f, .release = 0.05f})
            .LowPass(5000)
            .ToClip("sfxHop");
    EXPECT_NEAR(hop->length(), 0.12f, 1e-4);
    EXPECT_GT(PeakIn(hop->samples(), 0.0f, 0.12f), 0.3f);

    // Prize-wheel spin: ticks that come quickly and then slow down, about 4 s in all.
    AudioSynth spin = AudioSynth::Silence(0.0f);
    const AudioSynth tick =
        AudioSynth::Tone(
            {.wave = Waveform::Triangle, .startHz = 1400, .endHz = 700, .seconds = 0.03f})
            .Envelope({.attack = 0.001f, .decay = 0.01f, .sustain = 0.3f, .release = 0.015f});
    float at = 0.0f;
    // Each gap is 5.5 ms longer than the one before. The last tick starts at 29 * 0.06 + 0.0055 *
    // 406 = 3.973 s and lasts 0.03 s, which makes about 4 s; Mix lengthens the sound as needed.
    for (int i = 0; i < 30; ++i) {
        spin.Mix(tick, at);
        at += 0.06f + 0.0055f * i;
    }
    const std::shared_ptr<AudioClip> clip = spin.Normalize(0.8f).ToClip("sfxSpin");
    EXPECT_NEAR(clip->length(), 4.0f, 0.01f);
    EXPECT_NEAR(PeakIn(clip->samples(), 0.0f, 0.1f), 0.8f, 0.01f);
    EXPECT_GT(PeakIn(clip->samples(), 3.9f, 4.0f), 0.5f);
    // The first tick ends at 0.03 s and the second starts at 0.06 s, so nothing sounds in between.
    EXPECT_EQ(PeakIn(clip->samples(), 0.04f, 0.05f), 0.0f);
}

namespace {

// The strength of one frequency in a sound (Hann-windowed), relative to full scale.
double Strength(const std::vector<float>& s, double hz) {
    double re = 0.0, im = 0.0, window = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        // The window falls to zero at both ends, so a tone that does not fit a whole number of
        // cycles hardly spills over into distant frequencies. At least two samples are needed, as
        // size() - 1 is a divisor.
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (s.size() - 1));
        const double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate;
        re += w * s[i] * std::cos(phase);
        im += w * s[i] * std::sin(phase);
        window += w;
    }
    // A sine of level A sums to about A * window / 2, so this scaling gives A back.
    return 2.0 * std::hypot(re, im) / window;
}

double Mean(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += v;
    return sum / static_cast<double>(s.size());
}

// Used as a yardstick for seams: a loop is smooth if the jump from its last sample to its first is
// no larger than the steps inside it.
float LargestStep(const std::vector<float>& s) {
    float step = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

}  // namespace

TEST(AudioSynth, SquareAndSawAreBandLimitedAndCentred) {
    // A 3100 Hz wave's 13th harmonic (40.3 kHz) would fold back to 3800 Hz, between harmonics.
    for (Waveform wave : {Waveform::Saw, Waveform::Square}) {
        SCOPED_TRACE(static_cast<int>(wave));
        const std::vector<float> s =
            AudioSynth::Tone({.wave = wave, .startHz = 3100, .seconds = 0.5f}).samples();
        EXPECT_LT(Strength(s, 3800.0), 0.01 * Strength(s, 3100.0));
    }
    // A plain square between -1 and 1 averages 2 * duty - 1, which is -0.8 at duty 0.1; the offset
    // has to be removed for every duty.
    for (float duty : {0.1f, 0.25f, 0.5f, 0.8f}) {
        const std::vector<float> s =
            AudioSynth::Tone(
                {.wave = Waveform::Square, .startHz = 110, .seconds = 1.0f, .duty = duty})
                .samples();
        EXPECT_NEAR(Mean(s), 0.0, 0.002) << "duty " << duty;
    }
}

TEST(AudioSynth, LoopsOfWholeCyclesWithWarmFiltersRunOnIntoThemselves) {
    // The vibrato makes 40 * 0.5 = 20 whole cycles, so only the tone itself can miss its starting
    // point at the end of the pass.
    const ToneDef hum{.wave = Waveform::Sine,
                      .startHz = 93.3f,
                      .seconds = 0.5f,
                      .vibratoHz = 40,
                      .vibratoSemitones = 0.8f};
    ToneDef whole = hum;
    whole.wholeCycles = true;
    const std::vector<float> seamless = AudioSynth::Tone(whole).Periodic().LowPass(1400).samples();
    EXPECT_LE(std::abs(seamless.back() - seamless.front()), LargestStep(seamless));
    // 46.65 cycles: the pass ends more than half a cycle away from where it starts.
    const std::vector<float> cut = AudioSynth::Tone(hum).samples();
    EXPECT_GT(std::abs(cut.back() - cut.front()), 2.0f * LargestStep(cut));

    // A filter started cold would begin the pass at zero, far from where the pass ends.
    const ToneDef buzz{
        .wave = Waveform::Square, .startHz = 100, .seconds = 0.5f, .wholeCycles = true};
    const std::vector<float> cold = AudioSynth::Tone(buzz).LowPass(200).samples();
    EXPECT_GT(std::abs(cold.back() - cold.front()), 2.0f * LargestStep(cold));
    // Periodic has to come before LowPass, because it tells the filter to start as if the sound
    // had already been running. The tone fits either way: 100 * 0.5 = 50 cycles.
    const std::vector<float> warm = AudioSynth::Tone(buzz).Periodic().LowPass(200).samples();
    EXPECT_LE(std::abs(warm.back() - warm.front()), LargestStep(warm));
}

TEST(AudioSynth, WrapAtFoldsTheTailOntoTheStart) {
    AudioSynth ring = AudioSynth::Silence(1.0f);
    // The tone runs from 0.75 to 1.25 s, so 0.25 s of it lies past the wrap point.
    ring.Mix(AudioSynth::Tone({.startHz = 100, .seconds = 0.5f}), 0.75f);
    const std::vector<float> before = ring.samples();
    ring.WrapAt(1.0f);
    ASSERT_EQ(ring.samples().size(), At(1.0f));
    // The start was silent, so after the fold it holds just the tail: what was at 1.1 s is now at
    // 0.1 s. What came before the wrap point and got no tail stays as it was.
    EXPECT_EQ(ring.samples()[At(0.1f)], before[At(1.1f)]);
    EXPECT_EQ(ring.samples()[At(0.8f)], before[At(0.8f)]);
}

TEST(AudioSynth, RemoveDcCentresOneShotsAndKeepsTheirEnds) {
    // A slow swell that stays above zero: all offset.
    AudioSynth low = AudioSynth::Tone({.startHz = 2, .seconds = 0.25f});
    ASSERT_GT(std::abs(Mean(low.samples())), 0.01);
    const float first = low.samples().front(), last = low.samples().back();
    low.RemoveDc();
    EXPECT_NEAR(Mean(low.samples()), 0.0, 1e-6);
    EXPECT_FLOAT_EQ(low.samples().front(), first);
    EXPECT_NEAR(low.samples().back(), last, 1e-6);
}

TEST(AudioSynth, BandPassKeepsItsBand) {
    auto through = [](float hz) {
        return AudioSynth::Tone({.startHz = hz, .seconds = 0.5f}).BandPass(1000, 0, 2).Peak();
    };
    // The probes at 250 and 4000 Hz lie two octaves below and above the centre of the band.
    EXPECT_NEAR(through(1000), 1.0f, 0.05f);
    EXPECT_LT(through(250), 0.2f);
    EXPECT_LT(through(4000), 0.2f);
}

TEST(AudioSynth, LoudnessNormalizingHitsTheTargetUnderTheCeiling) {
    struct Case {
        ToneDef tone;
        float lufs;
    } cases[] = {
        {{.wave = Waveform::Sine, .startHz = 440, .seconds = 0.5f, .volume = 0.1f}, -16.0f},
        // So loud for its peaks that only the limiter gets it there.
        {{.wave = Waveform::Saw, .startHz = 200, .seconds = 1.0f}, -8.0f},
        {{.wave = Waveform::Noise, .startHz = kRate, .seconds = 0.3f, .seed = 5}, -20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lufs);
        AudioSynth s = AudioSynth::Tone(c.tone);
        s.NormalizeLoudness(c.lufs);
        EXPECT_NEAR(s.Loudness(), c.lufs, 0.2f);
        // The peak is turned into decibels, where full scale is 0 dB; the loudness target must be
        // met without passing the ceiling.
        EXPECT_LE(20.0f * std::log10(s.Peak()), AudioSynth::kCeilingDb + 0.01f);
    }
    // The limiter only touches what passes the ceiling, and without steps.
    AudioSynth burst = AudioSynth::Tone({.startHz = 200, .seconds = 0.5f, .volume = 0.5f});
    // The tones line up, as 0.25 s is 50 whole cycles of 200 Hz, so the peaks add up to 1.5 for
    // 0.05 s.
    burst.Mix(AudioSynth::Tone({.startHz = 200, .seconds = 0.05f, .volume = 1.0f}), 0.25f);
    const std::vector<float> before = burst.samples();
    burst.Limit(-6.0f);
    EXPECT_LE(burst.Peak(), std::pow(10.0f, -6.0f / 20.0f) + 1e-4f);
    // A ceiling of -6 dB is about 0.501, just above the 0.5 of the steady tone, so samples away
    // from the burst must stay exactly the same.
    EXPECT_EQ(burst.samples()[At(0.1f)], before[At(0.1f)]);
    EXPECT_LE(LargestStep(burst.samples()), LargestStep(before));
}
