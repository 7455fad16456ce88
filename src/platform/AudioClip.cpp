/*
 * Builds a sound clip and works out its length once, at construction.
 */
#include "platform/AudioClip.h"

#include <algorithm>
#include <utility>

namespace hoopfall::platform {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), frequency_(std::max(1, frequency)) {
    // The rate is at least 1 here, so the division is defined; 22050 samples at 44100 give 0.5 s.
    length_ = static_cast<float>(static_cast<double>(samples_.size()) / frequency_);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int frequency) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), frequency);
}

}  // namespace hoopfall::platform
