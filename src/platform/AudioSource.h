#pragma once

#include <memory>

#include "platform/Component.h"

namespace hoopfall::platform {

class AudioClip;
class AudioSystem;

/// Plays one clip at a time: the usual per-source state (clip, volume, pitch, loop) and transport.
///
/// A source plays on the live AudioSystem and keeps to real time: the time scale does not slow it,
/// so sounds carry on while the game is paused by a time scale of 0. Music is just another source.
class AudioSource : public Component {
  public:
    /// The pitch range a source accepts.
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 20.0f;

    AudioSource() = default;
    /// A destroyed source falls silent and gives its channel back.
    ~AudioSource() override;

    /// The clip to play; may be null.
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Changes the clip; a source that was playing another clip stops.
    void SetClip(std::shared_ptr<AudioClip> clip);
    /// Loudness 0..1.
    float volume() const { return volume_; }
    /// Loudness 0..1; applies at once, also to a playing sound.
    void SetVolume(float volume);
    /// Speed and pitch factor, 1 = as made.
    float pitch() const { return pitch_; }
    /// Takes effect at the next Play; clamped to [kMinPitch, kMaxPitch].
    void SetPitch(float pitch);
    /// Whether the clip repeats.
    bool loop() const { return loop_; }
    /// Repeat the clip until stopped. Turned off while playing, the current pass finishes and then
    /// the source stops.
    void SetLoop(bool loop);

    /// Sounding now: started, not stopped, not paused and not yet at its end.
    bool isPlaying() const;
    /// Seconds into the clip (at the clip's own speed) while playing or paused; 0 when stopped.
    float time() const;

    /// Plays the clip from its start, restarting it if it plays already. Does nothing without a
    /// clip or without a live AudioSystem.
    void Play();
    void Stop();
    /// Holds the sound where it is; UnPause goes on from there. Play or Stop end the pause too.
    void Pause();
    void UnPause();

    /// A disabled source falls silent.
    void OnDisable() override;

  private:
    friend class AudioSystem;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;

    // Playback state, kept by the system the source is registered with.
    AudioSystem* system_ = nullptr;
    int systemIndex_ = -1;
    int channel_ = -1;
    bool playing_ = false;
    bool paused_ = false;
    bool channelLoops_ = false;
    float rate_ = 1.0f;
    double position_ = 0.0;
    int heldFrame_ = -1;
};

}  // namespace hoopfall::platform
