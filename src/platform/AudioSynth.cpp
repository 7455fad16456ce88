#include "platform/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

#include "platform/AudioClip.h"
#include "platform/LoudnessMeter.h"

namespace hoopfall::platform {

namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Swept filters recompute their coefficients this often, in samples: smooth to the ear, and
// start-up stays quick.
constexpr size_t kControlStep = 16;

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

// The correction of a unit step at phase 0 (PolyBLEP): it rounds the corner over one sample on
// either side, which takes out the harmonics that would fold back below half the sample rate.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One sample of the wave at `phase` (0..1), advancing `dt` cycles a sample. Square and saw are
// band-limited and have no offset from zero whatever the duty.
double Wave(Waveform wave, double phase, double dt, double duty, double noise) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Square: {
            double v = phase < duty ? 1.0 : -1.0;
            v += PolyBlep(phase, dt);
            v -= PolyBlep(std::fmod(phase - duty + 1.0, 1.0), dt);
            return v - (2.0 * duty - 1.0);
        }
        case Waveform::Triangle:
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Waveform::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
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
    const bool vibrato = def.vibratoHz > 0.0f && def.vibratoSemitones != 0.0f;
    auto hzAt = [&](size_t i) {
        const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        double hz = Glide(startHz, endHz, t, def.sweep);
        if (vibrato) {
            const double wobble = std::sin(kTwoPi * def.vibratoHz * static_cast<double>(i) / kRate);
            hz *= std::exp2(def.vibratoSemitones * wobble / 12.0);
        }
        return hz;
    };
    double stretch = 1.0;
    if (def.wholeCycles) {
        double cycles = 0.0;
        for (size_t i = 0; i < n; ++i) cycles += hzAt(i) / kRate;
        if (cycles > 0.0) stretch = std::max(1.0, std::round(cycles)) / cycles;
    }
    if (def.wave == Waveform::Sine && startHz == endHz && !vibrato) {
        // A steady sine by rotation: the same wave without a sine call per sample.
        const double w = kTwoPi * startHz * stretch / kRate, twoCos = 2.0 * std::cos(w);
        double previous = -std::sin(w), current = 0.0;
        for (size_t i = 0; i < n; ++i) {
            out[i] = static_cast<float>(def.volume * current);
            const double next = twoCos * current - previous;
            previous = current;
            current = next;
        }
        return AudioSynth(std::move(out));
    }
    XorShift32 random(def.seed);
    double noise = random.Next();
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double dt = hzAt(i) * stretch / kRate;
        out[i] =
            static_cast<float>(def.volume * Wave(def.wave, phase, std::min(0.5, dt), duty, noise));
        phase += dt;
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
    auto coefficient = [&](size_t i) {
        const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        return 1.0 - std::exp(-kTwoPi * Glide(start, end, t, Sweep::Exponential) / kRate);
    };
    const bool swept = start != end;
    double low = 0.0, a = coefficient(0);
    // A loop's filter starts warm, as the end of the previous pass leaves it.
    if (periodic_)
        for (size_t i = 0; i < n; ++i) {
            if (swept && i % kControlStep == 0) a = coefficient(i);
            low += a * (samples_[i] - low);
        }
    for (size_t i = 0; i < n; ++i) {
        if (swept && i % kControlStep == 0) a = coefficient(i);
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

AudioSynth& AudioSynth::BandPass(float centerHz, float endCenterHz, float q) {
    const double start = std::clamp(static_cast<double>(centerHz), 1.0, kRate * 0.45);
    const double end = endCenterHz > 0.0f
                           ? std::clamp(static_cast<double>(endCenterHz), 1.0, kRate * 0.45)
                           : start;
    const double k = 1.0 / std::max(0.1f, q);
    const size_t n = samples_.size();
    // The trapezoidal state-variable filter: stable under sweeps, unity gain at the centre.
    double ic1 = 0.0, ic2 = 0.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    auto tune = [&](size_t i) {
        const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        const double g =
            std::tan(std::numbers::pi * Glide(start, end, t, Sweep::Exponential) / kRate);
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    };
    tune(0);
    const bool swept = start != end;
    auto run = [&](size_t i) {
        if (swept && i % kControlStep == 0) tune(i);
        const double v3 = samples_[i] - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return k * v1;
    };
    if (periodic_)
        for (size_t i = 0; i < n; ++i) run(i);
    for (size_t i = 0; i < n; ++i) samples_[i] = static_cast<float>(run(i));
    return *this;
}

AudioSynth& AudioSynth::Periodic() {
    periodic_ = true;
    return *this;
}

AudioSynth& AudioSynth::WrapAt(float seconds) {
    const size_t n = SampleCount(seconds);
    if (n == 0) {
        samples_.clear();
        return *this;
    }
    for (size_t i = n; i < samples_.size(); ++i) samples_[i % n] += samples_[i];
    samples_.resize(n, 0.0f);
    return *this;
}

AudioSynth& AudioSynth::RemoveDc() {
    const size_t n = samples_.size();
    if (n < 3) return *this;
    double sum = 0.0;
    for (float s : samples_) sum += s;
    const double mean = sum / static_cast<double>(n);
    if (periodic_) {
        for (float& s : samples_) s = static_cast<float>(s - mean);
        return *this;
    }
    // A parabolic bump of the same area: zero at both ends, far below hearing in pitch.
    auto bump = [n](size_t i) {
        const double t = static_cast<double>(i) / static_cast<double>(n - 1);
        return t * (1.0 - t);
    };
    double area = 0.0;
    for (size_t i = 0; i < n; ++i) area += bump(i);
    for (size_t i = 0; i < n; ++i)
        samples_[i] = static_cast<float>(samples_[i] - sum * bump(i) / area);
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

AudioSynth& AudioSynth::Limit(float ceilingDb) {
    const double ceiling = std::pow(10.0, ceilingDb / 20.0);
    const size_t n = samples_.size();
    if (n == 0 || Peak() <= ceiling) return *this;
    const auto lookAhead = static_cast<size_t>(0.002 * kRate);
    const double release = 1.0 - std::exp(-1.0 / (0.04 * kRate));
    std::vector<double> need(n);
    for (size_t i = 0; i < n; ++i) {
        const double a = std::abs(samples_[i]);
        need[i] = a > ceiling ? ceiling / a : 1.0;
    }
    // The least gain needed within the look-ahead either side (a sliding minimum), then a smooth
    // recovery: every value stays at or under what its own sample needs.
    std::vector<double> gain(n);
    std::deque<size_t> window;
    size_t next = 0;
    for (size_t i = 0; i < n; ++i) {
        for (; next < n && next <= i + lookAhead; ++next) {
            while (!window.empty() && need[window.back()] >= need[next]) window.pop_back();
            window.push_back(next);
        }
        while (window.front() + lookAhead < i) window.pop_front();
        gain[i] = need[window.front()];
    }
    for (size_t i = 1; i < n; ++i)
        gain[i] = std::min(gain[i], gain[i - 1] + (1.0 - gain[i - 1]) * release);
    // Averaging over half the look-ahead rounds the corners and keeps every sample under the
    // ceiling: each value averaged comes from a window that holds the sample itself.
    std::vector<double> prefix(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + gain[i];
    const size_t half = lookAhead / 2;
    for (size_t i = 0; i < n; ++i) {
        const size_t from = i >= half ? i - half : 0, to = std::min(n, i + half + 1);
        const double smooth = (prefix[to] - prefix[from]) / static_cast<double>(to - from);
        samples_[i] = static_cast<float>(samples_[i] * smooth);
    }
    return *this;
}

AudioSynth& AudioSynth::NormalizeLoudness(float lufs, float ceilingDb) {
    const double ceiling = std::pow(10.0, ceilingDb / 20.0);
    // Limiting takes some loudness away again; a few rounds settle it, unless the sound is as
    // loud as its peaks allow.
    double before = LoudnessMeter::kSilence;
    for (int pass = 0; pass < 8; ++pass) {
        const double now = Loudness();
        if (now <= LoudnessMeter::kSilence) return *this;
        if (std::abs(now - lufs) < 0.05 && Peak() <= ceiling) break;
        if (now < lufs && now < before + 0.05) break;
        before = now;
        Gain(static_cast<float>(std::pow(10.0, (lufs - now) / 20.0)));
        // A gain alone moves the loudness exactly: only limiting needs another look.
        if (Peak() <= ceiling) break;
        Limit(ceilingDb);
    }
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
    // Only a sound mixed onto itself needs a copy; the rest is added in place.
    if (&other == this) return Mix(AudioSynth(other), atSeconds);
    const std::vector<float>& top = other.samples_;
    const size_t offset = SampleCount(atSeconds);
    if (samples_.size() < offset + top.size()) samples_.resize(offset + top.size(), 0.0f);
    for (size_t i = 0; i < top.size(); ++i) samples_[offset + i] += top[i];
    return *this;
}

float AudioSynth::length() const {
    return static_cast<float>(static_cast<double>(samples_.size()) / kRate);
}

float AudioSynth::Loudness() const {
    return static_cast<float>(LoudnessMeter::Integrated(samples_, AudioClip::kSampleRate));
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
