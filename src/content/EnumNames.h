/*
 * Ties enumerations to the spellings content uses for them. The enum codec in FieldCodec.h picks
 * the specialisation by type, searches the list and casts the position found to the enumeration,
 * so a name's place is its value. A new enumerator needs its name at the matching position, or
 * content quietly gets a different value.
 */
#pragma once

#include <array>
#include <string_view>

#include "camera/Direction.h"
#include "content/FieldCodec.h"
#include "pieces/BlockType.h"
#include "platform/Ease.h"
#include "platform/ParticleSystem.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenHandle.h"
#include "platform/TweenShortcuts.h"

namespace hoopfall {

// The names content files use for the enumerations, in value order.

template <>
struct EnumNames<platform::Ease> {
    // The written size has to follow the list: one name too many does not compile, while one too
    // few leaves an empty name at the end.
    static constexpr std::array<std::string_view, 31> names = {
        "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",    "OutQuad",
        "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",   "OutQuart",
        "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",    "OutExpo",
        "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic", "OutElastic",
        "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",  "OutBounce",
        "InOutBounce"};
};

template <>
struct EnumNames<platform::LoopType> {
    // Content may write "Yoyo" or 1 for the second value.
    static constexpr std::array<std::string_view, 3> names = {"Restart", "Yoyo", "Incremental"};
};

template <>
struct EnumNames<platform::RotateMode> {
    static constexpr std::array<std::string_view, 2> names = {"Fast", "FastBeyond360"};
};

template <>
struct EnumNames<platform::RigidbodyType2D> {
    static constexpr std::array<std::string_view, 3> names = {"Dynamic", "Kinematic", "Static"};
};

template <>
struct EnumNames<platform::SpriteDrawMode> {
    static constexpr std::array<std::string_view, 3> names = {"Simple", "Sliced", "Tiled"};
};

template <>
struct EnumNames<BlockType> {
    static constexpr std::array<std::string_view, 3> names = {"Normal", "Trap", "Lock"};
};

template <>
struct EnumNames<Direction> {
    static constexpr std::array<std::string_view, 3> names = {"Horizontal", "Vertical", "Both"};
};

}  // namespace hoopfall
