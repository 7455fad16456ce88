/*
 * Checks AudioSource's transport rules on the Headless backend, where time moves only when a frame
 * is run, so ends and positions can be checked to the exact frame. The fixture adds one
 * AudioSystem to an engine; MakeSource builds sources in its scene and Run steps frames of 1/60 s.
 * A 0.5 s clip at pitch 1 therefore lasts 30 frames, and most counts below build on that. The last
 * two tests do without the fixture to cover a missing system and one that goes away and is
 * replaced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

using namespace hoopfall::platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<AudioClip> ClipOf(float seconds) {
    return AudioClip::Create(
        "clip", std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.1f));
}

class HeadlessAudio : public testing::Test {
  protected:
    // Both members are built by the time the body runs. The engine is declared first, so the audio
    // system is destroyed before it.
    HeadlessAudio() { engine.AddSystem(audio); }

    AudioSource& MakeSource(float seconds, bool loop = false) {
        AudioSource& source = engine.scene().CreateObject("source").AddComponent<AudioSource>();
        source.SetClip(ClipOf(seconds));
        source.SetLoop(loop);
        return source;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
    }

    Engine engine;
    AudioSystem audio{AudioSystem::Backend::Headless};
};

// Plays the source in its first Update, like the game's cues do.
struct PlayOnStart : Component {
    // Has to be set before the first frame, as Update uses it without a check.
    AudioSource* source = nullptr;
    bool played = false;
    void Update() override {
        if (!played) source->Play();
        played = true;
    }
};

}  // namespace

TEST_F(HeadlessAudio, PlaysForLengthOverPitchOfRealTime) {
    // Frames are 0.5 s / pitch * 60: 30 at pitch 1, 15 at pitch 2, 60 at pitch 0.5. The time scale
    // changes nothing, and even 0 lets the sound run on.
    struct Case {
        float timeScale, pitch;
        int frames;
    } cases[] = {
        {1.0f, 1.0f, 30}, {0.0f, 1.0f, 30}, {0.25f, 1.0f, 30}, {1.0f, 2.0f, 15}, {0.0f, 0.5f, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", pitch " << c.pitch);
        Time::SetTimeScale(c.timeScale);
        AudioSource& source = MakeSource(0.5f);
        source.SetPitch(c.pitch);
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        Run(c.frames / 3);
        // The whole-number division comes first and matches the frames just run: 60 / 3 = 20
        // frames at pitch 0.5 give 20 / 60 * 0.5 = 0.167 s.
        EXPECT_NEAR(source.time(), c.frames / 3 * kFrame * c.pitch, 1e-4);
        // Stops one frame short of the end, so the next single frame proves that the sound ends
        // neither early nor late.
        Run(c.frames - 1 - c.frames / 3);
        EXPECT_TRUE(source.isPlaying());
        Run(1);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(source.time(), 0.0f);
    }
}

// A source started in Update is still at 0 when that frame is over, so it needs 30 further frames
// to end. One started between frames, as in the test above, counts the next frame in full.
TEST_F(HeadlessAudio, FrameInWhichASourceStartsDoesNotCount) {
    AudioSource& source = MakeSource(0.5f);
    engine.scene().CreateObject("cue").AddComponent<PlayOnStart>().source = &source;
    Run(1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    Run(29);
    EXPECT_TRUE(source.isPlaying());
    Run(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(HeadlessAudio, LoopsUntilStopped) {
    AudioSource& source = MakeSource(0.5f, true);
    source.Play();
    Run(100);
    EXPECT_TRUE(source.isPlaying());
    // 100 frames are 1.667 s; three whole passes of 0.5 s are over, which leaves 0.167 s into the
    // fourth.
    EXPECT_NEAR(source.time(), 100 * kFrame - 3 * 0.5f, 1e-4);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    Run(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(HeadlessAudio, LoopTurnedOffFinishesTheCurrentPass) {
    AudioSource& source = MakeSource(0.5f, true);
    source.Play();
    Run(40);  // 10 frames into the second pass
    source.SetLoop(false);
    // 10 + 19 = 29 frames into the second pass, one before its end.
    Run(19);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 29 * kFrame, 1e-4);
    Run(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(HeadlessAudio, PauseHoldsTheSound) {
    AudioSource& source = MakeSource(0.5f);
    source.Play();
    Run(10);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // The paused frames add nothing: after UnPause the remaining 20 of the 30 frames are still to
    // come.
    Run(100);
    EXPECT_NEAR(source.time(), 10 * kFrame, 1e-5);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    Run(19);
    EXPECT_TRUE(source.isPlaying());
    Run(1);
    EXPECT_FALSE(source.isPlaying());

    source.Play();
    source.Pause();
    // Stop also clears the pause, so the UnPause after it has nothing to resume.
    source.Stop();
    source.UnPause();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(HeadlessAudio, PlayRestartsAndAClipChangeStops) {
    AudioSource& source = MakeSource(0.5f);
    source.Play();
    Run(20);
    source.Play();
    EXPECT_EQ(source.time(), 0.0f);
    // 20 + 29 frames would be past the end of the clip, so it can only be playing if the second
    // Play started from zero.
    Run(29);
    EXPECT_TRUE(source.isPlaying());

    source.SetClip(ClipOf(1.0f));
    EXPECT_FALSE(source.isPlaying());
    // With no clip, Play leaves the source silent.
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(HeadlessAudio, DisabledOrDestroyedSourcesFallSilent) {
    AudioSource& disabled = MakeSource(0.5f, true);
    disabled.Play();
    disabled.SetEnabled(false);
    EXPECT_FALSE(disabled.isPlaying());

    AudioSource& doomed = MakeSource(0.5f, true);
    AudioSource& survivor = MakeSource(0.5f, true);
    doomed.Play();
    survivor.Play();
    // The destroyed source was playing and had started first, so the system has to drop it without
    // disturbing the one after it. The reference doomed must not be used from here on.
    engine.scene().DestroyImmediate(doomed.gameObject());
    Run(10);
    EXPECT_TRUE(survivor.isPlaying());
    EXPECT_NEAR(survivor.time(), 10 * kFrame, 1e-5);
}

// With no AudioSystem alive, Play is ignored rather than remembered for later.
TEST(AudioSourceWithoutSystem, PlayDoesNothing) {
    Engine engine;
    AudioSource& source = engine.scene().CreateObject("source").AddComponent<AudioSource>();
    source.SetClip(ClipOf(0.5f));
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

TEST(AudioSourceWithoutSystem, SystemGoingAwayStopsItsSources) {
    Engine engine;
    AudioSource& source = engine.scene().CreateObject("source").AddComponent<AudioSource>();
    source.SetClip(ClipOf(0.5f));
    {
        // The constructor alone registers the system as Instance(); no AddSystem is needed for
        // Play to find it. Leaving the block clears the instance and stops the source, which
        // outlives it.
        AudioSystem audio(AudioSystem::Backend::Headless);
        EXPECT_EQ(AudioSystem::Instance(), &audio);
        source.Play();
        EXPECT_TRUE(source.isPlaying());
    }
    EXPECT_EQ(AudioSystem::Instance(), nullptr);
    EXPECT_FALSE(source.isPlaying());
    // The same source works with a later system, so it must not hold on to the one that is gone.
    AudioSystem next(AudioSystem::Backend::Headless);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}
