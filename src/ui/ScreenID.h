#pragma once

#include <string_view>

namespace hoopfall {

/// The screens of the game.
enum class ScreenID {
    Home = 0,
    Shop = 1,
    InGame = 2,
    Revival = 3,
    GameOver = 4,
    Spin = 5,
    Settings = 6,
    StarShop = 7,
    Pause = 8,
    Rate = 9,
    Mission = 10,
    Unlock = 11,
    DailyBonus = 12,
};

/// How a screen opens and closes.
enum class ScreenTween { None = 0, Zoom = 1 };

std::string_view ScreenIDName(ScreenID id);

}  // namespace hoopfall
