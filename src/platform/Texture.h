#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace hoopfall::platform {

/// An RGBA picture in memory (8 bits per channel, straight alpha, rows top to bottom).
/// Pictures are drawn by code at load; the renderer uploads a texture on first use.
class Texture {
  public:
    Texture(std::string name, int width, int height)
        : name_(std::move(name)),
          width_(width),
          height_(height),
          pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), 0u) {}

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Pixel (x, y) as 0xAABBGGRR (bytes R, G, B, A in memory order).
    std::uint32_t GetPixel(int x, int y) const { return pixels_[Index(x, y)]; }
    void SetPixel(int x, int y, std::uint32_t rgba) {
        pixels_[Index(x, y)] = rgba;
        version_ = NextVersion();
    }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    /// For bulk drawing; call MarkChanged afterwards.
    std::vector<std::uint32_t>& mutablePixels() { return pixels_; }
    void MarkChanged() { version_ = NextVersion(); }
    /// Grows with every change, so uploaded copies know when they are stale. Versions are unique
    /// across all textures, so a copy cached for a texture that is gone never matches a new one.
    std::uint64_t version() const { return version_; }

    static constexpr std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                        std::uint8_t a) {
        return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
               (static_cast<std::uint32_t>(b) << 16) | (static_cast<std::uint32_t>(a) << 24);
    }

  private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }

    std::string name_;
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    static std::uint64_t NextVersion() {
        static std::atomic<std::uint64_t> next{0};
        return ++next;
    }

    std::uint64_t version_ = NextVersion();
};

}  // namespace hoopfall::platform
