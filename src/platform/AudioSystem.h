#pragma once

#include <memory>
#include <vector>

#include "platform/EngineSystem.h"

namespace hoopfall::platform {

class AudioSource;
class MixerDevice;

/// Plays the AudioSources of the scene, on the sound device or headless.
///
/// Both backends keep the same rules: a source plays for length / pitch seconds of real time (a
/// looping one until stopped or until its loop is turned off), paused sources hold still, and the
/// frame in which a source starts does not count towards its time. On the device a stopped or
/// restarted sound fades out over MixerDevice::kFadeSeconds instead of being cut mid-wave.
class AudioSystem : public EngineSystem {
  public:
    /// Where the sound goes.
    enum class Backend {
        /// SDL_mixer on the default sound device, one mixer channel per source.
        Mixer,
        /// No device: sources only keep time (tests, benchmarks, headless runs).
        Headless,
    };

    /// Opens the backend; a device that cannot be opened gives the headless backend and one log
    /// line.
    explicit AudioSystem(Backend backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The live audio system, or nullptr.
    static AudioSystem* Instance() { return instance_; }

    /// The backend in use (headless after a failed device).
    Backend backend() const { return mixer_ ? Backend::Mixer : Backend::Headless; }
    /// Mixer chunks made so far (one per clip and pitch); 0 headless.
    int cachedChunkCount() const;
    /// Mixer channels allocated; 0 headless.
    int channelCount() const;

    /// Advances the clocks of the playing sources by the real time of the frame.
    void Tick() override;
    std::uint8_t hooks() const override { return HooksOf<AudioSystem>(); }
    /// Silences the device's output while the game runs ahead unheard (a replay skipping to its
    /// run); nothing to do headless.
    void SetMuted(bool muted);

  private:
    friend class AudioSource;

    void Play(AudioSource& source);
    void Stop(AudioSource& source);
    void Pause(AudioSource& source);
    void UnPause(AudioSource& source);
    void ApplyVolume(AudioSource& source);
    void ApplyLoop(AudioSource& source);
    bool IsSounding(const AudioSource& source) const;
    float PlaybackTime(const AudioSource& source) const;
    void Forget(AudioSource& source);

    void Register(AudioSource& source);
    bool StartChannel(AudioSource& source, bool loop);
    static void ResetPlayback(AudioSource& source);
    void TickHeadless(AudioSource& source, double length);
    void TickMixer(AudioSource& source, double length);

    static inline AudioSystem* instance_ = nullptr;
    std::unique_ptr<MixerDevice> mixer_;
    std::vector<AudioSource*> sources_;
};

}  // namespace hoopfall::platform
