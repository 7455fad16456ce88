#pragma once

namespace hoopfall::platform {

/// The size in pixels of the screen the game sees: the play column of the window or offscreen
/// surface (the renderer draws bars beside it when the output is wider than the game).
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
