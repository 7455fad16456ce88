#include "platform/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace hoopfall::platform {

namespace {
constexpr float kReleaseSeconds = 0.08f;

float FromDb(float db) {
    return std::pow(10.0f, db / 20.0f);
}
}  // namespace

MasterLimiter::MasterLimiter(int rate)
    : release_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, rate))))) {}

void MasterLimiter::Process(std::int16_t* samples, int frames, int channels) {
    const float knee = FromDb(kKneeDb), ceiling = FromDb(kCeilingDb), room = ceiling - knee;
    for (int f = 0; f < frames; ++f) {
        std::int16_t* frame = samples + static_cast<std::ptrdiff_t>(f) * channels;
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, std::abs(frame[c] * (kMakeUpGain / 32768.0f)));
        // The envelope jumps up with a peak and falls back slowly, so the gain moves smoothly.
        envelope_ = std::max(peak, envelope_ * release_);
        float gain = kMakeUpGain;
        if (envelope_ > knee) {
            // Above the knee levels bend towards the ceiling and never reach it; the envelope is
            // at least the frame's own peak, so no sample passes the ceiling either.
            const float bent = knee + room * std::tanh((envelope_ - knee) / room);
            gain *= bent / envelope_;
        }
        for (int c = 0; c < channels; ++c)
            frame[c] = static_cast<std::int16_t>(
                std::clamp(std::lround(frame[c] * gain), -32768L, 32767L));
    }
}

}  // namespace hoopfall::platform
