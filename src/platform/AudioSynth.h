#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hoopfall::platform {

class AudioClip;

/// The shape of an oscillator's wave. Square and saw are band-limited (no harmonics fold back
/// below half the sample rate) and centred on zero whatever the duty.
enum class Waveform {
    Sine,
    Square,
    Triangle,
    Saw,
    /// A new random value every cycle, so the frequency sets the grain (kSampleRate is white).
    Noise,
};

/// How a pitch or cutoff sweep moves from its start to its end value.
enum class Sweep {
    /// Equal steps in hertz.
    Linear,
    /// Equal steps in musical pitch (what the ear hears as an even glide).
    Exponential,
};

/// One oscillator voice: a wave that glides from startHz to endHz over `seconds`.
struct ToneDef {
    Waveform wave = Waveform::Sine;
    float startHz = 440.0f;
    /// Frequency at the end of the tone; 0 keeps startHz throughout.
    float endHz = 0.0f;
    Sweep sweep = Sweep::Exponential;
    float seconds = 0.2f;
    /// Peak amplitude, 0..1.
    float volume = 1.0f;
    /// Fraction of each cycle a square wave spends high.
    float duty = 0.5f;
    /// Vibrato: how often and how far (in semitones, either way) the pitch wobbles.
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    /// Seed of the noise wave; the same seed gives the same noise.
    std::uint32_t seed = 1;
    /// Nudges the pitch (by less than half a cycle over the tone) so the tone holds a whole
    /// number of cycles and its end runs on into its start: the form of a seamless loop.
    bool wholeCycles = false;
};

/// An attack-decay-sustain-release envelope. Times are seconds, sustain is a level 0..1;
/// the release ends with the sound.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

/// A mono sound being composed, sample by sample, at AudioClip::kSampleRate.
///
/// Start from a Tone or Silence, shape it with the chainable operations and turn it into a clip:
///   AudioSynth::Tone({.wave = Waveform::Square, .startHz = 300, .endHz = 900, .seconds = 0.12f})
///       .Envelope({.attack = 0.002f, .decay = 0.04f, .sustain = 0.5f, .release = 0.05f})
///       .LowPass(4000)
///       .ToClip("sfxHop");
/// Everything is deterministic: the same calls give the same samples.
class AudioSynth {
  public:
    /// An empty sound (length 0), a start for Then and Mix.
    AudioSynth() = default;

    /// One oscillator voice.
    static AudioSynth Tone(const ToneDef& def);
    /// Quiet for `seconds`, a spacer for Then and Mix.
    static AudioSynth Silence(float seconds);

    /// Shapes the loudness over time with an envelope.
    AudioSynth& Envelope(const Adsr& envelope);
    /// One-pole low-pass filter; a second cutoff sweeps it (exponentially) over the sound.
    AudioSynth& LowPass(float cutoffHz, float endCutoffHz = 0.0f);
    /// One-pole high-pass filter; a second cutoff sweeps it (exponentially) over the sound.
    AudioSynth& HighPass(float cutoffHz, float endCutoffHz = 0.0f);
    /// Resonant band-pass (state-variable, 12 dB per octave each side) around `centerHz`, swept
    /// to `endCenterHz` when given; `q` sets how narrow the band is.
    AudioSynth& BandPass(float centerHz, float endCenterHz = 0.0f, float q = 2.0f);
    /// Marks the sound as one pass of a loop: from now on filters start in the state the end of
    /// the pass leaves them in, and RemoveDc keeps the start and end in step.
    AudioSynth& Periodic();
    /// Folds everything past `seconds` back onto the start (the tails of notes near the end of a
    /// loop ring on at its beginning) and cuts the sound to that length.
    AudioSynth& WrapAt(float seconds);
    /// Takes out any offset from zero: one-shots get a smooth correction that leaves their first
    /// and last samples alone, loops a constant one.
    AudioSynth& RemoveDc();
    /// Multiplies every sample.
    AudioSynth& Gain(float gain);
    /// Tremolo: the loudness dips by `depth` (0..1) `rateHz` times a second.
    AudioSynth& Tremolo(float rateHz, float depth);
    /// Scales the sound so that its loudest sample reaches `peak`.
    AudioSynth& Normalize(float peak = 1.0f);
    /// Scales the sound to an integrated loudness of `lufs` (see LoudnessMeter); peaks that would
    /// pass `ceilingDb` (dBFS) are held under it by Limit and the level is made up again. A sound
    /// too dense to get there under the ceiling stops as loud as it can be.
    AudioSynth& NormalizeLoudness(float lufs, float ceilingDb = kCeilingDb);
    /// A look-ahead limiter: the gain dips smoothly (over about 2 ms before a peak and 40 ms
    /// after it) just enough that no sample passes `ceilingDb` (dBFS).
    AudioSynth& Limit(float ceilingDb = kCeilingDb);
    /// Appends `next` after `gapSeconds` of silence.
    AudioSynth& Then(const AudioSynth& next, float gapSeconds = 0.0f);
    /// Adds `other` on top, starting `atSeconds` in; the sound grows when `other` runs longer.
    AudioSynth& Mix(const AudioSynth& other, float atSeconds = 0.0f);

    /// The highest peak, in dBFS, that a finished clip should have: room left for resampling.
    static constexpr float kCeilingDb = -1.5f;

    /// Length in seconds.
    float length() const;
    /// Integrated loudness in LUFS.
    float Loudness() const;
    /// The largest absolute sample.
    float Peak() const;
    /// The samples so far, unlimited (a mix may go past 1).
    const std::vector<float>& samples() const { return samples_; }

    /// A clip of this sound, hard-limited to [-1, 1].
    std::shared_ptr<AudioClip> ToClip(std::string name) const;

  private:
    explicit AudioSynth(std::vector<float> samples) : samples_(std::move(samples)) {}
    void OnePole(float cutoffHz, float endCutoffHz, bool highPass);

    std::vector<float> samples_;
    bool periodic_ = false;
};

}  // namespace hoopfall::platform
