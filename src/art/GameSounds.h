#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hoopfall::platform {
class AudioClip;
}

namespace hoopfall {

/// Every sound of the game, synthesized once at start and looked up by clip name.
class GameSounds {
  public:
    using Clip = std::shared_ptr<platform::AudioClip>;

    GameSounds();
    /// The clip of that name ("sfxHop", "sfxScoreSwish3", …); nullptr when there is none.
    Clip Get(std::string_view name) const;
    /// The rising swish sounds, one per position in a streak.
    const std::vector<Clip>& swishes() const { return swishes_; }
    const std::map<std::string, Clip, std::less<>>& all() const { return clips_; }

  private:
    void Add(Clip clip);
    std::map<std::string, Clip, std::less<>> clips_;
    std::vector<Clip> swishes_;
};

}  // namespace hoopfall
