#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/TextureObserver.h"

namespace hoopfall::platform {

/// An RGBA picture in memory (8 bits per channel, straight alpha, rows top to bottom).
/// Pictures are drawn by code at load; the renderer uploads a texture on first use and drops
/// the upload when the texture is destroyed.
class Texture {
  public:
    Texture(std::string name, int width, int height)
        : name_(std::move(name)),
          width_(width),
          height_(height),
          pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), 0u) {}
    ~Texture() {
        for (TextureObserver* o : Observers()) o->OnTextureDestroyed(id_);
    }
    // A copy would share the id its uploads are kept under.
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Names this texture for as long as it lives; never given to another texture.
    std::uint64_t id() const { return id_; }
    /// Starts or stops telling `observer` about destroyed textures.
    static void AddObserver(TextureObserver& observer) { Observers().push_back(&observer); }
    static void RemoveObserver(TextureObserver& observer) { std::erase(Observers(), &observer); }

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
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{0};
        return ++next;
    }
    static std::vector<TextureObserver*>& Observers() {
        // Never destroyed: textures held by other statics die after it at exit.
        static auto* observers = new std::vector<TextureObserver*>();
        return *observers;
    }

    std::uint64_t id_ = NextId();
    std::uint64_t version_ = NextVersion();
};

}  // namespace hoopfall::platform
