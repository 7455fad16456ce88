/*
 * Finds the folder content is loaded from, then reads, lists and fingerprints the files under it.
 * The static root_ is shared by every call: Root() fills it on first use unless SetRoot came
 * first, and the readers build their paths from it. The fingerprint is cached together with the
 * root it was made for, so changing the root leads to a new hash.
 */
#include "platform/ContentFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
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
    // An empty root_ means not decided yet, so the search runs once and setting an empty root
    // makes the next call search again.
    if (root_.empty()) {
        // An installed game keeps its content beside the binary, or in the prefix's share folder
        // when the binary sits in bin/; a build in the source tree falls back to the checkout.
        std::vector<fs::path> candidates;
        if (char* base = SDL_GetBasePath()) {
            const fs::path exe(base);
            // SDL hands over ownership of the string; exe already holds a copy of it.
            SDL_free(base);
            candidates.push_back(exe / "content");
            candidates.push_back(exe / ".." / "share" / "hoopfall" / "content");
        }
        // This default stands unless a candidate proves to hold a segments folder, so a mere
        // folder named content is not enough.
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
    // Directory iteration has no defined order, so sorting keeps the result stable between
    // machines.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ContentFolder::Fingerprint() {
    // Content does not change while the game runs; the folder is read once.
    static std::string cachedFor;
    static std::string cached;
    if (!cached.empty() && cachedFor == Root()) return cached;
    std::vector<std::string> files;
    std::error_code ec;
    const fs::path root(Root());
    for (const auto& entry : fs::recursive_directory_iterator(root, ec))
        if (entry.is_regular_file(ec))
            files.push_back(fs::relative(entry.path(), root, ec).generic_string());
    std::sort(files.begin(), files.end());
    // This is 64-bit FNV-1a, which depends on byte order, hence the sorted file list above.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const std::string& bytes) {
        for (char c : bytes) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
        hash ^= 0xFF;  // keeps "ab" + "c" apart from "a" + "bc"
        hash *= 1099511628211ull;
    };
    for (const std::string& file : files) {
        mix(file);
        mix(ReadText(file).value_or(std::string()));
    }
    // Sixteen digits and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    cachedFor = Root();
    cached = text;
    return cached;
}

}  // namespace hoopfall::platform
