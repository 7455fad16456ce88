#pragma once

#include <functional>
#include <string>

namespace hoopfall::platform {

class Engine;
class Renderer;

/// The browser build's main loop: the page's frame callback runs one MainLoop frame at a time
/// after main has returned. It also carries the page's life into the game: a hidden tab goes the
/// game's own way to the background (a paused run) and the save is copied to lasting storage.
class WebMainLoop {
  public:
    /// Hands the frames to the browser and returns at once; the engine and renderer must outlive
    /// main. `answer` gives the JSON reply to the page's questions (its tests and benchmark ask).
    static void Run(Engine& engine, Renderer& renderer,
                    std::function<std::string(const std::string& question)> answer);
};

}  // namespace hoopfall::platform
