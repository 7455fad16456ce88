#pragma once

#include <functional>

namespace hoopfall::platform {

/// Where the stand-in outside services run the answers they deliver. On the desktop each runs on
/// a worker thread of its own, as a real SDK answers off the main thread, and is joined at once,
/// so answers keep their order. The browser build has no threads and runs it on the main thread
/// in the same place.
class ServiceThread {
  public:
    /// Runs `work` to its end, off the main thread where threads exist.
    static void Run(const std::function<void()>& work);
};

}  // namespace hoopfall::platform
