/*
 * Maps a screen's id to its name through a table that must keep the enum's order; an id outside it
 * gives "Home".
 */
#include "ui/ScreenID.h"

#include <array>

namespace hoopfall {

std::string_view ScreenIDName(ScreenID id) {
    static constexpr std::array<std::string_view, 13> kNames = {
        "Home",     "Shop",  "InGame", "Revival", "GameOver", "Spin",      "Settings",
        "StarShop", "Pause", "Rate",   "Mission", "Unlock",   "DailyBonus"};
    const auto index = static_cast<size_t>(id);
    return index < kNames.size() ? kNames[index] : std::string_view("Home");
}

}  // namespace hoopfall
