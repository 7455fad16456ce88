#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hoopfall::platform {

class Texture;

/// Pictures and sounds the game makes at start, kept on disk so the next launch of the same
/// binary reads them back instead of making them again. Every entry is named by what made it
/// (the build, the picture's name and size, any inputs), written whole or not at all, and
/// checked on reading; a missing, damaged or foreign entry is simply made again. Closed, or on
/// the web build, everything is made every time.
class ArtCache {
  public:
    /// Keeps entries in a folder of `folder` for `build`: any text that changes whenever the code
    /// that makes the art may have. Folders of other builds untouched for a week are removed.
    static void Open(const std::filesystem::path& folder, const std::string& build);
    /// Stops reading and writing entries.
    static void Close();
    /// The folder entries of the open build go to; empty when closed.
    static std::filesystem::path Folder();

    /// Fills `texture` with the pixels kept for its name, size and `inputs`, or runs `draw`
    /// (which draws into `texture`) and keeps what it drew.
    static void Picture(Texture& texture, std::string_view inputs,
                        const std::function<void()>& draw);
    /// The samples kept for `name` and `inputs`, or those `make` returns, which are kept.
    static std::vector<float> Samples(std::string_view name, std::string_view inputs,
                                      const std::function<std::vector<float>()>& make);

    /// Names the running binary by its path, size and time of writing, so a rebuild from a tree
    /// with uncommitted changes is never taken for the build before it.
    static std::string BinaryStamp();
};

}  // namespace hoopfall::platform
