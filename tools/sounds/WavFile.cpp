/*
 * Builds the whole WAV image in memory, a 44-byte header and then the samples, with helpers that
 * append little-endian fields whatever the host's byte order, and writes it out in one call.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace hoopfall::tools {

namespace {
void Put32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void PutTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}
}  // namespace

bool WavFile::Write(const std::string& path, std::span<const float> samples, int rate,
                    int channels) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size counts what follows its own field, so the 8 bytes of tag and size are left out of
    // the 44.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(rate));
    Put32(out, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    // Clamping comes first because 1.5 would scale to 49151, beyond 16 bits; -1.0 becomes -32767,
    // stored as the bytes 01 80.
    for (float s : samples)
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(
                       std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed open makes the write fail too, so one test covers both.
    return static_cast<bool>(file);
}

}  // namespace hoopfall::tools
