/*
 * Drives a SoundController over nine effect channels and one music source, on a headless audio
 * system whose time moves only when a test runs a frame. The fixture wires the channels by hand,
 * and the tests then look at which channel PlaySingle returns and at the clip, loop flag or volume
 * left on it. Sounds started without a frame between them all overlap, so the order of calls alone
 * decides which channels are busy. The on/off setting is a static flag on GlobalManager, shared by
 * the tests in this program.
 */
#include <gtest/gtest.h>

#include "audio/SoundController.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/AudioSynth.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "stage/GlobalManager.h"

using namespace hoopfall;
using namespace hoopfall::platform;

namespace {

class SoundChannels : public ::testing::Test {
  protected:
    void SetUp() override {
        // The flag is static and some tests switch it off, so it is set again here and no test
        // depends on the one before it.
        GlobalManager::IsSoundOn = true;
        engine.AddSystem(audio);
        GameObject& object = engine.scene().CreateObject("SoundController");
        // The object stays inactive until its nine channel pointers are set, so the controller is
        // not active while they are still null.
        object.SetActive(false);
        sound = &object.AddComponent<SoundController>();
        // Addresses of the controller's fields, so that the loop below can fill each one with a
        // new source.
        AudioSource** channels[] = {&sound->efxSource1, &sound->efxSource2, &sound->efxSource3,
                                    &sound->efxSource4, &sound->efxSource5, &sound->efxSource6,
                                    &sound->efxSource7, &sound->efxSource8, &sound->efxSource9};
        for (AudioSource** c : channels) *c = &object.AddComponent<AudioSource>();
        object.SetActive(true);
    }
    std::shared_ptr<AudioClip> Clip(const char* name, float seconds = 1.0f) {
        return AudioSynth::Tone({.startHz = 440, .seconds = seconds}).ToClip(name);
    }
    // Counts from zero: Channel(8) is efxSource9, the channel the test names call nine.
    AudioSource* Channel(int i) const {
        AudioSource* all[] = {sound->efxSource1, sound->efxSource2, sound->efxSource3,
                              sound->efxSource4, sound->efxSource5, sound->efxSource6,
                              sound->efxSource7, sound->efxSource8, sound->efxSource9};
        return all[i];
    }

    Engine engine;
    AudioSystem audio{AudioSystem::Backend::Headless};
    SoundController* sound = nullptr;
};

}  // namespace

TEST_F(SoundChannels, TenOverlappingSoundsCutChannelNineOff) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int i = 0; i < 10; ++i) clips.push_back(Clip(("c" + std::to_string(i)).c_str()));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(sound->PlaySingle(clips[static_cast<size_t>(i)]), Channel(i));
    // c0 to c8 hold channels 0 to 8 and no frame has run, so nothing has ended. The tenth sound
    // takes the last channel over instead of being dropped, and its neighbour keeps its own clip.
    EXPECT_EQ(sound->PlaySingle(clips[9]), Channel(8));
    EXPECT_EQ(Channel(8)->clip(), clips[9]);
    EXPECT_TRUE(Channel(8)->isPlaying());
    EXPECT_EQ(Channel(7)->clip(), clips[7]);
    EXPECT_EQ(sound->playCounts().at("c9"), 1);
}

TEST_F(SoundChannels, AFreeFirstChannelIsTakenFirst) {
    auto longClip = Clip("long", 2.0f), shortClip = Clip("short", 0.1f);
    sound->PlaySingle(shortClip);
    for (int i = 1; i < 9; ++i) sound->PlaySingle(longClip);
    // Twelve frames make 0.2 s: past the end of the 0.1 s clip, far from the end of the 2 s ones.
    for (int f = 0; f < 12; ++f) engine.RunFrame(1.0f / 60.0f);  // the short one on channel 1 ends
    EXPECT_FALSE(Channel(0)->isPlaying());
    EXPECT_EQ(sound->PlaySingle(shortClip), Channel(0));
}

TEST_F(SoundChannels, SoundOffOrNoClipPlaysNothingAndChangesNoChannel) {
    GlobalManager::IsSoundOn = false;
    EXPECT_EQ(sound->PlaySingle(Clip("x")), nullptr);
    EXPECT_EQ(Channel(0)->clip(), nullptr);
    // Sound is back on, so the null result below can come only from the missing clip.
    GlobalManager::IsSoundOn = true;
    EXPECT_EQ(sound->PlaySingle(nullptr), nullptr);
}

TEST_F(SoundChannels, StopLoopSoundEndsOnlyTheFirstMatchingLoop) {
    // The long filler keeps channels 1, 2 and 4 busy, which pushes the two loops onto channels 3
    // and 5.
    auto filler = Clip("filler", 5.0f), loop = Clip("loop", 0.2f);
    sound->PlaySingle(filler);
    sound->PlaySingle(filler);
    sound->PlaySingle(loop, 1, true);  // channel 3
    sound->PlaySingle(filler);
    sound->PlaySingle(loop, 1, true);  // channel 5
    sound->StopLoopSound(loop);
    // Stopping clears the loop flag of the lowest matching channel; the same clip on channel 5
    // goes on looping.
    EXPECT_FALSE(Channel(2)->loop());
    EXPECT_TRUE(Channel(4)->loop());
}

TEST_F(SoundChannels, MusicStopAndReplay) {
    sound->musicSource = &sound->gameObject().AddComponent<AudioSource>();
    auto song = Clip("song", 3.0f);
    sound->ReplayMusic();
    EXPECT_FALSE(sound->musicSource->isPlaying());  // nothing stopped yet
    sound->PlayMusic(song, true);
    sound->StopMusic();
    EXPECT_FALSE(sound->musicSource->isPlaying());
    sound->ReplayMusic();
    EXPECT_TRUE(sound->musicSource->isPlaying());
    EXPECT_EQ(sound->musicSource->clip(), song);
}

TEST_F(SoundChannels, ASecondControllerRemovesItself) {
    GameObject& second = engine.scene().CreateObject("SoundController2");
    second.AddComponent<SoundController>();
    // The second controller is looked for only after a frame has run, which gives its removal time
    // to take effect.
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(engine.scene().FindObject("SoundController2"), nullptr);
    EXPECT_EQ(SoundController::Instance(), sound);
}

TEST_F(SoundChannels, MusicKeepsPlayingFollowsTheSoundSettingAndDucksUnderJingles) {
    sound->musicSource = &sound->gameObject().AddComponent<AudioSource>();
    auto home = Clip("musicHome", 4.0f);
    auto jingle = Clip("sfxHighScore", 1.0f);
    sound->duckUnder = {jingle};
    auto frames = [&](float seconds) {
        // The cast drops part frames: 0.05 s is 3 frames and 0.3 s is 18.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine.RunFrame(1.0f / 60.0f);
    };

    sound->KeepMusic(home);
    frames(1.0f);
    sound->KeepMusic(home);  // a screen shown again does not restart its music
    // A restart would have put the time back near zero.
    EXPECT_GT(sound->musicSource->time(), 0.9f);
    EXPECT_FLOAT_EQ(sound->musicSource->volume(), 1.0f);

    GlobalManager::IsSoundOn = false;
    frames(0.05f);
    EXPECT_FLOAT_EQ(sound->musicSource->volume(), 0.0f);
    GlobalManager::IsSoundOn = true;
    frames(0.05f);
    EXPECT_FLOAT_EQ(sound->musicSource->volume(), 1.0f);

    sound->PlaySingle(jingle);
    // After 0.3 s the volume has settled at duckLevel, while the 1 s jingle still has 0.7 s to
    // play.
    frames(0.3f);
    EXPECT_FLOAT_EQ(sound->musicSource->volume(), sound->duckLevel);
    frames(1.5f);  // the jingle is over and the music has come back
    EXPECT_FLOAT_EQ(sound->musicSource->volume(), 1.0f);

    sound->PlaySingle(Clip("sfxHop", 1.0f));  // other effects leave the music alone
    frames(0.3f);
    EXPECT_FLOAT_EQ(sound->musicSource->volume(), 1.0f);
    sound->Mute();
    frames(0.1f);
    EXPECT_FLOAT_EQ(sound->musicSource->volume(), 0.0f);
}
