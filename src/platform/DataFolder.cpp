/*
 * Picks the folders for saved data and for the cache from the environment, and makes and removes
 * temporary ones. Resolve tries its sources in order and falls back to MakeTemporary when none
 * gives a path. An empty path means "no answer" throughout, so each step only tests for empty.
 */
#include "platform/DataFolder.h"

#include <stdlib.h>  // mkdtemp

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/Log.h"

namespace hoopfall::platform {

namespace {

// Relative values are to be ignored, as the XDG base directory rules say.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // Unset, empty and relative values all come back as an empty path, so callers need a single
    // test.
    if (!value || !*value) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

std::filesystem::path DataFolder::CacheFolder() {
    if (std::filesystem::path xdg = AbsoluteFromEnvironment("XDG_CACHE_HOME"); !xdg.empty())
        return xdg / "hoopfall";
    if (std::filesystem::path home = AbsoluteFromEnvironment("HOME"); !home.empty())
        return home / ".cache" / "hoopfall";
    return {};
}

std::filesystem::path DataFolder::Resolve(const std::filesystem::path& overridePath) {
    // An override is used as given and skips the environment, even when it is relative.
    std::filesystem::path folder = overridePath;
    if (folder.empty()) {
        if (std::filesystem::path xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty())
            folder = xdg / "hoopfall";
        else if (std::filesystem::path home = AbsoluteFromEnvironment("HOME"); !home.empty())
            folder = home / ".local" / "share" / "hoopfall";
    }
    if (folder.empty()) {
        Log::Warning(
            "data folder: neither XDG_DATA_HOME nor HOME is set, using a temporary folder");
        return MakeTemporary();
    }
    std::error_code error;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, error);
    if (error)
        Log::Warning("data folder: cannot create " + folder.string() + " (" + error.message() +
                     ")");
    return folder;
}

std::filesystem::path DataFolder::MakeTemporary() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "hoopfall-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) {
        Log::Warning("data folder: cannot create a temporary folder in " + base.string());
        return base;
    }
    return pattern;
}

void DataFolder::RemoveTemporary(const std::filesystem::path& folder) {
    // Only a "hoopfall-XXXXXX" folder directly in the temporary folder: never a folder given.
    std::error_code error;
    // The base is looked up the same way as in MakeTemporary, since the parent check below
    // compares against it.
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    const std::string name = folder.filename().string();
    // The length is 9 characters for "hoopfall-" plus the 6 that mkdtemp fills in.
    if (folder.parent_path() != base || name.size() != 15 || name.rfind("hoopfall-", 0) != 0)
        return;
    std::filesystem::remove_all(folder, error);
    if (error)
        Log::Warning("data folder: cannot remove " + folder.string() + " (" + error.message() +
                     ")");
}

}  // namespace hoopfall::platform
