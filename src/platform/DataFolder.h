#pragma once

#include <filesystem>

namespace hoopfall::platform {

/// Where the game keeps its files on this device (the preferences database).
class DataFolder {
  public:
    /// The data folder, created when missing: `overridePath` (the --data-dir flag) when given, else
    /// $XDG_DATA_HOME/hoopfall, else ~/.local/share/hoopfall. A folder that cannot be created is
    /// logged and still returned; the preferences then stay in memory.
    static std::filesystem::path Resolve(const std::filesystem::path& overridePath = {});
    /// The game's folder for things it can make again ($XDG_CACHE_HOME/hoopfall or
    /// ~/.cache/hoopfall); empty when neither is set. Not created here.
    static std::filesystem::path CacheFolder();
    /// A new, empty folder under the system's temporary folder, so that headless runs and tests
    /// never touch the player's own save. The caller removes it with RemoveTemporary.
    static std::filesystem::path MakeTemporary();
    /// Removes a folder MakeTemporary made, with what it holds; anything else is left alone.
    static void RemoveTemporary(const std::filesystem::path& folder);
};

}  // namespace hoopfall::platform
