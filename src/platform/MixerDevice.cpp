/*
 * Plays clips through SDL_mixer, as cached 16-bit chunks on channels that are handed out and taken
 * back. The game thread requests a fade by setting a channel's atomic counters, FadeEffect counts
 * them down on the audio thread, and Update later halts the channels that have gone silent. A
 * retired channel becomes free only through that last step, so Update has to keep running. The
 * summed output passes through LimitOutput, which mutes or limits it.
 */
#include "platform/MixerDevice.h"

#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/AudioClip.h"

namespace hoopfall::platform {

namespace {
constexpr int kFrequency = AudioClip::kSampleRate;
constexpr int kOutputChannels = 2;
// Small buffers keep a tap's sound close to the tap (512 frames is about 12 ms).
constexpr int kBufferFrames = 512;
constexpr int kFirstChannels = 16;
}  // namespace

// Each failure closes what was opened before it, in reverse order, so a failed call leaves no
// audio subsystem reference behind.
std::unique_ptr<MixerDevice> MixerDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts for the device, so chunks are always 16-bit PCM.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr, 0) !=
        0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS) {
        error = "unexpected output format";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerDevice> device(new MixerDevice(frequency, channels));
    device->GrowChannels();
    // The mixer keeps this raw pointer. Moving the unique_ptr does not move the device, and the
    // destructor unregisters the callback first.
    Mix_SetPostMix(&MixerDevice::LimitOutput, device.get());
    return device;
}

MixerDevice::MixerDevice(int frequency, int outputChannels)
    : frequency_(frequency), outputChannels_(outputChannels), limiter_(frequency) {}

// The order matters: the callback goes first because it uses this object, then the channels stop
// because they read the chunks, and only then are the chunks and their samples freed.
MixerDevice::~MixerDevice() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& cached : chunks_) Mix_FreeChunk(cached->chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Starts with 16 channels and doubles from there. Growing from 16 to 32 pushes 31 down to 16, so
// 16 is handed out next.
void MixerDevice::GrowChannels() {
    const int before = channelCount_;
    channelCount_ = Mix_AllocateChannels(before == 0 ? kFirstChannels : before * 2);
    freeChannels_.reserve(static_cast<size_t>(channelCount_));
    // Handed out from the back: lowest numbers first.
    for (int c = channelCount_ - 1; c >= before; --c) freeChannels_.push_back(c);
    // At 48000 Hz this is 1200 frames. The minimum of 1 keeps FadeEffect from dividing by zero.
    const long fadeFrames = std::max(1L, std::lround(kFadeSeconds * frequency_));
    while (static_cast<int>(fades_.size()) < channelCount_) {
        // Each Fade has its own allocation because the mixer holds its address while `fades_` may
        // reallocate.
        fades_.push_back(std::make_unique<Fade>());
        fades_.back()->length = fadeFrames;
    }
}

void MixerDevice::FadeEffect(int, void* stream, int bytes, void* data) {
    auto& fade = *static_cast<Fade*>(data);
    long seenStart = fade.startIn.load();
    long seenRemaining = fade.remaining.load();
    long startIn = seenStart, remaining = seenRemaining;
    if (startIn < 0 && remaining < 0) return;
    // Chunks are always 16-bit stereo at the device rate (see Open).
    auto* samples = static_cast<std::int16_t*>(stream);
    const int frames = bytes / static_cast<int>(sizeof(std::int16_t) * kOutputChannels);
    for (int f = 0; f < frames; ++f) {
        // The countdown runs inside the buffer, so a fade can begin at any frame and not just at a
        // buffer's start.
        if (startIn > 0 && --startIn == 0) remaining = fade.length;
        if (remaining < 0) continue;
        // Falls in a straight line: with a length of 1200, 600 frames to go give half volume. At 0
        // the gain stays 0 and the channel is silent until Update halts it.
        const float gain = static_cast<float>(remaining) / static_cast<float>(fade.length);
        for (int c = 0; c < kOutputChannels; ++c) {
            std::int16_t& s = samples[f * kOutputChannels + c];
            s = static_cast<std::int16_t>(std::lround(s * gain));
        }
        if (remaining > 0) --remaining;
    }
    // What the game thread set meanwhile wins; this buffer's progress is then dropped.
    fade.startIn.compare_exchange_strong(seenStart, startIn);
    fade.remaining.compare_exchange_strong(seenRemaining, remaining);
}

void MixerDevice::LimitOutput(void* device, std::uint8_t* stream, int bytes) {
    auto* self = static_cast<MixerDevice*>(device);
    // Muting clears the sum after mixing, so the channels keep advancing and are at the right
    // place when sound returns.
    if (self->muted_.load(std::memory_order_relaxed)) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    self->limiter_.Process(reinterpret_cast<std::int16_t*>(stream),
                           bytes / static_cast<int>(sizeof(std::int16_t) * kOutputChannels),
                           kOutputChannels);
}

// Update may free retired channels whose fade has ended, so it is tried before allocating more.
int MixerDevice::AcquireChannel() {
    if (freeChannels_.empty()) Update();
    if (freeChannels_.empty()) GrowChannels();
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return channel;
}

// The channel goes straight onto the free list, so giving it back twice would hand it to two
// sources.
void MixerDevice::ReleaseChannel(int channel) {
    Mix_HaltChannel(channel);
    freeChannels_.push_back(channel);
}

void MixerDevice::RetireChannel(int channel) {
    // A paused channel is not mixed, so its fade would never advance; it is released at once
    // instead.
    if (Mix_Playing(channel) == 0 || Mix_Paused(channel) != 0 || fades_[channel]->Silent()) {
        ReleaseChannel(channel);
        return;
    }
    Fade& fade = *fades_[channel];
    // A planned expiry coming due during the fade would set `remaining` back to full length. A
    // fade already under way keeps its place for the same reason.
    fade.startIn.store(-1);
    if (fade.remaining.load() < 0) fade.remaining.store(fade.length);
    retiring_.push_back(channel);
}

void MixerDevice::Update() {
    // Halting comes before the sweep below, so a retired channel that has just gone silent is
    // freed in the same call. An expired channel that was not retired stays with its owner.
    for (int c = 0; c < channelCount_; ++c)
        if (fades_[c]->Silent() && Mix_Playing(c) != 0) Mix_HaltChannel(c);
    std::erase_if(retiring_, [this](int channel) {
        if (Mix_Playing(channel) != 0) return false;
        freeChannels_.push_back(channel);
        return true;
    });
}

// A chunk is reused only for the same clip object and exactly the same pitch. The cache's
// shared_ptr keeps the clip alive, so its address cannot come to mean another clip.
Mix_Chunk* MixerDevice::ChunkFor(const std::shared_ptr<AudioClip>& clip, float pitch) {
    for (const auto& cached : chunks_)
        if (cached->clip == clip && cached->pitch == pitch) return cached->chunk;

    // Resample to the device rate at the wanted speed: pitch 2 plays twice as fast and an octave
    // up.
    const std::vector<float>& in = clip->samples();
    // Source samples per output frame: a 22050 Hz clip on a 44100 Hz device steps 0.5 at pitch 1,
    // so 1000 samples become 2000 frames.
    const double step = static_cast<double>(clip->frequency()) * pitch / frequency_;
    const size_t frames = static_cast<size_t>(std::ceil(static_cast<double>(in.size()) / step));
    auto cached = std::make_unique<CachedChunk>();
    cached->clip = clip;
    cached->pitch = pitch;
    cached->pcm.resize(frames * static_cast<size_t>(outputChannels_));
    for (size_t f = 0; f < frames; ++f) {
        const double at = static_cast<double>(f) * step;
        const size_t i = std::min(static_cast<size_t>(at), in.size() - 1);
        // Past the last sample the interpolation runs towards 0, so the clip ends in silence.
        const double next = i + 1 < in.size() ? in[i + 1] : 0.0;
        const double value = in[i] + (next - in[i]) * (at - static_cast<double>(i));
        const auto pcm =
            static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
        std::fill_n(cached->pcm.begin() + static_cast<std::ptrdiff_t>(f * outputChannels_),
                    outputChannels_, pcm);
    }
    // The chunk points into `pcm` without copying it, so that vector must not be resized or freed
    // while the chunk exists.
    cached->chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(cached->pcm.data()),
                          static_cast<Uint32>(cached->pcm.size() * sizeof(std::int16_t)));
    if (!cached->chunk) return nullptr;
    chunks_.push_back(std::move(cached));
    return chunks_.back()->chunk;
}

bool MixerDevice::Start(int channel, const std::shared_ptr<AudioClip>& clip, float pitch, bool loop,
                        float volume) {
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return false;
    SetVolume(channel, volume);
    Fade& fade = *fades_[channel];
    // Cleared before playing: a `remaining` of 0 left by the last sound would silence this one and
    // make Update halt it.
    fade.startIn.store(-1);
    fade.remaining.store(-1);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) return false;
    // A channel loses its effects whenever it ends, so the fade is attached at every start.
    Mix_UnregisterEffect(channel, &MixerDevice::FadeEffect);
    Mix_RegisterEffect(channel, &MixerDevice::FadeEffect, nullptr, &fade);
    return true;
}

void MixerDevice::Halt(int channel) {
    Mix_HaltChannel(channel);
}

void MixerDevice::Pause(int channel) {
    Mix_Pause(channel);
}

void MixerDevice::Resume(int channel) {
    Mix_Resume(channel);
}

// Volume 1 becomes 0.35 * 128 = 44.8, rounded to 45 on the mixer's scale.
void MixerDevice::SetVolume(int channel, float volume) {
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) *
                                            MasterLimiter::kChannelGain * MIX_MAX_VOLUME)));
}

// The fade is timed to end at `seconds`: 1 s at 48000 Hz waits 46800 frames, then fades over 1200.
// A time no longer than the fade starts it at once, and a fade already begun is left alone.
void MixerDevice::ExpireAfter(int channel, float seconds) {
    Fade& fade = *fades_[channel];
    if (fade.remaining.load() >= 0) return;
    const long frames = std::lround(seconds * frequency_) - fade.length;
    if (frames <= 0)
        fade.remaining.store(fade.length);
    else
        fade.startIn.store(frames);
}

// Clears a fade under way too, which returns the sound to full level; a channel already halted
// does not restart.
void MixerDevice::CancelExpiry(int channel) {
    Fade& fade = *fades_[channel];
    fade.startIn.store(-1);
    fade.remaining.store(-1);
}

// A negative channel must be turned away first, because Mix_Playing(-1) counts all playing
// channels and `fades_` has no such entry.
bool MixerDevice::IsPlaying(int channel) const {
    return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0 &&
           !fades_[channel]->Silent();
}

}  // namespace hoopfall::platform
