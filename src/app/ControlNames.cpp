/*
 * Keeps the fixed list of control names and decides whether a given name is one of them. Numbered
 * shop items are not in the list; IsKnown matches them by their form after the list has been
 * searched.
 */
#include "app/ControlNames.h"

#include <algorithm>

namespace hoopfall {

const std::vector<std::string>& ControlNames::All() {
    // Built once, on the first call, so the returned reference stays good for later calls.
    static const std::vector<std::string> names = {
        "home.play",
        "home.shop",
        "home.settings",
        "home.rate",
        "home.levelUp",
        "home.levelDown",
        "home.watch",
        "game.pause",
        "pause.resume",
        "pause.home",
        "pause.shop",
        "settings.sound",
        "settings.vibration",
        "settings.close",
        "revival.video",
        "revival.skip",
        "revivewait.tap",
        "resumewait.tap",
        "gameover.replay",
        "gameover.home",
        "gameover.shop",
        "gameover.video",
        "gameover.watch",
        "rate.accept",
        "rate.decline",
        "mission.go",
        "mission.close",
        "unlock.equip",
        "unlock.close",
        // The ball shop (whose items are "shop.item.N" for ball N), the star screen, the daily
        // bonus and the prize board.
        "shop.back",
        "shop.stars",
        "starshop.video",
        "starshop.close",
        "daily.claim",
        "daily.claim2x",
        "daily.close",
        "spin.spin",
        "spin.again",
        "spin.close",
    };
    return names;
}

bool ControlNames::IsKnown(const std::string& name) {
    const auto& all = All();
    if (std::find(all.begin(), all.end(), name) != all.end()) return true;
    // The prefix is 10 characters long, and something must follow it because all_of is true for an
    // empty range. "shop.item.3" passes; "shop.item." and "shop.item.3a" do not. The number has no
    // upper limit here.
    return name.rfind("shop.item.", 0) == 0 && name.size() > 10 &&
           std::all_of(name.begin() + 10, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace hoopfall
