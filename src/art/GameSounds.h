#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hoopfall::platform {
class AudioClip;
class AudioSynth;
}  // namespace hoopfall::platform

namespace hoopfall {

/// Every sound of the game, synthesized once at start and looked up by clip name.
///
/// Each clip is levelled to a loudness of its own (in LUFS, see platform::LoudnessMeter): the
/// events that matter more are louder, interface sounds and music sit under the play.
class GameSounds {
  public:
    using Clip = std::shared_ptr<platform::AudioClip>;

    /// Loudness of the gameplay effects, the interface sounds and the music, in LUFS.
    static constexpr float kGameplayLufs = -16.0f;
    static constexpr float kInterfaceLufs = -20.0f;
    static constexpr float kMusicLufs = -27.0f;

    GameSounds();
    /// The clip of that name ("sfxHop", "sfxScoreSwish3", …); nullptr when there is none.
    Clip Get(std::string_view name) const;
    /// The rising swish sounds, one per position in a streak.
    const std::vector<Clip>& swishes() const { return swishes_; }
    const std::map<std::string, Clip, std::less<>>& all() const { return clips_; }
    /// The loudness the clip is made to, in LUFS (0 for an unknown name).
    float loudnessTarget(std::string_view name) const;
    /// Whether the clip is made to repeat seamlessly.
    bool isLoop(std::string_view name) const { return loops_.contains(name); }

  private:
    /// How one clip is made: its sound and the loudness it is levelled to.
    struct Recipe {
        std::string name;
        float lufs = 0.0f;
        bool loop = false;
        std::function<platform::AudioSynth()> make;
    };
    /// `sound` without its DC offset, levelled to `lufs` and clipped into a clip.
    static Clip Level(platform::AudioSynth sound, const std::string& name, float lufs);
    std::map<std::string, Clip, std::less<>> clips_;
    std::map<std::string, float, std::less<>> targets_;
    std::set<std::string, std::less<>> loops_;
    std::vector<Clip> swishes_;
};

}  // namespace hoopfall
