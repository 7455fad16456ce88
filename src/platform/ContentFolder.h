#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hoopfall::platform {

/// Where content files (levels, catalogue, settings) are read from: the one loader of the game,
/// which a packaged build points at its own folder.
class ContentFolder {
  public:
    /// The content root: set explicitly, else `content/` beside the executable, else
    /// `../share/hoopfall/content` from it (an installed game), else the source tree's.
    static const std::string& Root();
    static void SetRoot(std::string root) { root_ = std::move(root); }
    /// The whole text of `relativePath` under the root; nothing when it cannot be read.
    static std::optional<std::string> ReadText(const std::string& relativePath);
    /// The file names (not paths) in a folder under the root, sorted.
    static std::vector<std::string> List(const std::string& relativeFolder);
    /// A hash of every file under the root, names and bytes, as 16 hex digits: the same for the
    /// same content, whatever folder it sits in.
    static std::string Fingerprint();
    static std::string PathOf(const std::string& relativePath) {
        return Root() + "/" + relativePath;
    }

  private:
    static inline std::string root_;
};

}  // namespace hoopfall::platform
