#pragma once

#include <memory>
#include <string>

namespace hoopfall::platform {
struct Sprite;
}

namespace hoopfall {

/// The pictures of the ball shop, the daily bonus, the prize board and the star screen, drawn by
/// code at start into the sprite library on the screens' palette (see UiArt).
///
/// Names: "ShopCard", "ShopCardSelected" (sliced item backgrounds), "ShopSelect" (the sliced
/// selection frame), "BallUnknown" (the placeholder ball), "IconMission" (a flag), "IconBack",
/// "IconPlus", "DailyCell" (sliced, white, tinted by the layout), "DailyCheck" (the done badge),
/// "RewardStars" (the star reward), "SpinSlot" (sliced, white), "SpinSelect" (the sliced
/// highlight), "Ribbon" (a title banner, white), "Sparkle" (a burst particle), "SunRays" (a glow of
/// rays).
class MetaArt {
  public:
    MetaArt();
    /// A picture of the library by name; nullptr when there is none.
    std::shared_ptr<platform::Sprite> Get(const std::string& name) const;
    /// `ball` in the shop's dark blues, its colours gone and its pattern kept: a locked ball shown
    /// without giving its look away. Added to the library as "<ball's name>Silhouette".
    static std::shared_ptr<platform::Sprite> Silhouette(const platform::Sprite& ball);
};

}  // namespace hoopfall
