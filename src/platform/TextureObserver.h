#pragma once

#include <cstdint>

namespace hoopfall::platform {

/// Told when a Texture is destroyed, so copies made of it elsewhere (GPU uploads) go with it
/// instead of lingering until an address is reused. Textures live on the main thread.
class TextureObserver {
  public:
    virtual ~TextureObserver() = default;
    /// The texture with this id is gone; ids are never reused.
    virtual void OnTextureDestroyed(std::uint64_t textureId) = 0;
};

}  // namespace hoopfall::platform
