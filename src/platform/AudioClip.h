#pragma once

#include <memory>
#include <string>
#include <vector>

namespace hoopfall::platform {

/// A named mono sound in memory: float samples in [-1, 1] at a fixed sample rate.
///
/// Clips are synthesized at load (see AudioSynth) and shared between the sources that play them.
class AudioClip {
  public:
    /// The rate every clip of the game is made at.
    static constexpr int kSampleRate = 44100;

    /// A clip of `samples` played at `frequency` samples per second.
    AudioClip(std::string name, std::vector<float> samples, int frequency = kSampleRate);

    /// A shared clip, the form sources hold.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int frequency = kSampleRate);

    /// The clip's name, as the content calls it ("sfxHop").
    const std::string& name() const { return name_; }
    /// Length in seconds at normal pitch.
    float length() const { return length_; }
    /// Samples per second.
    int frequency() const { return frequency_; }
    /// The mono samples, in [-1, 1].
    const std::vector<float>& samples() const { return samples_; }

  private:
    std::string name_;
    std::vector<float> samples_;
    int frequency_;
    float length_;
};

}  // namespace hoopfall::platform
