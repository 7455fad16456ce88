/*
 * Keeps the playback clock of each registered source and, when a mixer device is open, drives a
 * channel for it. Play registers a source and starts it, and from then on Tick moves position_,
 * measured in clip seconds, and hands over to TickMixer or TickHeadless to loop or end the sound.
 * Without mixer_ the clock alone decides when a sound ends; with it the channel does. A channel_
 * of -1 means the source holds no channel, and systemIndex_ mirrors its slot in sources_.
 */
#include "platform/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/MixerDevice.h"
#include "platform/Time.h"

namespace hoopfall::platform {

namespace {
// Frame times are floats: a clip that should end on a frame must not run one frame over.
constexpr double kEndEpsilon = 1e-6;
constexpr size_t kExpectedSources = 64;
}  // namespace

AudioSystem::AudioSystem(Backend backend) {
    instance_ = this;
    sources_.reserve(kExpectedSources);
    if (backend == Backend::Mixer) {
        std::string error;
        mixer_ = MixerDevice::Open(error);
        if (!mixer_) Log::Warning("audio: no sound device (" + error + "), playing silently");
    }
}

// Sources can outlive the system, so each is detached here; otherwise its system_ would dangle.
// Channels are halted while the mixer still exists, and instance_ is cleared only if no later
// system has replaced it.
AudioSystem::~AudioSystem() {
    for (AudioSource* source : sources_) {
        if (mixer_ && source->channel_ >= 0) mixer_->Halt(source->channel_);
        ResetPlayback(*source);
        source->system_ = nullptr;
        source->systemIndex_ = -1;
        source->channel_ = -1;
    }
    sources_.clear();
    mixer_.reset();
    if (instance_ == this) instance_ = nullptr;
}

int AudioSystem::cachedChunkCount() const {
    return mixer_ ? mixer_->chunkCount() : 0;
}

int AudioSystem::channelCount() const {
    return mixer_ ? mixer_->channelCount() : 0;
}

// Does nothing for a source already here, so replaying never adds it twice. One from another
// system is forgotten there first, which also drops a channel number that belongs to the other
// mixer.
void AudioSystem::Register(AudioSource& source) {
    if (source.system_ == this) return;
    if (source.system_) source.system_->Forget(source);
    source.system_ = this;
    source.systemIndex_ = static_cast<int>(sources_.size());
    sources_.push_back(&source);
}

void AudioSystem::Forget(AudioSource& source) {
    if (source.system_ != this) return;
    if (mixer_ && source.channel_ >= 0) mixer_->RetireChannel(source.channel_);
    const int index = source.systemIndex_;
    // Removes in constant time by moving the last source into the gap: with four sources, removing
    // index 1 puts source 3 there. If the source is itself the last, it is written over itself, so
    // its own index must be reset only afterwards.
    sources_[index] = sources_.back();
    sources_[index]->systemIndex_ = index;
    sources_.pop_back();
    ResetPlayback(source);
    source.system_ = nullptr;
    source.systemIndex_ = -1;
    source.channel_ = -1;
}

void AudioSystem::ResetPlayback(AudioSource& source) {
    source.playing_ = false;
    source.paused_ = false;
    source.channelLoops_ = false;
    source.position_ = 0.0;
}

// Needs an open mixer. A channel the source still holds is reused, and channelLoops_ records how
// it was started, which may later differ from loop_.
bool AudioSystem::StartChannel(AudioSource& source, bool loop) {
    if (source.channel_ < 0) source.channel_ = mixer_->AcquireChannel();
    source.channelLoops_ = loop;
    return mixer_->Start(source.channel_, source.clip_, source.rate_, loop, source.volume_);
}

void AudioSystem::Play(AudioSource& source) {
    if (!source.clip_ || source.clip_->samples().empty()) return;
    Register(source);
    // A restart lets the sound that plays fade out on its channel and starts on a fresh one.
    if (mixer_ && source.channel_ >= 0 && mixer_->IsPlaying(source.channel_)) {
        mixer_->RetireChannel(source.channel_);
        source.channel_ = -1;
    }
    source.playing_ = true;
    source.paused_ = false;
    // Set before StartChannel, which passes rate_ to the mixer, so that clock and device run at
    // the same speed.
    source.rate_ = source.pitch_;
    source.position_ = 0.0;
    source.heldFrame_ = Time::frameCount();
    if (mixer_ && !StartChannel(source, source.loop_)) ResetPlayback(source);
}

void AudioSystem::Stop(AudioSource& source) {
    // The sound fades out on its channel while the source moves on to a fresh one.
    if (mixer_ && source.channel_ >= 0) {
        mixer_->RetireChannel(source.channel_);
        source.channel_ = -1;
    }
    ResetPlayback(source);
}

void AudioSystem::Pause(AudioSource& source) {
    if (!source.playing_ || source.paused_) return;
    source.paused_ = true;
    if (mixer_) mixer_->Pause(source.channel_);
}

void AudioSystem::UnPause(AudioSource& source) {
    if (!source.playing_ || !source.paused_) return;
    source.paused_ = false;
    // Tick skips this frame, so its delta, part of which passed while paused, is not added to the
    // position.
    source.heldFrame_ = Time::frameCount();
    if (mixer_) mixer_->Resume(source.channel_);
}

void AudioSystem::ApplyVolume(AudioSource& source) {
    if (mixer_ && source.channel_ >= 0) mixer_->SetVolume(source.channel_, source.volume_);
}

void AudioSystem::ApplyLoop(AudioSource& source) {
    // A channel started looping repeats by itself: end it with the current pass, or let it go on.
    // A channel started once is restarted by Tick when it ends while the loop is on.
    if (!mixer_ || !source.playing_ || !source.channelLoops_) return;
    if (source.loop_) {
        mixer_->CancelExpiry(source.channel_);
    } else {
        // The rest is in clip seconds and is divided by the rate to get real time: a 2 s clip at
        // 0.5 s with rate 1.5 expires after 1 s.
        const double rest = source.clip_->length() - source.position_;
        mixer_->ExpireAfter(source.channel_,
                            static_cast<float>(std::max(0.0, rest) / source.rate_));
    }
}

bool AudioSystem::IsSounding(const AudioSource& source) const {
    if (!source.playing_ || source.paused_) return false;
    return !mixer_ || mixer_->IsPlaying(source.channel_);
}

// A paused source still reports its position although IsSounding is false for it; one whose
// channel has ended reports 0 even before Tick resets it.
float AudioSystem::PlaybackTime(const AudioSource& source) const {
    if (!source.playing_ || (!source.paused_ && !IsSounding(source))) return 0.0f;
    return static_cast<float>(
        std::min(source.position_, static_cast<double>(source.clip_->length())));
}

void AudioSystem::SetMuted(bool muted) {
    if (mixer_) mixer_->SetMuted(muted);
}

void AudioSystem::Tick() {
    const double dt = Time::unscaledDeltaTime();
    const int frame = Time::frameCount();
    if (mixer_) mixer_->Update();
    for (AudioSource* source : sources_) {
        if (!source->playing_ || source->paused_ || source->heldFrame_ == frame) continue;
        // Real time becomes clip time: 0.016 s at rate 2 moves the position by 0.032 s.
        source->position_ += dt * source->rate_;
        const double length = source->clip_->length();
        if (mixer_)
            TickMixer(*source, length);
        else
            TickHeadless(*source, length);
    }
}

void AudioSystem::TickHeadless(AudioSource& source, double length) {
    if (source.position_ + kEndEpsilon < length) return;
    // The remainder carries the overshoot into the next pass: 2.3 s in a 2 s clip goes on at about
    // 0.3 s. The epsilon is added here too, or a position just short of the end would not wrap.
    // Play turns away empty clips, which would give a length of 0.
    if (source.loop_)
        source.position_ = std::fmod(source.position_ + kEndEpsilon, length);
    else
        ResetPlayback(source);
}

void AudioSystem::TickMixer(AudioSource& source, double length) {
    // The channel decides when the sound has ended; the clock only tells how far it has got.
    if (!mixer_->IsPlaying(source.channel_)) {
        // Reached when a sound started once has ended and its loop was turned on meanwhile. A
        // looping channel that ended has expired or stopped, so it is not restarted.
        if (source.loop_ && !source.channelLoops_ && StartChannel(source, true))
            source.position_ = 0.0;
        else
            ResetPlayback(source);
        return;
    }
    // The clock has reached the end while the channel still sounds: it wraps if the channel
    // repeats, otherwise it waits at length until the channel ends.
    if (source.position_ + kEndEpsilon < length) return;
    if (source.loop_ && source.channelLoops_)
        source.position_ = std::fmod(source.position_ + kEndEpsilon, length);
    else
        source.position_ = length;
}

}  // namespace hoopfall::platform
