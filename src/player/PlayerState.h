#pragma once

#include <string_view>

namespace hoopfall {

/// The ball's state: only an Active ball hops and reacts to triggers.
enum class PlayerState { Wait = 0, Active = 1, Dead = 2 };

constexpr std::string_view PlayerStateName(PlayerState s) {
    switch (s) {
        case PlayerState::Wait:
            return "Wait";
        case PlayerState::Active:
            return "Active";
        case PlayerState::Dead:
            return "Dead";
    }
    return "Wait";
}

}  // namespace hoopfall
