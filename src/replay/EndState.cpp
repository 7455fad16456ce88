/*
 * Boils the game's snapshot down to 16 hex digits, by FNV-1a over its compact JSON text, so two
 * runs can be compared by one short string.
 */
#include "replay/EndState.h"

#include <cstdint>
#include <cstdio>

#include "app/GameApp.h"

namespace hoopfall {

std::string EndState::Hash(const GameApp& app) {
    nlohmann::ordered_json state = app.Snapshot();
    for (const char* device : {"frame", "log", "sounds"}) state.erase(device);
    const std::string text =
        state.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        // Without the cast a negative char would be sign-extended and change the hash's upper bits
        // too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

}  // namespace hoopfall
