#pragma once

#include <string>

namespace hoopfall::platform {

class Texture;

/// Writes pictures as PNG files, for icons made at build time and for tools.
class PngFile {
  public:
    /// Saves `texture` to `path`; false (with one log line) when the file cannot be written.
    static bool Save(const Texture& texture, const std::string& path);
};

}  // namespace hoopfall::platform
