#include "platform/ContentFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef HOOPFALL_CONTENT_DIR
#define HOOPFALL_CONTENT_DIR "content"
#endif

namespace hoopfall::platform {

namespace fs = std::filesystem;

const std::string& ContentFolder::Root() {
    if (root_.empty()) {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        fs::path beside = ec ? fs::path() : exe.parent_path() / "content";
        root_ = !beside.empty() && fs::is_directory(beside / "segments", ec)
                    ? beside.string()
                    : std::string(HOOPFALL_CONTENT_DIR);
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
