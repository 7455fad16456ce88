#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/MasterLimiter.h"

struct Mix_Chunk;

namespace hoopfall::platform {

class AudioClip;

/// The sound device behind the mixer backend of AudioSystem: opens it, turns clips into mixer
/// chunks once (one per clip and pitch, kept until the device closes) and hands out channels.
///
/// Channels play at MasterLimiter::kChannelGain and the limiter runs on the summed output. Sounds
/// never stop mid-wave: stops, take-overs and expiries fade out over kFadeSeconds.
class MixerDevice {
  public:
    /// How long a stopped sound takes to fall silent.
    static constexpr float kFadeSeconds = 0.025f;

    /// Opens the default sound device; nullptr, with the reason in `error`, when it cannot.
    static std::unique_ptr<MixerDevice> Open(std::string& error);
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    /// A channel for one source to keep; more are allocated when all are taken.
    int AcquireChannel();
    /// Gives a channel back (halted) for another source.
    void ReleaseChannel(int channel);
    /// Gives a channel back after fading its sound out; its owner takes a new one to play again.
    void RetireChannel(int channel);
    /// Ends the channels whose fade is over and frees the retired ones; call once a frame.
    void Update();

    /// Starts `clip` at `pitch` and `volume` on `channel`, repeating forever when `loop`.
    bool Start(int channel, const std::shared_ptr<AudioClip>& clip, float pitch, bool loop,
               float volume);
    /// Stops the channel at once.
    void Halt(int channel);
    /// Holds the channel where it is.
    void Pause(int channel);
    /// Goes on after Pause.
    void Resume(int channel);
    /// Volume 0..1, applied at once.
    void SetVolume(int channel, float volume);
    /// Silences the whole output (sounds go on playing unheard), or lets it be heard again.
    void SetMuted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
    /// Ends the channel after `seconds` of playing (paused time does not count), fading out
    /// over the last kFadeSeconds.
    void ExpireAfter(int channel, float seconds);
    /// Undoes ExpireAfter: the channel plays on.
    void CancelExpiry(int channel);
    /// Playing, not paused and not faded out.
    bool IsPlaying(int channel) const;

    /// Chunks made so far, one per clip and pitch.
    int chunkCount() const { return static_cast<int>(chunks_.size()); }
    /// Mixer channels allocated.
    int channelCount() const { return channelCount_; }

  private:
    struct CachedChunk {
        std::shared_ptr<const AudioClip> clip;
        float pitch = 1.0f;
        std::vector<std::int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    // The fade of one channel, kept by the mixer's effect callback on the audio thread.
    struct Fade {
        /// Frames until the fade starts (-1: none planned).
        std::atomic<long> startIn{-1};
        /// Frames of the fade still to go (-1: not fading; 0: silent).
        std::atomic<long> remaining{-1};
        long length = 1;
        bool Silent() const { return remaining.load() == 0; }
    };

    MixerDevice(int frequency, int outputChannels);
    static void FadeEffect(int channel, void* stream, int bytes, void* fade);
    static void LimitOutput(void* device, std::uint8_t* stream, int bytes);
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip, float pitch);
    void GrowChannels();

    int frequency_;
    int outputChannels_;
    int channelCount_ = 0;
    std::vector<int> freeChannels_;
    std::vector<int> retiring_;
    std::vector<std::unique_ptr<Fade>> fades_;
    MasterLimiter limiter_;
    std::atomic<bool> muted_{false};
    std::vector<std::unique_ptr<CachedChunk>> chunks_;
};

}  // namespace hoopfall::platform
