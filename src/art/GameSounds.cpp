#include "art/GameSounds.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioClip.h"
#include "platform/AudioSynth.h"

namespace hoopfall {

using namespace platform;

namespace {

AudioSynth Note(Waveform wave, float hz, float seconds, float volume, Adsr env = {}) {
    return AudioSynth::Tone({.wave = wave, .startHz = hz, .seconds = seconds, .volume = volume})
        .Envelope(env);
}

/// A short pluck of a major chord, lifted by `semitones`.
AudioSynth Chime(float baseHz, float semitones, float seconds) {
    const float f = baseHz * std::pow(2.0f, semitones / 12.0f);
    const Adsr env{
        .attack = 0.003f, .decay = seconds * 0.5f, .sustain = 0.25f, .release = seconds * 0.4f};
    AudioSynth s = Note(Waveform::Triangle, f, seconds, 0.6f, env);
    s.Mix(Note(Waveform::Sine, f * 1.25992f, seconds, 0.35f, env), 0.02f);
    s.Mix(Note(Waveform::Sine, f * 1.49831f, seconds, 0.3f, env), 0.04f);
    s.Mix(Note(Waveform::Sine, f * 2.0f, seconds * 0.6f, 0.15f, env), 0.0f);
    return s;
}

}  // namespace

GameSounds::GameSounds() {
    // The tap: a soft upward blip.
    Add(AudioSynth::Tone({.wave = Waveform::Square,
                          .startHz = 330,
                          .endHz = 620,
                          .seconds = 0.09f,
                          .volume = 0.35f,
                          .duty = 0.3f})
            .Envelope({.attack = 0.002f, .decay = 0.04f, .sustain = 0.3f, .release = 0.04f})
            .LowPass(3500)
            .ToClip("sfxHop"));
    // Death: a falling buzz over a noise burst.
    {
        AudioSynth die =
            AudioSynth::Tone({.wave = Waveform::Saw,
                              .startHz = 420,
                              .endHz = 70,
                              .seconds = 0.45f,
                              .volume = 0.5f})
                .Envelope({.attack = 0.003f, .decay = 0.2f, .sustain = 0.4f, .release = 0.2f})
                .LowPass(2200, 400);
        die.Mix(AudioSynth::Tone({.wave = Waveform::Noise,
                                  .startHz = 9000,
                                  .seconds = 0.25f,
                                  .volume = 0.4f,
                                  .seed = 7})
                    .Envelope({.attack = 0.001f, .decay = 0.12f, .sustain = 0.1f, .release = 0.1f})
                    .LowPass(3000));
        Add(die.Normalize(0.8f).ToClip("sfxDie"));
    }
    // A plain pass: a two-note ding.
    {
        AudioSynth score =
            Note(Waveform::Sine, 880, 0.12f, 0.6f,
                 {.attack = 0.002f, .decay = 0.08f, .sustain = 0.3f, .release = 0.05f});
        score.Then(Note(Waveform::Sine, 1320, 0.2f, 0.5f,
                        {.attack = 0.002f, .decay = 0.1f, .sustain = 0.3f, .release = 0.1f}));
        Add(score.ToClip("sfxScore"));
    }
    // Swishes rise a step with every clean pass of a streak.
    const float steps[] = {0, 2, 4, 7, 9, 12, 14};
    for (int i = 0; i < 7; ++i) {
        Clip clip = Chime(660.0f, steps[i], 0.32f)
                        .Normalize(0.75f)
                        .ToClip("sfxScoreSwish" + std::to_string(i + 1));
        swishes_.push_back(clip);
        Add(clip);
    }
    // The rim: a metallic clang.
    {
        AudioSynth rim = Note(Waveform::Square, 1250, 0.18f, 0.3f,
                              {.attack = 0.001f, .decay = 0.06f, .sustain = 0.2f, .release = 0.1f});
        rim.Mix(Note(Waveform::Sine, 1870, 0.25f, 0.3f,
                     {.attack = 0.001f, .decay = 0.1f, .sustain = 0.2f, .release = 0.12f}));
        Add(rim.LowPass(5000).ToClip("sfxHitBasketEdge"));
    }
    // A bump on a block or wall: a dull thud.
    Add(AudioSynth::Tone(
            {.wave = Waveform::Sine, .startHz = 180, .endHz = 70, .seconds = 0.12f, .volume = 0.8f})
            .Envelope({.attack = 0.001f, .decay = 0.06f, .sustain = 0.2f, .release = 0.05f})
            .ToClip("sfxHitPlatform"));
    // A chain: rattling metal.
    {
        AudioSynth chain = AudioSynth::Silence(0.0f);
        for (int i = 0; i < 4; ++i)
            chain.Mix(
                AudioSynth::Tone({.wave = Waveform::Noise,
                                  .startHz = 6000,
                                  .seconds = 0.05f,
                                  .volume = 0.35f,
                                  .seed = static_cast<std::uint32_t>(11 + i)})
                    .Envelope({.attack = 0.001f, .decay = 0.02f, .sustain = 0.2f, .release = 0.02f})
                    .HighPass(1500),
                0.035f * static_cast<float>(i));
        Add(chain.ToClip("sfxHitChain"));
    }
    // The star: a bright sparkle up an arpeggio.
    {
        AudioSynth star = AudioSynth::Silence(0.0f);
        const float notes[] = {1318.5f, 1568.0f, 2093.0f};
        for (int i = 0; i < 3; ++i)
            star.Mix(Note(Waveform::Triangle, notes[i], 0.14f, 0.45f,
                          {.attack = 0.002f, .decay = 0.06f, .sustain = 0.3f, .release = 0.06f}),
                     0.05f * static_cast<float>(i));
        Add(star.ToClip("sfxStar"));
    }
    // The lucky-spin item: a rising sweep with a shimmer.
    Add(AudioSynth::Tone({.wave = Waveform::Triangle,
                          .startHz = 500,
                          .endHz = 1800,
                          .seconds = 0.35f,
                          .volume = 0.5f,
                          .vibratoHz = 18,
                          .vibratoSemitones = 0.5f})
            .Envelope({.attack = 0.01f, .decay = 0.1f, .sustain = 0.6f, .release = 0.12f})
            .ToClip("sfxItem"));
    // The gravity item: a deep wobble.
    Add(AudioSynth::Tone({.wave = Waveform::Sine,
                          .startHz = 240,
                          .endHz = 120,
                          .seconds = 0.4f,
                          .volume = 0.7f,
                          .vibratoHz = 9,
                          .vibratoSemitones = 2})
            .Envelope({.attack = 0.01f, .decay = 0.15f, .sustain = 0.5f, .release = 0.15f})
            .ToClip("sfxItemGravity"));
    // Gravity flipping: wind rushing through.
    Add(AudioSynth::Tone({.wave = Waveform::Noise,
                          .startHz = 44100,
                          .seconds = 1.6f,
                          .volume = 0.6f,
                          .seed = 23})
            .Envelope({.attack = 0.35f, .decay = 0.3f, .sustain = 0.6f, .release = 0.7f})
            .LowPass(300, 1800)
            .Tremolo(3, 0.3f)
            .Normalize(0.7f)
            .ToClip("sfxReverseWind"));
    // A new best: a short fanfare.
    {
        AudioSynth fanfare = Chime(523.25f, 0, 0.18f);
        fanfare.Then(Chime(523.25f, 4, 0.18f))
            .Then(Chime(523.25f, 7, 0.18f))
            .Then(Chime(523.25f, 12, 0.45f));
        Add(fanfare.Normalize(0.8f).ToClip("sfxHighScore"));
    }
    // Lasers: a charging whine, a burst loop and a harsher endless loop.
    Add(AudioSynth::Tone(
            {.wave = Waveform::Saw, .startHz = 200, .endHz = 1600, .seconds = 1.4f, .volume = 0.5f})
            .Envelope({.attack = 0.2f, .decay = 0.2f, .sustain = 0.8f, .release = 0.2f})
            .LowPass(2500)
            .ToClip("SfxLaserStart"));
    Add(AudioSynth::Tone({.wave = Waveform::Square,
                          .startHz = 110,
                          .seconds = 1.0f,
                          .volume = 0.35f,
                          .duty = 0.25f,
                          .vibratoHz = 30,
                          .vibratoSemitones = 0.6f})
            .Envelope({.attack = 0.01f, .decay = 0.05f, .sustain = 0.9f, .release = 0.1f})
            .LowPass(1800)
            .ToClip("SfxLaserLoop"));
    Add(AudioSynth::Tone({.wave = Waveform::Saw,
                          .startHz = 92,
                          .seconds = 0.5f,
                          .volume = 0.35f,
                          .vibratoHz = 40,
                          .vibratoSemitones = 0.8f})
            .LowPass(1400)
            .ToClip("SfxLaserLoopRed"));
    // The revive offer counting down: five soft ticks, one a second.
    {
        AudioSynth wait = AudioSynth::Silence(0.0f);
        for (int i = 0; i < 5; ++i)
            wait.Mix(Note(Waveform::Sine, i == 4 ? 660.0f : 880.0f, 0.1f, 0.5f,
                          {.attack = 0.002f, .decay = 0.05f, .sustain = 0.2f, .release = 0.04f}),
                     static_cast<float>(i));
        wait.Then(AudioSynth::Silence(0.05f));
        Add(wait.ToClip("sfxWait"));
    }
    // A button: a short click.
    Add(AudioSynth::Tone({.wave = Waveform::Square,
                          .startHz = 1800,
                          .endHz = 900,
                          .seconds = 0.035f,
                          .volume = 0.35f})
            .Envelope({.attack = 0.001f, .decay = 0.015f, .sustain = 0.2f, .release = 0.015f})
            .ToClip("SfxButton"));
    // The prize board spinning: ticks that slow down over four seconds.
    {
        AudioSynth spin = AudioSynth::Silence(0.0f);
        float t = 0.0f;
        while (t < 3.9f) {
            const float gap = 0.05f + 0.25f * (t / 4.0f) * (t / 4.0f);
            spin.Mix(Note(Waveform::Square, 1400, 0.025f, 0.3f,
                          {.attack = 0.001f, .decay = 0.01f, .sustain = 0.3f, .release = 0.01f}),
                     t);
            t += gap;
        }
        spin.Then(AudioSynth::Silence(std::max(0.0f, 4.0f - spin.length())));
        Add(spin.ToClip("sfxSpin"));
    }
    // The prize: a bright jingle.
    {
        AudioSynth reward = Chime(784.0f, 0, 0.15f);
        reward.Then(Chime(784.0f, 5, 0.15f))
            .Then(Chime(784.0f, 9, 0.15f))
            .Then(Chime(784.0f, 12, 0.5f));
        Add(reward.Normalize(0.8f).ToClip("sfxSpinReward"));
    }
    // The pendulum's swoosh.
    Add(AudioSynth::Tone({.wave = Waveform::Noise,
                          .startHz = 44100,
                          .seconds = 0.3f,
                          .volume = 0.4f,
                          .seed = 31})
            .Envelope({.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.1f})
            .LowPass(600, 2400)
            .ToClip("sfxSwoosh"));
}

void GameSounds::Add(Clip clip) {
    clips_[clip->name()] = std::move(clip);
}

GameSounds::Clip GameSounds::Get(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

}  // namespace hoopfall
