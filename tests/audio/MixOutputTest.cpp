// What actually leaves the mixer: SDL's disk driver writes the device's output to a file, so the
// sum of the channels, the limiter and the fades can be measured sample by sample.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "art/GameSounds.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace hoopfall;
using namespace hoopfall::platform;

namespace {

constexpr int kRate = AudioClip::kSampleRate;
// -1 dBFS in 16-bit samples.
const int kCeiling = static_cast<int>(32768.0 * std::pow(10.0, -1.0 / 20.0));

class MixerOutput : public testing::Test {
  protected:
    void SetUp() override {
        if (const char* driver = std::getenv("SDL_AUDIODRIVER")) savedDriver_ = driver;
        path_ = testing::TempDir() + "hoopfall-mix-" + std::to_string(::getpid()) + ".raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
        // A few times faster than real time: the tests stay short.
        setenv("SDL_DISKAUDIODELAY", "2", 1);
        audio = std::make_unique<AudioSystem>(AudioSystem::Backend::Mixer);
        engine.AddSystem(*audio);
        ASSERT_EQ(audio->backend(), AudioSystem::Backend::Mixer)
            << "the disk sound driver did not open";
    }
    void TearDown() override {
        audio.reset();
        std::remove(path_.c_str());
        if (savedDriver_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
    }

    AudioSource& Source(const std::shared_ptr<AudioClip>& clip, bool loop = false) {
        AudioSource& source = engine.scene().CreateObject("source").AddComponent<AudioSource>();
        source.SetClip(clip);
        source.SetLoop(loop);
        return source;
    }
    // Runs frames in real time for `seconds`, or until `done` holds.
    template <class Done>
    void Run(double seconds, Done done) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto last = start;
        while (!done() && Clock::now() - start < std::chrono::duration<double>(seconds)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const auto now = Clock::now();
            engine.RunFrame(std::chrono::duration<float>(now - last).count());
            last = now;
        }
    }
    void Run(double seconds) {
        Run(seconds, [] { return false; });
    }
    // Closes the device and reads the left channel of everything it played.
    std::vector<int> Output() {
        audio.reset();
        std::ifstream file(path_, std::ios::binary);
        std::vector<int> left;
        std::int16_t frame[2];
        while (file.read(reinterpret_cast<char*>(frame), sizeof frame)) left.push_back(frame[0]);
        return left;
    }

    Engine engine;
    std::unique_ptr<AudioSystem> audio;

  private:
    std::string path_;
    std::string savedDriver_;
};

int Peak(const std::vector<int>& s) {
    int peak = 0;
    for (int v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

int LargestStep(const std::vector<int>& s) {
    int step = 0;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

std::shared_ptr<AudioClip> Sine(float seconds, float amplitude) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * 220.0 * i / kRate));
    return AudioClip::Create("sine", std::move(s));
}

}  // namespace

TEST_F(MixerOutput, TheLoudestOverlapsStayUnderMinusOneDecibel) {
    static const GameSounds sounds;
    const std::vector<std::vector<const char*>> overlaps = {
        {"sfxScoreSwish7", "sfxHighScore"},
        {"sfxHitBasketEdge", "sfxScore", "sfxHop"},
        {"sfxDie", "sfxHitBasketEdge", "sfxHitPlatform", "sfxHop"},
        {"sfxScoreSwish7", "sfxHighScore", "sfxDie", "sfxHitBasketEdge", "sfxScore", "sfxHop",
         "sfxHitPlatform", "sfxItemGravity", "SfxLaserLoopRed"},
    };
    // Every overlap starts in one frame, one after the other on the same device.
    std::vector<AudioSource*> sources;
    for (const auto& overlap : overlaps) {
        sources.clear();
        for (const char* name : overlap) sources.push_back(&Source(sounds.Get(name)));
        for (AudioSource* source : sources) source->Play();
        Run(5.0, [&] {
            for (AudioSource* source : sources)
                if (source->isPlaying()) return false;
            return true;
        });
    }
    const std::vector<int> out = Output();
    EXPECT_LT(Peak(out), kCeiling);
    EXPECT_GT(Peak(out), kCeiling / 4) << "the overlaps were heard";
}

TEST_F(MixerOutput, StopsTakeOversAndEndsOfLoopsFadeInsteadOfCutting) {
    // A steady 220 Hz tone moves at most this much from one sample to the next; a cut mid-wave
    // jumps by up to its whole amplitude.
    const std::shared_ptr<AudioClip> tone = Sine(2.0f, 0.5f);
    // A loop of whole cycles, seamless, so only its end can click.
    const std::shared_ptr<AudioClip> pass = Sine(0.3f, 0.5f);
    struct Case {
        const char* name;
        bool loop;
        void (*end)(AudioSource&);
    } cases[] = {
        {"stop", false, [](AudioSource& s) { s.Stop(); }},
        {"take-over", false, [](AudioSource& s) { s.Play(); }},
        {"loop turned off", true, [](AudioSource& s) { s.SetLoop(false); }},
    };
    for (const Case& c : cases) {
        AudioSource& source = Source(c.loop ? pass : tone, c.loop);
        source.Play();
        Run(0.07);
        c.end(source);
        Run(0.2, [&] { return c.loop && !source.isPlaying(); });
        source.Stop();
        Run(0.05);
    }
    const std::vector<int> out = Output();
    const double steadyStep = 2.0 * std::numbers::pi * 220.0 / kRate * Peak(out);
    EXPECT_GT(Peak(out), 5000) << "the tone was heard";
    EXPECT_LT(LargestStep(out), 1.5 * steadyStep);
}
