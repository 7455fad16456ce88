/*
 * Turns a recording file into a decoded recording plus launch options that reproduce the recorded
 * launch. Open reads the bytes under a size cap, decodes them, then compares build and content
 * identity with the running game; the first step that fails fills the error and ends it.
 * IsPlayable runs that same path and throws the result away.
 */
#include "replay/ReplayFile.h"

#include "app/BuildIdentity.h"
#include "app/GameOptions.h"
#include "platform/ContentFolder.h"
#include "platform/DataFiles.h"

namespace hoopfall {

using namespace platform;

std::optional<RunRecording> ReplayFile::Open(const std::string& path, GameOptions& options,
                                             std::string& error) {
    std::string why;
    const auto bytes = DataFiles::Read(path, kMaxBytes, why);
    if (!bytes) {
        error = path + ": " + why;
        return std::nullopt;
    }
    auto recording = RunRecording::Decode(*bytes, why);
    if (!recording) {
        error = path + ": " + why;
        return std::nullopt;
    }
    const RunRecording::Launch& launch = recording->launch;
    if (launch.build != BuildIdentity::Text()) {
        error = path + ": recorded by " + launch.build + ", and this is " + BuildIdentity::Text() +
                "; only the same build plays it the same way";
        return std::nullopt;
    }
    const std::string content = ContentFolder::Fingerprint();
    if (launch.content != content) {
        error = path + ": recorded with other content (" + launch.content + ", here " + content +
                "); only the same content plays it the same way";
        return std::nullopt;
    }
    // The options are touched only from here on, once every check has passed, so a refused file
    // leaves the caller's options as they were.
    options.seed = launch.seed;
    options.screenWidth = launch.screenWidth;
    options.screenHeight = launch.screenHeight;
    options.screenGiven = true;
    options.ads = launch.ads;
    options.services = launch.services;
    options.sets = launch.sets;
    options.prefs.clear();
    return recording;
}

bool ReplayFile::IsPlayable(const std::string& path) {
    GameOptions options;
    std::string error;
    return !path.empty() && Open(path, options, error).has_value();
}

}  // namespace hoopfall
