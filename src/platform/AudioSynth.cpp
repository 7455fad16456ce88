#include "platform/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/AudioClip.h"

namespace hoopfall::platform {

namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

size_t SampleCount(float seconds) {
    return seconds > 0.0f ? static_cast<size_t>(std::lround(seconds * kRate)) : 0;
}

// Value at fraction t (0..1) of a glide from a to b.
double Glide(double a, double b, double t, Sweep sweep) {
    // No glide at all is the common case, and both forms below give exactly `a` for it.
    if (a == b) return a;
    if (sweep == Sweep::Exponential && a > 0.0 && b > 0.0) return a * std::pow(b / a, t);
    return a + (b - a) * t;
}

// Small, fast and the same on every machine, unlike the standard distributions.
struct XorShift32 {
    std::uint32_t state;
    explicit XorShift32(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }
};

double Wave(Waveform wave, double phase, double duty, double noise) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Square:
            return phase < duty ? 1.0 : -1.0;
        case Waveform::Triangle:
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Waveform::Saw:
            return 2.0 * phase - 1.0;
        case Waveform::Noise:
            return noise;
    }
    return 0.0;
}

}  // namespace

AudioSynth AudioSynth::Tone(const ToneDef& def) {
    const size_t n = SampleCount(def.seconds);
    std::vector<float> out(n);
    const double startHz = std::max(0.0f, def.startHz);
    const double endHz = def.endHz > 0.0f ? def.endHz : startHz;
    const double duty = std::clamp(static_cast<double>(def.duty), 0.0, 1.0);
    XorShift32 random(def.seed);
    double noise = random.Next();
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        double hz = Glide(startHz, endHz, t, def.sweep);
        if (def.vibratoHz > 0.0f && def.vibratoSemitones != 0.0f) {
            const double wobble = std::sin(kTwoPi * def.vibratoHz * static_cast<double>(i) / kRate);
            hz *= std::exp2(def.vibratoSemitones * wobble / 12.0);
        }
        out[i] = static_cast<float>(def.volume * Wave(def.wave, phase, duty, noise));
        phase += hz / kRate;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            noise = random.Next();
        }
    }
    return AudioSynth(std::move(out));
}

AudioSynth AudioSynth::Silence(float seconds) {
    return AudioSynth(std::vector<float>(SampleCount(seconds)));
}

AudioSynth& AudioSynth::Envelope(const Adsr& envelope) {
    const double total = static_cast<double>(samples_.size()) / kRate;
    const double attack = std::max(0.0f, envelope.attack);
    const double decay = std::max(0.0f, envelope.decay);
    const double sustain = std::clamp(static_cast<double>(envelope.sustain), 0.0, 1.0);
    const double release = std::clamp(static_cast<double>(envelope.release), 0.0, total);
    const double releaseAt = total - release;
    auto held = [&](double t) {
        if (t < attack) return t / attack;
        if (t < attack + decay) return 1.0 + (sustain - 1.0) * (t - attack) / decay;
        return sustain;
    };
    const double releaseFrom = held(releaseAt);
    for (size_t i = 0; i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double level = t < releaseAt
                                 ? held(t)
                                 : releaseFrom * (1.0 - (t - releaseAt) / std::max(release, 1e-9));
        samples_[i] = static_cast<float>(samples_[i] * std::max(0.0, level));
    }
    return *this;
}

void AudioSynth::OnePole(float cutoffHz, float endCutoffHz, bool highPass) {
    const double start = std::max(1.0f, cutoffHz);
    const double end = endCutoffHz > 0.0f ? endCutoffHz : start;
    const size_t n = samples_.size();
    double low = 0.0;
    // A fixed cutoff gives the same coefficient for every sample: work it out once.
    const double fixed = 1.0 - std::exp(-kTwoPi * start / kRate);
    for (size_t i = 0; i < n; ++i) {
        const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        const double a =
            start == end
                ? fixed
                : 1.0 - std::exp(-kTwoPi * Glide(start, end, t, Sweep::Exponential) / kRate);
        low += a * (samples_[i] - low);
        samples_[i] = static_cast<float>(highPass ? samples_[i] - low : low);
    }
}

AudioSynth& AudioSynth::LowPass(float cutoffHz, float endCutoffHz) {
    OnePole(cutoffHz, endCutoffHz, false);
    return *this;
}

AudioSynth& AudioSynth::HighPass(float cutoffHz, float endCutoffHz) {
    OnePole(cutoffHz, endCutoffHz, true);
    return *this;
}

AudioSynth& AudioSynth::Gain(float gain) {
    for (float& s : samples_) s *= gain;
    return *this;
}

AudioSynth& AudioSynth::Tremolo(float rateHz, float depth) {
    const double d = std::clamp(static_cast<double>(depth), 0.0, 1.0);
    for (size_t i = 0; i < samples_.size(); ++i) {
        const double dip = 0.5 - 0.5 * std::cos(kTwoPi * rateHz * static_cast<double>(i) / kRate);
        samples_[i] = static_cast<float>(samples_[i] * (1.0 - d * dip));
    }
    return *this;
}

AudioSynth& AudioSynth::Normalize(float peak) {
    const float current = Peak();
    if (current > 0.0f) Gain(peak / current);
    return *this;
}

AudioSynth& AudioSynth::Then(const AudioSynth& next, float gapSeconds) {
    // Copy first: `next` may be this very sound.
    const std::vector<float> tail = next.samples_;
    samples_.resize(samples_.size() + SampleCount(gapSeconds), 0.0f);
    samples_.insert(samples_.end(), tail.begin(), tail.end());
    return *this;
}

AudioSynth& AudioSynth::Mix(const AudioSynth& other, float atSeconds) {
    const std::vector<float> top = other.samples_;
    const size_t offset = SampleCount(atSeconds);
    if (samples_.size() < offset + top.size()) samples_.resize(offset + top.size(), 0.0f);
    for (size_t i = 0; i < top.size(); ++i) samples_[offset + i] += top[i];
    return *this;
}

float AudioSynth::length() const {
    return static_cast<float>(static_cast<double>(samples_.size()) / kRate);
}

float AudioSynth::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::abs(s));
    return peak;
}

std::shared_ptr<AudioClip> AudioSynth::ToClip(std::string name) const {
    std::vector<float> limited(samples_.size());
    std::transform(samples_.begin(), samples_.end(), limited.begin(),
                   [](float s) { return std::clamp(s, -1.0f, 1.0f); });
    return AudioClip::Create(std::move(name), std::move(limited));
}

}  // namespace hoopfall::platform
