#include "platform/ContentFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL.h>

#ifndef HOOPFALL_CONTENT_DIR
#define HOOPFALL_CONTENT_DIR "content"
#endif

namespace hoopfall::platform {

namespace fs = std::filesystem;

const std::string& ContentFolder::Root() {
    if (root_.empty()) {
        // An installed game keeps its content beside the binary, or in the prefix's share folder
        // when the binary sits in bin/; a build in the source tree falls back to the checkout.
        std::vector<fs::path> candidates;
        if (char* base = SDL_GetBasePath()) {
            const fs::path exe(base);
            SDL_free(base);
            candidates.push_back(exe / "content");
            candidates.push_back(exe / ".." / "share" / "hoopfall" / "content");
        }
        root_ = HOOPFALL_CONTENT_DIR;
        std::error_code ec;
        for (const fs::path& folder : candidates) {
            if (fs::is_directory(folder / "segments", ec)) {
                root_ = fs::weakly_canonical(folder, ec).string();
                if (ec) root_ = folder.string();
                break;
            }
        }
    }
    return root_;
}

std::optional<std::string> ContentFolder::ReadText(const std::string& relativePath) {
    std::ifstream in(PathOf(relativePath), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ContentFolder::List(const std::string& relativeFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(PathOf(relativeFolder), ec))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace hoopfall::platform
