#pragma once

#include <memory>
#include <string>

#include "platform/Color.h"

namespace hoopfall::platform {
struct Sprite;
}

namespace hoopfall {

/// The pictures of the screens, drawn by code at start into the sprite library: white buttons,
/// panels and icons that the layouts tint, the revival ring, the logo, the start-up cover and
/// the home backdrop.
///
/// Names: "UiButton" (sliced pill with a lip), "UiPanel" (sliced rounded panel), "UiCircle"
/// (round button with a lip), "UiRing" (the countdown ring), "UiLogo", "UiCover",
/// "HomeBackdrop", "UiBorder", "UiSwitchOn", "UiSwitchOff", and the icons "Icon" + Play, Pause,
/// Home, Replay, Shop, Gear, SoundOn, SoundOff, VibrationOn, VibrationOff, Video, Star, Watch,
/// Close, Up,
/// Down, Tap.
class UiArt {
  public:
    /// The palette of the screens.
    static constexpr platform::Color kGreen = platform::Color::FromBytes(37, 219, 174);
    static constexpr platform::Color kBlue = platform::Color::FromBytes(59, 106, 181);
    static constexpr platform::Color kYellow = platform::Color::FromBytes(244, 188, 81);
    static constexpr platform::Color kRed = platform::Color::FromBytes(219, 77, 70);
    static constexpr platform::Color kNight = platform::Color::FromBytes(24, 30, 52);

    UiArt();
    /// A picture of the library by name; nullptr when there is none.
    std::shared_ptr<platform::Sprite> Get(const std::string& name) const;
};

}  // namespace hoopfall
