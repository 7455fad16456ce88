#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector2.h"

namespace hoopfall::platform {
class AudioClip;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace hoopfall::platform

namespace hoopfall {

class MetaArt;
class ScreenLayouts;
class UIBurst;
class UIDailyBonus;
class UISpin;
class UIStarShop;
class UIThemeCustomize;

/// Builds the meta-game screens on the screens' canvas with the building blocks of
/// ScreenLayouts: the ball shop with its scrolling grid, the star screen, the daily bonus and the
/// prize board; it also dresses the unlock screen. Each piece is handed to UIController and each
/// control registered under its name ("shop.item.3", "daily.claim2x", "spin.spin").
class MetaScreenLayouts {
  public:
    /// The clips of the prize board.
    struct Sounds {
        std::shared_ptr<platform::AudioClip> spin;
        std::shared_ptr<platform::AudioClip> spinReward;
    };

    MetaScreenLayouts(ScreenLayouts& layouts, const MetaArt& art);

    /// Builds every screen; `socialBallID` are the balls of the four social missions. Then puts
    /// the screens in drawing order over those ScreenLayouts built.
    void Build(const std::vector<int>& socialBallID, const Sounds& sounds);

    /// The named controls of these screens.
    const std::map<std::string, platform::GameObject*>& controls() const { return controls_; }
    UIThemeCustomize* shop() const { return shop_; }
    UIStarShop* starShop() const { return starShop_; }
    UIDailyBonus* dailyBonus() const { return daily_; }
    UISpin* spin() const { return spin_; }

  private:
    template <class T>
    T& Screen(const std::string& name, int screenId, bool zoom, bool shade);
    /// A tinted title banner at the top of `parent`, returned for the screen's titleBg.
    platform::RectTransform& Ribbon(platform::Transform& parent, const std::string& text,
                                    platform::Color color, float width = 520.0f);
    /// A star counter: the number with a star before it; registered with the screens' counters.
    platform::RectTransform& StarCounter(platform::Transform& parent, float x, float y,
                                         platform::Text** text);
    UIBurst& Burst(platform::Transform& parent, platform::Color color, int count);
    /// A picture of rays that turns slowly on real time.
    platform::RectTransform& Rays(platform::Transform& parent, platform::Vector2 position,
                                  float size, platform::Color color);

    void BuildShop(const std::vector<int>& socialBallID);
    void BuildStarShop();
    void BuildDailyBonus();
    void BuildSpin(const Sounds& sounds);
    void DressUnlock();
    void OrderScreens();

    ScreenLayouts& layouts_;
    const MetaArt& art_;
    std::map<std::string, platform::GameObject*> controls_;
    UIThemeCustomize* shop_ = nullptr;
    UIStarShop* starShop_ = nullptr;
    UIDailyBonus* daily_ = nullptr;
    UISpin* spin_ = nullptr;
};

}  // namespace hoopfall
