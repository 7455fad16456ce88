#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Renderer.h"

namespace hoopfall::platform::test {

/// Windows here open on SDL's offscreen video driver: the same renderer, GPU path and
/// presenting a player's window goes through, with no display needed.
inline std::unique_ptr<Renderer> OpenOffscreenWindow(int width, int height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return Renderer::CreateWindowed(width, height);
}

/// Draws `window`'s current frame and a fresh window's drawing of the same scene (same size,
/// same column, the layers `addLayers` gives it) and returns how many pixels differ.
inline int PixelsDifferingFromFresh(Renderer& window,
                                    const std::function<void(Renderer&)>& addLayers) {
    std::vector<std::uint32_t> shown, fresh;
    window.DrawFrame();
    EXPECT_TRUE(window.ReadPixels(shown)) << SDL_GetError();
    {
        auto other = Renderer::CreateWindowed(window.outputWidth(), window.outputHeight());
        EXPECT_TRUE(other) << SDL_GetError();
        if (!other) return -1;
        EXPECT_EQ(other->outputWidth(), window.outputWidth());
        other->SetColumnAspect(window.columnAspect());
        addLayers(*other);
        other->DrawFrame();
        EXPECT_TRUE(other->ReadPixels(fresh)) << SDL_GetError();
    }
    if (shown.size() != fresh.size()) return -1;
    int differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != fresh[i];
    return differing;
}

}  // namespace hoopfall::platform::test
