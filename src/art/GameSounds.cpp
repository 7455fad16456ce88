#include "art/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "platform/ArtCache.h"
#include "platform/AudioClip.h"
#include "platform/AudioSynth.h"
#include "platform/TaskGroup.h"
#include "rewards/SpinTiming.h"

namespace hoopfall {

using namespace platform;

namespace {

// The game's key is E major: the swishes climb its scale from E5.
constexpr float kE5 = 660.0f;

float Semitones(float hz, float steps) {
    return hz * std::exp2(steps / 12.0f);
}

AudioSynth Note(Waveform wave, float hz, float seconds, float volume, Adsr env = {}) {
    return AudioSynth::Tone({.wave = wave, .startHz = hz, .seconds = seconds, .volume = volume})
        .Envelope(env);
}

// A burst of noise through a band: the hiss, hit or knock layer of many sounds.
AudioSynth NoiseBand(float seconds, float centerHz, float endCenterHz, float q, std::uint32_t seed,
                     Adsr env) {
    return AudioSynth::Tone({.wave = Waveform::Noise,
                             .startHz = static_cast<float>(AudioClip::kSampleRate),
                             .seconds = seconds,
                             .seed = seed})
        .BandPass(centerHz, endCenterHz, q)
        .Envelope(env);
}

// A short transient that small speakers can play: it makes a low sound's onset heard.
AudioSynth Knock(float centerHz, std::uint32_t seed) {
    return NoiseBand(0.03f, centerHz, centerHz * 0.6f, 1.2f, seed,
                     {.attack = 0.0005f, .decay = 0.012f, .sustain = 0.15f, .release = 0.015f});
}

/// A short pluck of a major chord, lifted by `semitones`.
AudioSynth Chime(float baseHz, float semitones, float seconds) {
    const float f = Semitones(baseHz, semitones);
    const Adsr env{
        .attack = 0.003f, .decay = seconds * 0.5f, .sustain = 0.25f, .release = seconds * 0.4f};
    AudioSynth s = Note(Waveform::Triangle, f, seconds, 0.6f, env);
    s.Mix(Note(Waveform::Sine, f * 1.25992f, seconds, 0.35f, env), 0.02f);
    s.Mix(Note(Waveform::Sine, f * 1.49831f, seconds, 0.3f, env), 0.04f);
    s.Mix(Note(Waveform::Sine, f * 2.0f, seconds * 0.6f, 0.15f, env), 0.0f);
    return s;
}

// Struck metal: partials at the inharmonic ratios of a free bar, the high ones dying first.
AudioSynth Metal(float baseHz, float seconds, float volume) {
    AudioSynth s = AudioSynth::Silence(0.0f);
    const float ratios[] = {1.0f, 2.756f, 5.404f, 8.933f};
    const float levels[] = {1.0f, 0.7f, 0.45f, 0.25f};
    for (int i = 0; i < 4; ++i) {
        const float hz = baseHz * ratios[i];
        if (hz > 16000.0f) break;
        const float life = seconds / (1.0f + 0.8f * static_cast<float>(i));
        s.Mix(Note(
            Waveform::Sine, hz, life, volume * levels[i],
            {.attack = 0.0005f, .decay = life * 0.3f, .sustain = 0.3f, .release = life * 0.7f}));
    }
    return s;
}

// A loop of `seconds` made of notes: each note lands on its beat and rings over the loop's end
// into its start.
struct LoopNote {
    Waveform wave;
    float hz, at, seconds, volume;
    Adsr env;
};

AudioSynth Sequence(float seconds, std::initializer_list<std::vector<LoopNote>> parts) {
    AudioSynth loop = AudioSynth::Silence(seconds);
    for (const std::vector<LoopNote>& part : parts)
        for (const LoopNote& n : part)
            loop.Mix(Note(n.wave, n.hz, n.seconds, n.volume, n.env), n.at);
    return loop.WrapAt(seconds).Periodic();
}

// The four chords of both loops, a second each: E, C#m, A, B.
constexpr float kChords[4][3] = {{164.81f, 207.65f, 246.94f},
                                 {138.59f, 164.81f, 207.65f},
                                 {110.00f, 138.59f, 164.81f},
                                 {123.47f, 155.56f, 185.00f}};
constexpr float kLoopSeconds = 4.0f;
constexpr float kBeat = 0.5f;

AudioSynth HomeMusic() {
    std::vector<LoopNote> pad, bass, arp;
    const Adsr padEnv{.attack = 0.25f, .decay = 0.3f, .sustain = 0.7f, .release = 0.45f};
    const Adsr pluck{.attack = 0.004f, .decay = 0.12f, .sustain = 0.2f, .release = 0.2f};
    for (int c = 0; c < 4; ++c) {
        const float at = static_cast<float>(c) * 2.0f * kBeat;
        for (float hz : kChords[c])
            pad.push_back({Waveform::Triangle, hz * 2.0f, at, 1.15f, 0.16f, padEnv});
        bass.push_back({Waveform::Triangle,
                        kChords[c][0],
                        at,
                        0.9f,
                        0.5f,
                        {.attack = 0.01f, .decay = 0.3f, .sustain = 0.5f, .release = 0.3f}});
        // Up the chord and back in eighths, two octaves above the pad.
        const int order[] = {0, 1, 2, 1};
        for (int e = 0; e < 4; ++e)
            arp.push_back({Waveform::Sine, kChords[c][order[e]] * 4.0f, at + e * kBeat * 0.5f,
                           0.35f, 0.3f, pluck});
    }
    return Sequence(kLoopSeconds, {pad, bass, arp}).LowPass(2500);
}

AudioSynth PlayMusic() {
    std::vector<LoopNote> bass, stab, arp;
    const Adsr pluck{.attack = 0.003f, .decay = 0.08f, .sustain = 0.15f, .release = 0.1f};
    for (int c = 0; c < 4; ++c) {
        const float at = static_cast<float>(c) * 2.0f * kBeat;
        // Driving eighths on the root, the second of each pair an octave up.
        for (int e = 0; e < 4; ++e)
            bass.push_back({Waveform::Square,
                            kChords[c][0] * (e % 2 ? 1.0f : 0.5f),
                            at + e * kBeat * 0.5f,
                            0.22f,
                            0.3f,
                            {.attack = 0.003f, .decay = 0.08f, .sustain = 0.5f, .release = 0.08f}});
        for (float hz : kChords[c])
            stab.push_back({Waveform::Saw, hz * 2.0f, at + kBeat * 0.5f, 0.2f, 0.12f, pluck});
        const int order[] = {0, 1, 2, 1, 2, 1, 0, 1};
        for (int s = 0; s < 8; ++s)
            arp.push_back({Waveform::Triangle, kChords[c][order[s]] * 4.0f, at + s * kBeat * 0.25f,
                           0.18f, 0.22f, pluck});
    }
    AudioSynth music = Sequence(kLoopSeconds, {bass, stab, arp}).LowPass(3000);
    // A soft tick on every beat keeps the time without a drum kit.
    AudioSynth ticks = AudioSynth::Silence(kLoopSeconds);
    for (int b = 0; b < 8; ++b)
        ticks.Mix(NoiseBand(0.04f, 6000.0f, 0.0f, 1.5f, 70u + static_cast<std::uint32_t>(b % 2),
                            {.attack = 0.001f, .decay = 0.02f, .sustain = 0.1f, .release = 0.015f})
                      .Gain(0.25f),
                  static_cast<float>(b) * kBeat + kBeat * 0.5f);
    return music.Mix(ticks.WrapAt(kLoopSeconds));
}

// The prize board's ticks, one as the highlight lands on each slot of a typical turn, so the
// sound and the hopping frame stay in step; the clip's length sets the turn's pace.
AudioSynth SpinTicks(float seconds) {
    constexpr int kTypicalMoves = 33;
    float delay = SpinTiming::kStartDelay;
    const float reduce = SpinTiming::DelayReduce(delay, kTypicalMoves, seconds);
    AudioSynth spin = AudioSynth::Silence(seconds);
    float t = 0.0f;
    for (int move = 1; move <= kTypicalMoves && t < seconds - 0.05f; ++move) {
        // The frame fades out for half the step time and lands on the next slot.
        const float lands = t + std::max(0.0f, delay) * 0.5f;
        AudioSynth tick =
            Note(Waveform::Square, move % 4 == 0 ? 1760.0f : 1318.5f, 0.03f, 0.3f,
                 {.attack = 0.001f, .decay = 0.01f, .sustain = 0.3f, .release = 0.012f});
        tick.Mix(Knock(3000.0f, 90u + static_cast<std::uint32_t>(move)).Gain(0.3f));
        spin.Mix(tick.LowPass(6000), std::min(lands, seconds - 0.05f));
        delay = SpinTiming::NextDelay(delay, move, kTypicalMoves, reduce);
        t += std::max(0.0f, delay);
    }
    return spin.WrapAt(seconds);
}

/// The rising swishes of a streak, "sfxScoreSwish1" to "sfxScoreSwish7".
constexpr int kSwishes = 7;

std::string SwishName(int i) {
    return "sfxScoreSwish" + std::to_string(i + 1);
}

}  // namespace

GameSounds::GameSounds() {
    // Each clip depends on nothing but its recipe, so they are all synthesized side by side; the
    // longest (the music loops) go first so they do not finish last.
    std::vector<Recipe> recipes;
    auto queue = [&recipes](std::string name, float lufs, bool loop,
                            std::function<AudioSynth()> make) {
        recipes.push_back({std::move(name), lufs, loop, std::move(make)});
    };
    // Music: four chords of the key, a second each, soft on the home screen and driving in play.
    queue("musicHome", kMusicLufs, true, [] { return HomeMusic(); });
    queue("musicPlay", kMusicLufs + 1.0f, true, [] { return PlayMusic(); });
    // The tap: a soft upward blip with a tick on top.
    queue("sfxHop", kGameplayLufs - 3.0f, false, [] {
        AudioSynth hop =
            AudioSynth::Tone({.wave = Waveform::Square,
                              .startHz = 330,
                              .endHz = 620,
                              .seconds = 0.09f,
                              .volume = 0.35f,
                              .duty = 0.3f})
                .Envelope({.attack = 0.002f, .decay = 0.04f, .sustain = 0.3f, .release = 0.04f})
                .LowPass(3500);
        hop.Mix(Knock(2500.0f, 3).Gain(0.15f));
        return hop;
    });
    // Death: a falling buzz over a noise burst and a crunch in the middle of the range.
    queue("sfxDie", kGameplayLufs + 2.0f, false, [] {
        AudioSynth die =
            AudioSynth::Tone({.wave = Waveform::Saw,
                              .startHz = 420,
                              .endHz = 70,
                              .seconds = 0.45f,
                              .volume = 0.5f})
                .Envelope({.attack = 0.003f, .decay = 0.2f, .sustain = 0.4f, .release = 0.2f})
                .LowPass(2200, 400);
        die.Mix(NoiseBand(0.25f, 3000.0f, 600.0f, 0.8f, 7,
                          {.attack = 0.001f, .decay = 0.12f, .sustain = 0.1f, .release = 0.1f})
                    .Gain(0.6f));
        die.Mix(Knock(900.0f, 8).Gain(0.8f));
        return die;
    });
    // A plain pass: a two-note ding, under every swish.
    queue("sfxScore", kGameplayLufs - 1.0f, false, [] {
        AudioSynth score =
            Note(Waveform::Sine, 880, 0.12f, 0.6f,
                 {.attack = 0.002f, .decay = 0.08f, .sustain = 0.3f, .release = 0.05f});
        score.Then(Note(Waveform::Sine, 1320, 0.2f, 0.5f,
                        {.attack = 0.002f, .decay = 0.1f, .sustain = 0.3f, .release = 0.1f}));
        return score;
    });
    // Swishes: a chime that rises a step with every clean pass of a streak, over the hiss of the
    // ball through the net; each is louder than the one before.
    for (int i = 0; i < kSwishes; ++i) {
        queue(SwishName(i), kGameplayLufs + 0.4f * static_cast<float>(i), false, [i] {
            const float steps[kSwishes] = {0, 2, 4, 7, 9, 12, 14};
            AudioSynth swish = Chime(kE5, steps[i], 0.32f);
            swish.Mix(NoiseBand(0.22f, 900.0f, 4500.0f, 1.5f, 40u + static_cast<std::uint32_t>(i),
                                {.attack = 0.04f, .decay = 0.08f, .sustain = 0.4f, .release = 0.1f})
                          .Gain(0.5f));
            return swish;
        });
    }
    // The rim: struck metal and the hit of the ball on it.
    queue("sfxHitBasketEdge", kGameplayLufs - 1.0f, false, [] {
        AudioSynth rim = Metal(1180.0f, 0.3f, 0.4f);
        rim.Mix(NoiseBand(0.02f, 5000.0f, 0.0f, 0.9f, 5,
                          {.attack = 0.0003f, .decay = 0.006f, .sustain = 0.2f, .release = 0.01f})
                    .Gain(0.8f));
        return rim;
    });
    // A bump on a block or wall: a dull thud with a knock that small speakers can carry.
    queue("sfxHitPlatform", kGameplayLufs - 2.0f, false, [] {
        AudioSynth thud =
            AudioSynth::Tone({.wave = Waveform::Sine,
                              .startHz = 180,
                              .endHz = 70,
                              .seconds = 0.12f,
                              .volume = 0.6f})
                .Envelope({.attack = 0.001f, .decay = 0.06f, .sustain = 0.2f, .release = 0.05f});
        thud.Mix(
            AudioSynth::Tone({.wave = Waveform::Triangle,
                              .startHz = 560,
                              .endHz = 320,
                              .seconds = 0.08f,
                              .volume = 0.6f})
                .Envelope({.attack = 0.001f, .decay = 0.03f, .sustain = 0.25f, .release = 0.04f}));
        thud.Mix(Knock(1200.0f, 9));
        return thud;
    });
    // A chain: rattling links, each a small tink of metal in a burst of noise.
    queue("sfxHitChain", kGameplayLufs - 2.0f, false, [] {
        AudioSynth chain = AudioSynth::Silence(0.0f);
        for (int i = 0; i < 4; ++i) {
            AudioSynth link =
                NoiseBand(0.05f, 5000.0f, 3000.0f, 1.0f, 11u + static_cast<std::uint32_t>(i),
                          {.attack = 0.001f, .decay = 0.02f, .sustain = 0.2f, .release = 0.02f});
            link.Mix(Metal(2300.0f + 170.0f * static_cast<float>(i), 0.06f, 0.3f));
            chain.Mix(link, 0.035f * static_cast<float>(i));
        }
        return chain;
    });
    // The star: a bright sparkle up the key's chord.
    queue("sfxStar", kGameplayLufs, false, [] {
        AudioSynth star = AudioSynth::Silence(0.0f);
        const float notes[] = {1318.5f, 1661.2f, 1975.5f};
        for (int i = 0; i < 3; ++i)
            star.Mix(Note(Waveform::Triangle, notes[i], 0.14f, 0.45f,
                          {.attack = 0.002f, .decay = 0.06f, .sustain = 0.3f, .release = 0.06f}),
                     0.05f * static_cast<float>(i));
        return star;
    });
    // The lucky-spin item: a rising sweep with a shimmer.
    queue("sfxItem", kGameplayLufs + 1.0f, false, [] {
        return AudioSynth::Tone({.wave = Waveform::Triangle,
                                 .startHz = 500,
                                 .endHz = 1800,
                                 .seconds = 0.35f,
                                 .volume = 0.5f,
                                 .vibratoHz = 18,
                                 .vibratoSemitones = 0.5f})
            .Envelope({.attack = 0.01f, .decay = 0.1f, .sustain = 0.6f, .release = 0.12f});
    });
    // The gravity item: a deep wobble, doubled by a buzz an octave and a fifth up so that it
    // still wobbles on a phone.
    queue("sfxItemGravity", kGameplayLufs + 1.0f, false, [] {
        const ToneDef wobble{.wave = Waveform::Sine,
                             .startHz = 240,
                             .endHz = 120,
                             .seconds = 0.4f,
                             .volume = 0.6f,
                             .vibratoHz = 9,
                             .vibratoSemitones = 2};
        const Adsr env{.attack = 0.01f, .decay = 0.15f, .sustain = 0.5f, .release = 0.15f};
        AudioSynth gravity = AudioSynth::Tone(wobble).Envelope(env);
        ToneDef buzz = wobble;
        buzz.wave = Waveform::Saw;
        buzz.startHz *= 3.0f;
        buzz.endHz *= 3.0f;
        buzz.volume = 0.3f;
        gravity.Mix(AudioSynth::Tone(buzz).Envelope(env).LowPass(1500));
        gravity.Mix(Knock(800.0f, 12).Gain(0.5f));
        return gravity;
    });
    // Gravity flipping: wind rushing through.
    queue("sfxReverseWind", kGameplayLufs - 1.0f, false, [] {
        return AudioSynth::Tone({.wave = Waveform::Noise,
                                 .startHz = 44100,
                                 .seconds = 1.6f,
                                 .volume = 0.6f,
                                 .seed = 23})
            .Envelope({.attack = 0.35f, .decay = 0.3f, .sustain = 0.6f, .release = 0.7f})
            .LowPass(300, 1800)
            .Tremolo(3, 0.3f);
    });
    // A new best: a short fanfare up the key's chord.
    queue("sfxHighScore", kGameplayLufs + 2.5f, false, [] {
        AudioSynth fanfare = Chime(kE5, 0, 0.18f);
        fanfare.Then(Chime(kE5, 4, 0.18f)).Then(Chime(kE5, 7, 0.18f)).Then(Chime(kE5, 12, 0.45f));
        return fanfare;
    });
    // Lasers: a charging whine, a burst and a harsher endless loop. The charge is played at a
    // tenth of full volume, so it is made dense and loud to be heard at all.
    queue("SfxLaserStart", -5.5f, false, [] {
        const Adsr swell{.attack = 0.3f, .decay = 0.0f, .sustain = 1.0f, .release = 0.15f};
        AudioSynth charge = AudioSynth::Tone({.wave = Waveform::Square,
                                              .startHz = 200,
                                              .endHz = 1600,
                                              .seconds = 1.4f,
                                              .volume = 0.5f})
                                .Envelope(swell)
                                .LowPass(3500);
        charge.Mix(AudioSynth::Tone({.wave = Waveform::Saw,
                                     .startHz = 400,
                                     .endHz = 3200,
                                     .seconds = 1.4f,
                                     .volume = 0.12f,
                                     .vibratoHz = 12,
                                     .vibratoSemitones = 0.3f})
                       .Envelope(swell));
        return charge;
    });
    queue("SfxLaserLoop", kGameplayLufs - 1.0f, false, [] {
        return AudioSynth::Tone({.wave = Waveform::Square,
                                 .startHz = 110,
                                 .seconds = 1.0f,
                                 .volume = 0.35f,
                                 .duty = 0.25f,
                                 .vibratoHz = 30,
                                 .vibratoSemitones = 0.6f})
            .Envelope({.attack = 0.01f, .decay = 0.05f, .sustain = 0.9f, .release = 0.1f})
            .LowPass(1800);
    });
    // Whole cycles of the tone and of its vibrato, filtered warm: the pass runs on into itself.
    queue("SfxLaserLoopRed", kGameplayLufs - 1.0f, true, [] {
        return AudioSynth::Tone({.wave = Waveform::Saw,
                                 .startHz = 92,
                                 .seconds = 0.5f,
                                 .volume = 0.35f,
                                 .vibratoHz = 40,
                                 .vibratoSemitones = 0.8f,
                                 .wholeCycles = true})
            .Periodic()
            .LowPass(1400);
    });
    // The revive offer counting down: five soft ticks, one a second.
    queue("sfxWait", kInterfaceLufs, false, [] {
        AudioSynth wait = AudioSynth::Silence(0.0f);
        for (int i = 0; i < 5; ++i)
            wait.Mix(Note(Waveform::Sine, i == 4 ? kE5 : 880.0f, 0.1f, 0.5f,
                          {.attack = 0.002f, .decay = 0.05f, .sustain = 0.2f, .release = 0.04f}),
                     static_cast<float>(i));
        wait.Then(AudioSynth::Silence(0.05f));
        return wait;
    });
    // A button: a short click.
    queue("SfxButton", kInterfaceLufs, false, [] {
        return AudioSynth::Tone({.wave = Waveform::Square,
                                 .startHz = 1800,
                                 .endHz = 900,
                                 .seconds = 0.035f,
                                 .volume = 0.35f})
            .Envelope({.attack = 0.001f, .decay = 0.015f, .sustain = 0.2f, .release = 0.015f});
    });
    // The prize board spinning: four seconds, the length the highlight's pace is set by.
    queue("sfxSpin", kInterfaceLufs, false,
          [] { return SpinTicks(SpinTiming::kFallbackClipLength); });
    // The prize: a bright jingle up the key's chord.
    queue("sfxSpinReward", kGameplayLufs + 1.5f, false, [] {
        const float b5 = Semitones(kE5, 7);
        AudioSynth reward = Chime(b5, 0, 0.15f);
        reward.Then(Chime(b5, 5, 0.15f)).Then(Chime(b5, 9, 0.15f)).Then(Chime(b5, 12, 0.5f));
        return reward;
    });
    // The pendulum's swoosh.
    queue("sfxSwoosh", kGameplayLufs - 3.0f, false, [] {
        return AudioSynth::Tone({.wave = Waveform::Noise,
                                 .startHz = 44100,
                                 .seconds = 0.3f,
                                 .volume = 0.4f,
                                 .seed = 31})
            .Envelope({.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.1f})
            .BandPass(600, 2400, 0.8f);
    });

    std::vector<Clip> made(recipes.size());
    {
        TaskGroup making;
        for (size_t i = 0; i < recipes.size(); ++i)
            making.Run([&recipe = recipes[i], &clip = made[i]] {
                // A recipe is code through and through: its name is all the key it needs.
                clip = AudioClip::Create(
                    recipe.name, ArtCache::Samples(recipe.name, {}, [&recipe] {
                        return Level(recipe.make(), recipe.name, recipe.lufs)->samples();
                    }));
            });
        making.Wait();
    }
    for (size_t i = 0; i < recipes.size(); ++i) {
        targets_[recipes[i].name] = recipes[i].lufs;
        if (recipes[i].loop) loops_.insert(recipes[i].name);
        clips_[recipes[i].name] = made[i];
    }
    for (int i = 0; i < kSwishes; ++i) swishes_.push_back(Get(SwishName(i)));
}

GameSounds::Clip GameSounds::Level(AudioSynth sound, const std::string& name, float lufs) {
    sound.RemoveDc().NormalizeLoudness(lufs);
    return sound.ToClip(name);
}

float GameSounds::loudnessTarget(std::string_view name) const {
    auto it = targets_.find(name);
    return it == targets_.end() ? 0.0f : it->second;
}

GameSounds::Clip GameSounds::Get(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

}  // namespace hoopfall
