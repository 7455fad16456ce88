/*
 * Writes, reads, lists and removes whole files, reporting failure through return values and an
 * error text. Writing goes to a temporary file first, which replaces the target only once its
 * bytes are flushed without error. No state is kept between calls.
 */
#include "platform/DataFiles.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

namespace hoopfall::platform {

namespace fs = std::filesystem;

bool DataFiles::WriteAtomically(const fs::path& path, const std::string& bytes,
                                std::string& error) {
    return WriteAtomically(path, {std::string_view(bytes)}, error);
}

bool DataFiles::WriteAtomically(const fs::path& path,
                                std::initializer_list<std::string_view> pieces,
                                std::string& error) {
    std::error_code ec;
    // The result is not checked here: if the folder is still missing, opening the temporary file
    // fails and is reported below.
    fs::create_directories(path.parent_path(), ec);
    // The temporary file sits beside the target because a rename cannot cross file systems.
    const fs::path temporary =
        path.string() + ".new" + std::to_string(getpid()) + "-" +
        std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        // The inner scope closes the file before it is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (std::string_view piece : pieces)
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        out.flush();
        // A stream remembers an earlier failure, so this one test covers the open, each write and
        // the flush.
        if (!out) {
            error = "cannot write " + temporary.string();
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        // The message is built first, because this call overwrites ec.
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

std::optional<std::string> DataFiles::Read(const fs::path& path, std::size_t maxBytes,
                                           std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "no such file";
        return std::nullopt;
    }
    const auto size = fs::file_size(path, ec);
    // The size is checked before any byte is loaded; a file of exactly maxBytes is accepted.
    if (ec || size > maxBytes) {
        error = ec ? "cannot read its size" : "larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        error = "cannot read it";
        return std::nullopt;
    }
    return text.str();
}

std::vector<std::string> DataFiles::List(const fs::path& folder, const std::string& prefix,
                                         const std::string& suffix) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The length test keeps prefix and suffix from overlapping and the subtraction below from
        // wrapping: with "ab" and "bc", the name "abc" has 3 characters, fewer than 4, and is
        // refused.
        if (entry.is_regular_file(ec) && name.size() >= prefix.size() + suffix.size() &&
            name.compare(0, prefix.size(), prefix) == 0 &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void DataFiles::Remove(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace hoopfall::platform
