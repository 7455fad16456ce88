#include "platform/ArtCache.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/DataFiles.h"
#include "platform/Texture.h"

namespace hoopfall::platform {

namespace fs = std::filesystem;

namespace {

#ifdef __EMSCRIPTEN__
// The page has no disk of its own worth the trouble: everything is made every time.
constexpr bool kOnDisk = false;
#else
constexpr bool kOnDisk = true;
#endif
constexpr char kMagic[4] = {'H', 'F', 'A', 'C'};
constexpr std::uint32_t kFormat = 1;
/// Magic, format, key length, payload length, checksum.
constexpr size_t kHeaderBytes = 4 + 4 + 4 + 8 + 8;
constexpr auto kUnusedFor = std::chrono::hours(24 * 7);
/// Builds kept besides the open one: enough for the game, its tests and tools side by side.
constexpr size_t kOtherBuildsKept = 7;

std::mutex& StateMutex() {
    static std::mutex mutex;
    return mutex;
}

/// The open build's folder and name; empty when closed. Kept under StateMutex.
fs::path& OpenFolder() {
    static fs::path folder;
    return folder;
}

std::string& OpenBuild() {
    static std::string build;
    return build;
}

/// A fast 64-bit checksum, eight bytes at a time: enough to tell a damaged entry from a sound one.
std::uint64_t Checksum(const void* data, size_t size, std::uint64_t hash) {
    constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * k;
        hash ^= hash >> 29;
    }
    for (; i < size; ++i) hash = (hash ^ bytes[i]) * k;
    return hash ^ (hash >> 32);
}

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

bool IsBuildFolderName(const std::string& name) {
    return name.size() == 16 && name.find_first_not_of("0123456789abcdef") == std::string::npos;
}

/// Removes the folders of other builds not opened for a week, and all but the latest opened
/// few, since every rebuild makes a new one; errors are left be.
void RemoveUnused(const fs::path& root, const std::string& keep) {
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    std::vector<std::pair<fs::file_time_type, fs::path>> others;
    for (const fs::directory_entry& entry : fs::directory_iterator(root, error)) {
        const std::string name = entry.path().filename().string();
        if (name == keep || !IsBuildFolderName(name) || !entry.is_directory(error)) continue;
        const auto opened = entry.last_write_time(error);
        if (!error) others.emplace_back(opened, entry.path());
    }
    std::sort(others.begin(), others.end(), std::greater<>());
    for (size_t i = 0; i < others.size(); ++i)
        if (i >= kOtherBuildsKept || now - others[i].first > kUnusedFor)
            fs::remove_all(others[i].second, error);
}

/// Where `key` lives, or an empty path when the cache is closed; `key` gets the build's name.
fs::path EntryPath(std::string& key, const char* suffix) {
    std::lock_guard lock(StateMutex());
    if (OpenFolder().empty()) return {};
    key += '\n';
    key += OpenBuild();
    return OpenFolder() / (Hex(Checksum(key.data(), key.size(), 0)) + suffix);
}

/// The payload kept under `key` at `path`, when the entry is whole, unchanged and `size` bytes.
bool Read(const fs::path& path, const std::string& key, void* payload, size_t size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char header[kHeaderBytes];
    if (!in.read(header, kHeaderBytes)) return false;
    std::uint32_t format, keyBytes;
    std::uint64_t payloadBytes, checksum;
    std::memcpy(&format, header + 4, 4);
    std::memcpy(&keyBytes, header + 8, 4);
    std::memcpy(&payloadBytes, header + 12, 8);
    std::memcpy(&checksum, header + 20, 8);
    if (std::memcmp(header, kMagic, 4) != 0 || format != kFormat || keyBytes != key.size() ||
        payloadBytes != size)
        return false;
    std::string storedKey(keyBytes, '\0');
    if (!in.read(storedKey.data(), keyBytes) || storedKey != key) return false;
    if (!in.read(static_cast<char*>(payload), static_cast<std::streamsize>(size))) return false;
    // Anything after the payload means the entry is not the one that was written.
    if (in.peek() != std::ifstream::traits_type::eof()) return false;
    return Checksum(payload, size, Checksum(key.data(), key.size(), 0)) == checksum;
}

/// Writes the entry through a temporary file and a rename, so a reader never sees half of one.
void Write(const fs::path& path, const std::string& key, const void* payload, size_t size) {
    char header[kHeaderBytes];
    const auto keyBytes = static_cast<std::uint32_t>(key.size());
    const auto payloadBytes = static_cast<std::uint64_t>(size);
    const std::uint64_t checksum = Checksum(payload, size, Checksum(key.data(), key.size(), 0));
    std::memcpy(header, kMagic, 4);
    std::memcpy(header + 4, &kFormat, 4);
    std::memcpy(header + 8, &keyBytes, 4);
    std::memcpy(header + 12, &payloadBytes, 8);
    std::memcpy(header + 20, &checksum, 8);
    // A cache that cannot be written is only slower next time.
    std::string error;
    DataFiles::WriteAtomically(path,
                               {std::string_view(header, kHeaderBytes), key,
                                std::string_view(static_cast<const char*>(payload), size)},
                               error);
}

}  // namespace

void ArtCache::Open(const fs::path& folder, const std::string& build) {
    if (!kOnDisk) return;
    const std::string name = Hex(Checksum(build.data(), build.size(), 0));
    std::error_code error;
    fs::create_directories(folder / name, error);
    if (error) return Close();
    // Marks the folder as opened now, so other builds' clean-ups keep it.
    fs::last_write_time(folder / name, fs::file_time_type::clock::now(), error);
    RemoveUnused(folder, name);
    std::lock_guard lock(StateMutex());
    OpenFolder() = folder / name;
    OpenBuild() = build;
}

void ArtCache::Close() {
    std::lock_guard lock(StateMutex());
    OpenFolder().clear();
    OpenBuild().clear();
}

fs::path ArtCache::Folder() {
    std::lock_guard lock(StateMutex());
    return OpenFolder();
}

void ArtCache::Picture(Texture& texture, std::string_view inputs,
                       const std::function<void()>& draw) {
    std::string key = "picture\n" + texture.name() + '\n' + std::to_string(texture.width()) + 'x' +
                      std::to_string(texture.height()) + '\n';
    key += inputs;
    const fs::path path = EntryPath(key, ".pic");
    std::vector<std::uint32_t>& pixels = texture.mutablePixels();
    const size_t bytes = pixels.size() * sizeof(std::uint32_t);
    if (!path.empty() && Read(path, key, pixels.data(), bytes)) {
        texture.MarkChanged();
        return;
    }
    // A failed read may have left part of an entry in the pixels: start from a clear picture.
    std::fill(pixels.begin(), pixels.end(), 0u);
    draw();
    if (!path.empty()) Write(path, key, texture.pixels().data(), bytes);
}

std::vector<float> ArtCache::Samples(std::string_view name, std::string_view inputs,
                                     const std::function<std::vector<float>()>& make) {
    std::string key = "samples\n";
    key += name;
    key += '\n';
    key += inputs;
    const fs::path path = EntryPath(key, ".snd");
    if (!path.empty()) {
        std::error_code error;
        const auto size = fs::file_size(path, error);
        const size_t overhead = kHeaderBytes + key.size();
        if (!error && size >= overhead && (size - overhead) % sizeof(float) == 0) {
            std::vector<float> samples((size - overhead) / sizeof(float));
            if (Read(path, key, samples.data(), samples.size() * sizeof(float))) return samples;
        }
    }
    std::vector<float> samples = make();
    if (!path.empty()) Write(path, key, samples.data(), samples.size() * sizeof(float));
    return samples;
}

std::string ArtCache::BinaryStamp() {
    std::error_code error;
    const fs::path binary = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const auto size = fs::file_size(binary, error);
    if (error) return {};
    const auto written = fs::last_write_time(binary, error);
    if (error) return {};
    return binary.string() + ' ' + std::to_string(size) + ' ' +
           std::to_string(static_cast<long long>(written.time_since_epoch().count()));
}

}  // namespace hoopfall::platform
