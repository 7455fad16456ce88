#pragma once

namespace hoopfall::platform {

/// The browser build's lasting storage. The page mounts the save folder on the browser's
/// IndexedDB before the game starts and reads the saved files back into it; the game then
/// works on the folder's in-memory copy, and Sync writes it back. When the browser refuses
/// storage (private mode, full quota) the page says so once in the console and play goes on in
/// memory.
class WebStorage {
  public:
    /// Starts writing the save folder to lasting storage; a write already running is followed by
    /// one more, so the newest save always lands.
    static void Sync();
};

}  // namespace hoopfall::platform
