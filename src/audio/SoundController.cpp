/*
 * Plays sound effects on nine channels and music on a source of its own. An effect request goes
 * through SearchFrom, which picks a channel, to PlayOn, which sets it up and starts it. Update
 * works out the music volume anew from the sound setting, `musicLevel_` and `duck_`, the factor
 * that dips while a listed jingle plays. One controller at a time is held in `instance_`.
 */
#include "audio/SoundController.h"

#include <algorithm>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "stage/GlobalManager.h"

namespace hoopfall {

using platform::AudioSource;

// The first controller stays. A later one destroys its whole game object and returns before it can
// take over `instance_`.
void SoundController::Awake() {
    if (instance_ && instance_ != this) {
        gameObject().scene().Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void SoundController::OnDestroy() {
    // The check keeps a duplicate's destruction from clearing the pointer to the controller that
    // stayed.
    if (instance_ == this) instance_ = nullptr;
}

namespace {
// The duck closes in a tenth of a second and opens again over half a second.
constexpr float kDuckDownPerSecond = 10.0f;
constexpr float kDuckUpPerSecond = 2.0f;
}  // namespace

// Compares what the channels are playing with `duckUnder`, so it does not matter which call
// started the jingle. An empty list means the music never dips.
bool SoundController::JinglePlaying() const {
    for (const AudioSource* channel : Channels()) {
        if (channel && channel->isPlaying() &&
            std::find(duckUnder.begin(), duckUnder.end(), channel->clip()) != duckUnder.end())
            return true;
    }
    return false;
}

// Sets the music volume afresh, so a volume written straight to the source lasts only until the
// next call. Lasting changes belong in `musicLevel_`.
void SoundController::Update() {
    if (!musicSource) return;
    // Unscaled time keeps the fade running at its own pace when game time is slowed or stopped.
    const float dt = platform::Time::unscaledDeltaTime();
    const float target = JinglePlaying() ? duckLevel : 1.0f;
    // Moves towards the target without passing it. With a `duckLevel` of 0.3 and steps of 0.02 s,
    // the duck goes 0.8, 0.6, 0.4, 0.3 on the way down, and rises by 0.04 a step afterwards.
    duck_ = duck_ > target ? std::max(target, duck_ - kDuckDownPerSecond * dt)
                           : std::min(target, duck_ + kDuckUpPerSecond * dt);
    // Music follows the sound setting at once, also when it changes while the music plays.
    musicSource->SetVolume(GlobalManager::IsSoundOn ? musicLevel_ * duck_ : 0.0f);
}

// Indexes count from 0 and the names from 1, so index 0 is `efxSource1`. Entries may be null, and
// callers check for that.
std::array<AudioSource*, 9> SoundController::Channels() const {
    return {efxSource1, efxSource2, efxSource3, efxSource4, efxSource5,
            efxSource6, efxSource7, efxSource8, efxSource9};
}

// `index` must be 0 to 8; the array access does not check it.
AudioSource* SoundController::Channel(int index) const {
    return Channels()[static_cast<size_t>(index)];
}

// Returns nullptr when sound is off or there is no clip, so callers must check the result before
// using the channel.
AudioSource* SoundController::PlaySingle(const ClipRef& clip, float pitch, bool loop,
                                         float volume) {
    if (!GlobalManager::IsSoundOn || !clip) return nullptr;
    return SearchFrom(0, clip, pitch, loop, volume);
}

// Takes the first idle channel from `index` up to index 7 and skips unset ones. A higher start
// leaves the lower channels free for other sounds.
AudioSource* SoundController::SearchFrom(int index, const ClipRef& clip, float pitch, bool loop,
                                         float volume) {
    for (int i = index; i < 8; ++i) {
        AudioSource* channel = Channel(i);
        if (channel && !channel->isPlaying()) return PlayOn(channel, clip, pitch, loop, volume);
    }
    // Channel 9 is the overflow: it takes the request whatever it is playing.
    return PlayOn(Channel(8), clip, pitch, loop, volume);
}

// The number in the name is the start index: PlaySingle1 begins at `efxSource2`. The clip must be
// set, because PlayOn reads its name.
AudioSource* SoundController::PlaySingle1(const ClipRef& c, float p, bool l, float v) {
    return SearchFrom(1, c, p, l, v);
}
AudioSource* SoundController::PlaySingle2(const ClipRef& c, float p, bool l, float v) {
    return SearchFrom(2, c, p, l, v);
}
AudioSource* SoundController::PlaySingle3(const ClipRef& c, float p, bool l, float v) {
    return SearchFrom(3, c, p, l, v);
}
AudioSource* SoundController::PlaySingle4(const ClipRef& c, float p, bool l, float v) {
    return SearchFrom(4, c, p, l, v);
}
AudioSource* SoundController::PlaySingle5(const ClipRef& c, float p, bool l, float v) {
    return SearchFrom(5, c, p, l, v);
}
AudioSource* SoundController::PlaySingle6(const ClipRef& c, float p, bool l, float v) {
    return SearchFrom(6, c, p, l, v);
}
AudioSource* SoundController::PlaySingle7(const ClipRef& c, float p, bool l, float v) {
    return SearchFrom(7, c, p, l, v);
}
// Index 8 skips the search loop, so this goes straight to the overflow channel and cuts off what
// is playing there.
AudioSource* SoundController::PlaySingle8(const ClipRef& c, float p, bool l, float v) {
    return SearchFrom(8, c, p, l, v);
}

// Every setting is written anew, since the channel still holds those of its last sound, such as a
// loop flag. Only sounds that were started are counted.
AudioSource* SoundController::PlayOn(AudioSource* channel, const ClipRef& clip, float pitch,
                                     bool loop, float volume) {
    if (!channel) return nullptr;
    channel->Stop();
    channel->SetClip(clip);
    channel->SetVolume(volume);
    channel->SetPitch(pitch);
    channel->SetLoop(loop);
    channel->Play();
    ++playCounts_[clip->name()];
    return channel;
}

void SoundController::StopLoopSound(const ClipRef& clip) {
    if (!efxSource1) return;
    for (int i = 0; i < 9; ++i) {
        AudioSource* channel = Channel(i);
        if (channel && channel->clip() == clip) {
            // Clearing the flag instead of stopping lets the current pass play to its end.
            channel->SetLoop(false);
            return;
        }
    }
}

// Starts the clip even if it is already playing; KeepMusic is the call that leaves running music
// alone.
void SoundController::PlayMusic(const ClipRef& clip, bool loop) {
    if (!musicSource) return;
    // Music follows the sound setting, as the player would expect of a mute switch.
    if (!GlobalManager::IsSoundOn) musicSource->SetVolume(0.0f);
    musicSource->SetClip(clip);
    musicSource->SetLoop(loop);
    musicSource->Play();
}

void SoundController::KeepMusic(const ClipRef& clip) {
    if (!musicSource || !clip) return;
    if (musicSource->clip() == clip && musicSource->isPlaying()) return;
    PlayMusic(clip, true);
}

void SoundController::StopMusic() {
    if (!musicSource) return;
    // Remembered for ReplayMusic, which does nothing while this is null.
    StoppedMusic = musicSource->clip();
    musicSource->Stop();
}

// The loop flag is left as the last PlayMusic set it.
void SoundController::ReplayMusic() {
    if (!musicSource || !StoppedMusic) return;
    musicSource->SetClip(StoppedMusic);
    musicSource->Play();
}

// The music goes on running silently, and the zero level keeps Update from raising the volume
// again. Effects are not touched.
void SoundController::Mute() {
    musicLevel_ = 0.0f;
    if (musicSource) musicSource->SetVolume(0.0f);
}

void SoundController::ContinueMusic() {
    musicLevel_ = 1.0f;
    // Uses `duck_` rather than full volume, so music coming back during a jingle stays lowered.
    if (musicSource) musicSource->SetVolume(GlobalManager::IsSoundOn ? duck_ : 0.0f);
}

// Covers the nine effect channels, overflow included, but not the music; the same holds for
// pausing and unpausing below.
void SoundController::StopAllSounds() {
    for (int i = 0; i < 9; ++i)
        if (AudioSource* c = Channel(i)) c->Stop();
}

void SoundController::PauseSounds() {
    for (int i = 0; i < 9; ++i)
        if (AudioSource* c = Channel(i)) c->Pause();
}

void SoundController::UnpauseSounds() {
    for (int i = 0; i < 9; ++i)
        if (AudioSource* c = Channel(i)) c->UnPause();
}

}  // namespace hoopfall
