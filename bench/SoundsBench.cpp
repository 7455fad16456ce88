// Making every sound of the game at start, and the master limiter on one buffer of output.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "art/GameSounds.h"
#include "platform/AudioClip.h"
#include "platform/MasterLimiter.h"

using namespace hoopfall;
using namespace hoopfall::platform;

static void BM_GameSounds(benchmark::State& state) {
    for (auto _ : state) {
        GameSounds sounds;
        benchmark::DoNotOptimize(sounds.all().size());
    }
}
BENCHMARK(BM_GameSounds)->Unit(benchmark::kMillisecond);

static void BM_MasterLimiterBuffer(benchmark::State& state) {
    // 512 stereo frames, the device's buffer, loud enough to keep the limiter working.
    std::vector<std::int16_t> buffer(1024);
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<std::int16_t>((i * 7919) % 60000 - 30000);
    MasterLimiter limiter(AudioClip::kSampleRate);
    for (auto _ : state) {
        std::vector<std::int16_t> out = buffer;
        limiter.Process(out.data(), 512, 2);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MasterLimiterBuffer)->Unit(benchmark::kMicrosecond);
