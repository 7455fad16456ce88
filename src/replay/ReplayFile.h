#pragma once

#include <optional>
#include <string>

#include "replay/RunRecording.h"

namespace hoopfall {

struct GameOptions;

/// Opens a recording to play back: reads and checks the file, refuses one made by another build
/// or with other content, and sets the launch options to the recorded ones.
class ReplayFile {
  public:
    /// Largest recording read (many hours of play).
    static constexpr std::size_t kMaxBytes = 64u << 20;
    /// The recording, with `options` set to its launch; nothing, with `error` set to one line
    /// naming the file, when it cannot be played here.
    static std::optional<RunRecording> Open(const std::string& path, GameOptions& options,
                                            std::string& error);
    /// Whether Open would accept the file.
    static bool IsPlayable(const std::string& path);
};

}  // namespace hoopfall
