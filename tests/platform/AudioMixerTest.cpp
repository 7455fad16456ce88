/*
 * Runs AudioSystem's Mixer backend against SDL's dummy driver, so channels, cached chunks and
 * transport calls go through a real device loop without audible sound. Playback here advances with
 * the wall clock, so the fixture's RunWhile sleeps, measures and feeds real elapsed time to the
 * engine. Tests start sources, let time pass that way and then check state, with limits far longer
 * than the sounds so a slow machine does not fail them. The last test asks for a driver that does
 * not exist and expects the headless backend instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

using namespace hoopfall::platform;

namespace {

// Every sample holds the same value, because only the length of the clip matters to these tests.
std::shared_ptr<AudioClip> ClipOf(float seconds) {
    return AudioClip::Create(
        "clip", std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.1f));
}

// Runs the device for real (the dummy driver consumes sound at the speed of a real one).
class MixerAudio : public testing::Test {
  protected:
    // The last argument 0 keeps a driver already chosen in the environment. It has to be set
    // before SetUp opens the device.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    void SetUp() override {
        audio = std::make_unique<AudioSystem>(AudioSystem::Backend::Mixer);
        engine.AddSystem(*audio);
        // The system can fall back to Headless by itself. A fatal failure in SetUp skips the test
        // body, which would otherwise test the wrong backend.
        ASSERT_EQ(audio->backend(), AudioSystem::Backend::Mixer)
            << "the dummy sound device did not open";
    }
    // Ends the sound system while the engine and its sources still exist.
    void TearDown() override { audio.reset(); }

    AudioSource& MakeSource(const std::shared_ptr<AudioClip>& clip, bool loop = false) {
        AudioSource& source = engine.scene().CreateObject("source").AddComponent<AudioSource>();
        source.SetClip(clip);
        source.SetLoop(loop);
        return source;
    }
    // Runs real-time frames while `keepGoing` holds, for at most `limitSeconds`.
    template <class Condition>
    void RunWhile(Condition keepGoing, double limitSeconds) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto last = start;
        // The condition is checked before each frame, so one that is already false runs nothing.
        // Running into the limit is not reported here; callers check the state afterwards.
        while (keepGoing() && Clock::now() - start < std::chrono::duration<double>(limitSeconds)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto now = Clock::now();
            // The frame gets the time that really passed, since a sleep of 5 ms can take longer.
            engine.RunFrame(std::chrono::duration<float>(now - last).count());
            last = now;
        }
    }

    Engine engine;
    std::unique_ptr<AudioSystem> audio;
};

}  // namespace

TEST_F(MixerAudio, EverySourceGetsItsOwnChannelAndClipsAreMadeOnce) {
    const std::shared_ptr<AudioClip> clip = ClipOf(5.0f);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        sources.push_back(&MakeSource(clip));
        sources.back()->Play();
    }
    EXPECT_GE(audio->channelCount(), 40);
    for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
    // All 40 sources share one clip at one pitch, so one converted chunk serves them all.
    EXPECT_EQ(audio->cachedChunkCount(), 1);

    // A new pitch needs a chunk of its own, which makes two; the replay of sources[1] at pitch 1
    // finds the first chunk again.
    sources[0]->SetPitch(2.0f);
    sources[0]->Play();
    sources[1]->Play();
    EXPECT_EQ(audio->cachedChunkCount(), 2);
    EXPECT_TRUE(sources[0]->isPlaying());
}

TEST_F(MixerAudio, TransportGoesToTheChannel) {
    AudioSource& source = MakeSource(ClipOf(5.0f));
    source.Play();
    RunWhile([] { return true; }, 0.1);
    EXPECT_TRUE(source.isPlaying());
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    const float held = source.time();
    EXPECT_GT(held, 0.0f);
    RunWhile([] { return true; }, 0.05);
    // Exact equality: a paused position must not move at all.
    EXPECT_EQ(source.time(), held);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(MixerAudio, OneShotEndsAndALoopEndsWithItsPass) {
    AudioSource& once = MakeSource(ClipOf(0.05f));
    once.Play();
    EXPECT_TRUE(once.isPlaying());
    RunWhile([&] { return once.isPlaying(); }, 3.0);
    EXPECT_FALSE(once.isPlaying());

    AudioSource& looping = MakeSource(ClipOf(0.05f), true);
    looping.Play();
    // About four passes of the 0.05 s clip, so the source can only still be playing if it looped.
    RunWhile([] { return true; }, 0.2);
    EXPECT_TRUE(looping.isPlaying());
    looping.SetLoop(false);
    RunWhile([&] { return looping.isPlaying(); }, 3.0);
    EXPECT_FALSE(looping.isPlaying());

    // Turned on during a single pass, the loop carries on past the end.
    AudioSource& extended = MakeSource(ClipOf(0.05f));
    extended.Play();
    extended.SetLoop(true);
    RunWhile([] { return true; }, 0.2);
    EXPECT_TRUE(extended.isPlaying());
}

TEST(MixerAudioFallback, NoDeviceMeansHeadlessAndOneLogLine) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the pointer from getenv may not survive the setenv below.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const size_t lines = Log::Lines().size();
    {
        Engine engine;
        AudioSystem audio(AudioSystem::Backend::Mixer);
        engine.AddSystem(audio);
        EXPECT_EQ(audio.backend(), AudioSystem::Backend::Headless);
        // Fatal, so that back() below is known to be the line this system logged.
        ASSERT_EQ(Log::Lines().size(), lines + 1);
        EXPECT_NE(Log::Lines().back().find("sound device"), std::string::npos);

        AudioSource& source = engine.scene().CreateObject("source").AddComponent<AudioSource>();
        source.SetClip(ClipOf(0.5f));
        source.Play();
        EXPECT_TRUE(source.isPlaying());
    }
    // A variable that was not set is removed again, since set but empty is a different state for
    // whatever runs next.
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}
