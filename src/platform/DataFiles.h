#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hoopfall::platform {

/// Whole files the game keeps in its data folder besides the preferences (run recordings).
class DataFiles {
  public:
    /// Writes `bytes` to `path` through a temporary file and a rename, so a crash leaves the old
    /// file or the new one, never a part; creates the folder. False, with `error`, on failure.
    static bool WriteAtomically(const std::filesystem::path& path, const std::string& bytes,
                                std::string& error);
    /// The same for a file made of `pieces` one after another. The temporary file is named for
    /// the process and thread, so writers of the same file never write into each other's.
    static bool WriteAtomically(const std::filesystem::path& path,
                                std::initializer_list<std::string_view> pieces, std::string& error);
    /// The whole file, when it exists, can be read and holds at most `maxBytes`; else nothing,
    /// with `error` saying why in a few words.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error);
    /// The names of the regular files in `folder` that start with `prefix` and end with
    /// `suffix`, sorted; empty when the folder is missing.
    static std::vector<std::string> List(const std::filesystem::path& folder,
                                         const std::string& prefix, const std::string& suffix);
    /// Removes a file; quietly does nothing when it is not there.
    static void Remove(const std::filesystem::path& path);
};

}  // namespace hoopfall::platform
