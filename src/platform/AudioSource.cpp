/*
 * Holds the settings of one sound source and passes playback to the audio system. Play looks up
 * the live system, while the other playback calls go through system_ and do nothing, or report
 * silence, while it is null.
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <utility>

#include "platform/AudioSystem.h"

namespace hoopfall::platform {

AudioSource::~AudioSource() {
    if (system_) system_->Forget(*this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again must not cut off a sound that is playing.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // The value is stored first, since ApplyVolume is given only the source.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (system_) system_->ApplyVolume(*this);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (system_) system_->ApplyLoop(*this);
}

bool AudioSource::isPlaying() const {
    return system_ && system_->IsSounding(*this);
}

float AudioSource::time() const {
    return system_ ? system_->PlaybackTime(*this) : 0.0f;
}

void AudioSource::Play() {
    if (AudioSystem* system = AudioSystem::Instance()) system->Play(*this);
}

void AudioSource::Stop() {
    if (system_) system_->Stop(*this);
}

void AudioSource::Pause() {
    if (system_) system_->Pause(*this);
}

void AudioSource::UnPause() {
    if (system_) system_->UnPause(*this);
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace hoopfall::platform
