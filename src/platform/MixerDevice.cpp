#include "platform/MixerDevice.h"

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
    return device;
}

MixerDevice::MixerDevice(int frequency, int outputChannels)
    : frequency_(frequency), outputChannels_(outputChannels) {}

MixerDevice::~MixerDevice() {
    Mix_HaltChannel(-1);
    for (auto& cached : chunks_) Mix_FreeChunk(cached->chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerDevice::GrowChannels() {
    const int before = channelCount_;
    channelCount_ = Mix_AllocateChannels(before == 0 ? kFirstChannels : before * 2);
    freeChannels_.reserve(static_cast<size_t>(channelCount_));
    // Handed out from the back: lowest numbers first.
    for (int c = channelCount_ - 1; c >= before; --c) freeChannels_.push_back(c);
}

int MixerDevice::AcquireChannel() {
    if (freeChannels_.empty()) GrowChannels();
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return channel;
}

void MixerDevice::ReleaseChannel(int channel) {
    Mix_HaltChannel(channel);
    freeChannels_.push_back(channel);
}

Mix_Chunk* MixerDevice::ChunkFor(const std::shared_ptr<AudioClip>& clip, float pitch) {
    for (const auto& cached : chunks_)
        if (cached->clip == clip && cached->pitch == pitch) return cached->chunk;

    // Resample to the device rate at the wanted speed: pitch 2 plays twice as fast and an octave
    // up.
    const std::vector<float>& in = clip->samples();
    const double step = static_cast<double>(clip->frequency()) * pitch / frequency_;
    const size_t frames = static_cast<size_t>(std::ceil(static_cast<double>(in.size()) / step));
    auto cached = std::make_unique<CachedChunk>();
    cached->clip = clip;
    cached->pitch = pitch;
    cached->pcm.resize(frames * static_cast<size_t>(outputChannels_));
    for (size_t f = 0; f < frames; ++f) {
        const double at = static_cast<double>(f) * step;
        const size_t i = std::min(static_cast<size_t>(at), in.size() - 1);
        const double next = i + 1 < in.size() ? in[i + 1] : 0.0;
        const double value = in[i] + (next - in[i]) * (at - static_cast<double>(i));
        const auto pcm =
            static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
        std::fill_n(cached->pcm.begin() + static_cast<std::ptrdiff_t>(f * outputChannels_),
                    outputChannels_, pcm);
    }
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
    Mix_ExpireChannel(channel, -1);
    return Mix_PlayChannel(channel, chunk, loop ? -1 : 0) == channel;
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

void MixerDevice::SetVolume(int channel, float volume) {
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerDevice::ExpireAfter(int channel, float seconds) {
    Mix_ExpireChannel(channel, std::max(1, static_cast<int>(std::lround(seconds * 1000.0f))));
}

void MixerDevice::CancelExpiry(int channel) {
    Mix_ExpireChannel(channel, -1);
}

bool MixerDevice::IsPlaying(int channel) const {
    return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

}  // namespace hoopfall::platform
