#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace hoopfall::platform {

class AudioClip;

/// The sound device behind the mixer backend of AudioSystem: opens it, turns clips into mixer
/// chunks once (one per clip and pitch, kept until the device closes) and hands out channels.
class MixerDevice {
  public:
    /// Opens the default sound device; nullptr, with the reason in `error`, when it cannot.
    static std::unique_ptr<MixerDevice> Open(std::string& error);
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    /// A channel for one source to keep; more are allocated when all are taken.
    int AcquireChannel();
    /// Gives a channel back (halted) for another source.
    void ReleaseChannel(int channel);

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
    /// Halts the channel after `seconds` of playing (paused time does not count).
    void ExpireAfter(int channel, float seconds);
    /// Undoes ExpireAfter: the channel plays on.
    void CancelExpiry(int channel);
    /// Playing and not paused.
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

    MixerDevice(int frequency, int outputChannels);
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip, float pitch);
    void GrowChannels();

    int frequency_;
    int outputChannels_;
    int channelCount_ = 0;
    std::vector<int> freeChannels_;
    std::vector<std::unique_ptr<CachedChunk>> chunks_;
};

}  // namespace hoopfall::platform
