#pragma once

#include <array>
#include <vector>

#include "platform/Vector2.h"

namespace hoopfall::platform {

/// A pointer (mouse or finger) event in screen pixels, origin at the top left.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int pointerId = 0;
    Vector2 position;
};

/// Keys the game looks at (the debugging keys and a few for the desktop build).
enum class KeyCode { A, S, D, Escape, Space, Count };

/// Input of the current frame. Backends (the window, scripted headless input) push into it;
/// the UI event system drains the pointer events at the start of each frame.
class Input {
  public:
    static void PushPointer(const PointerEvent& e) { pointerEvents_.push_back(e); }
    static const std::vector<PointerEvent>& pointerEvents() { return pointerEvents_; }
    static void ClearPointerEvents() { pointerEvents_.clear(); }

    static bool GetKey(KeyCode key) { return keys_[static_cast<size_t>(key)]; }
    static void SetKey(KeyCode key, bool down) { keys_[static_cast<size_t>(key)] = down; }
    static void Reset() {
        pointerEvents_.clear();
        keys_.fill(false);
    }

  private:
    static inline std::vector<PointerEvent> pointerEvents_ = [] {
        std::vector<PointerEvent> v;
        v.reserve(64);
        return v;
    }();
    static inline std::array<bool, static_cast<size_t>(KeyCode::Count)> keys_{};
};

}  // namespace hoopfall::platform
