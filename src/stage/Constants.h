#pragma once

#include <string_view>

#include "platform/Color.h"
#include "platform/Component.h"

namespace hoopfall {

/// Scopes the game's collision tags and colour palette; the component itself does nothing.
class Constants : public platform::Component {
  public:
    /// Collision tags carried by stage objects, each equal to its own name.
    struct Tag {
        static constexpr std::string_view Player = "Player";
        static constexpr std::string_view BasketTop = "BasketTop";
        static constexpr std::string_view BasketBot = "BasketBot";
        static constexpr std::string_view Trap = "Trap";
        static constexpr std::string_view NormalBlock = "NormalBlock";
        static constexpr std::string_view InteractiveBlock = "InteractiveBlock";
        static constexpr std::string_view Border = "Border";
        static constexpr std::string_view Lock = "Lock";
        static constexpr std::string_view BasketEdge = "BasketEdge";
        static constexpr std::string_view ReverseGravity = "ReverseGravity";
        static constexpr std::string_view LuckySpin = "LuckySpin";
        static constexpr std::string_view Star = "Star";
        static constexpr std::string_view TopBorder = "TopBorder";
        static constexpr std::string_view BottomBorder = "BottomBorder";
    };

    /// The palette: opaque colours given as 8-bit components.
    struct ColorCode {
        /// Start colour of the burst where the ball dies.
        static constexpr platform::Color TrapColor = platform::Color::FromBytes(219, 77, 70);
        /// Start colour of the burst when a hoop pops.
        static constexpr platform::Color BasketColor = platform::Color::FromBytes(37, 219, 174);
        static constexpr platform::Color NormalBlockColor =
            platform::Color::FromBytes(59, 106, 181);
        static constexpr platform::Color InteractiveColor =
            platform::Color::FromBytes(244, 188, 81);
    };
};

}  // namespace hoopfall
