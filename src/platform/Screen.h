#pragma once

namespace hoopfall::platform {

/// The size of the screen (window or offscreen surface) in pixels.
class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

  private:
    static inline int width_ = 720;
    static inline int height_ = 1280;
};

}  // namespace hoopfall::platform
