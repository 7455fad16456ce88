#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace hoopfall::platform {
class AudioClip;
class AudioSource;
}  // namespace hoopfall::platform

namespace hoopfall {

using ClipRef = std::shared_ptr<platform::AudioClip>;

/// The one owner of sound playback: nine effect channels searched in order, channel 9 the
/// overflow, and one music channel. The sound setting silences effects here and only here, and
/// the music with them; the music ducks while a jingle plays.
class SoundController : public platform::Component {
  public:
    static SoundController* Instance() { return instance_; }

    /// The effect channels, in the order a free one is searched; set before the object wakes.
    platform::AudioSource* efxSource1 = nullptr;
    platform::AudioSource* efxSource2 = nullptr;
    platform::AudioSource* efxSource3 = nullptr;
    platform::AudioSource* efxSource4 = nullptr;
    platform::AudioSource* efxSource5 = nullptr;
    platform::AudioSource* efxSource6 = nullptr;
    platform::AudioSource* efxSource7 = nullptr;
    platform::AudioSource* efxSource8 = nullptr;
    platform::AudioSource* efxSource9 = nullptr;
    platform::AudioSource* musicSource = nullptr;
    /// The clip on the music channel when StopMusic last ran.
    ClipRef StoppedMusic;
    /// The loops of the home screen and of play; set in the scene.
    ClipRef homeMusic;
    ClipRef playMusic;
    /// The jingles the music ducks under; set in the scene.
    std::vector<ClipRef> duckUnder;
    /// The music's level while a jingle plays, as a fraction of its own.
    float duckLevel = 0.25f;

    /// Plays `clip` on the first free channel (channel 9 when all are busy) and returns it, or
    /// nullptr when sound is off or there is no clip.
    platform::AudioSource* PlaySingle(const ClipRef& clip, float pitch = 1.0f, bool loop = false,
                                      float volume = 1.0f);
    /// The steps of PlaySingle's search: PlaySingleN starts at channel N + 1.
    platform::AudioSource* PlaySingle1(const ClipRef& clip, float pitch, bool loop, float volume);
    platform::AudioSource* PlaySingle2(const ClipRef& clip, float pitch, bool loop, float volume);
    platform::AudioSource* PlaySingle3(const ClipRef& clip, float pitch, bool loop, float volume);
    platform::AudioSource* PlaySingle4(const ClipRef& clip, float pitch, bool loop, float volume);
    platform::AudioSource* PlaySingle5(const ClipRef& clip, float pitch, bool loop, float volume);
    platform::AudioSource* PlaySingle6(const ClipRef& clip, float pitch, bool loop, float volume);
    platform::AudioSource* PlaySingle7(const ClipRef& clip, float pitch, bool loop, float volume);
    platform::AudioSource* PlaySingle8(const ClipRef& clip, float pitch, bool loop, float volume);
    /// Turns looping off on the first channel holding `clip`.
    void StopLoopSound(const ClipRef& clip);

    void PlayMusic(const ClipRef& clip, bool loop);
    /// Loops `clip` on the music channel unless it plays there already (screens come and go
    /// without restarting their music).
    void KeepMusic(const ClipRef& clip);
    void StopMusic();
    void ReplayMusic();
    void Mute();
    void ContinueMusic();
    void StopAllSounds();
    void PauseSounds();
    void UnpauseSounds();

    /// How often each clip name was started through PlaySingle (for the state snapshot).
    const std::map<std::string, int>& playCounts() const { return playCounts_; }

    void Awake() override;
    void OnDestroy() override;
    /// Sets the music's volume from its level, the sound setting and the ducking.
    void Update() override;

  private:
    /// The nine effect channels in order (some may be unset).
    std::array<platform::AudioSource*, 9> Channels() const;
    platform::AudioSource* Channel(int index) const;
    platform::AudioSource* SearchFrom(int index, const ClipRef& clip, float pitch, bool loop,
                                      float volume);
    platform::AudioSource* PlayOn(platform::AudioSource* channel, const ClipRef& clip, float pitch,
                                  bool loop, float volume);

    bool JinglePlaying() const;

    static inline SoundController* instance_ = nullptr;
    std::map<std::string, int> playCounts_;
    // Mute and ContinueMusic set the level; the duck follows the jingles smoothly.
    float musicLevel_ = 1.0f;
    float duck_ = 1.0f;
};

}  // namespace hoopfall
