/*
 * Teaches the content field reader the words and references that screen files use. Each EnumNames
 * table pairs texts with enumerators by position, index 0 naming value 0, so a new or moved
 * enumerator needs its name at the same place and the array size kept in step. The FieldCodec
 * turns a template's name into the shared template through the lookup the BuildContext carries, so
 * that lookup must be filled before such a field is read.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "content/FieldCodec.h"
#include "platform/Image.h"
#include "platform/ObjectTemplate.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "ui/ScreenID.h"

namespace hoopfall {

// The names screen files use for the UI enumerations, in value order.

template <>
struct EnumNames<ScreenID> {
    static constexpr std::array<std::string_view, 13> names = {
        "Home",     "Shop",  "InGame", "Revival", "GameOver", "Spin",      "Settings",
        "StarShop", "Pause", "Rate",   "Mission", "Unlock",   "DailyBonus"};
};

template <>
struct EnumNames<ScreenTween> {
    static constexpr std::array<std::string_view, 2> names = {"None", "Zoom"};
};

template <>
struct EnumNames<platform::Image::Type> {
    static constexpr std::array<std::string_view, 3> names = {"Simple", "Sliced", "Filled"};
};

template <>
struct EnumNames<platform::Image::FillMethod> {
    static constexpr std::array<std::string_view, 3> names = {"Horizontal", "Vertical",
                                                              "Radial360"};
};

template <>
struct EnumNames<platform::Image::Origin> {
    static constexpr std::array<std::string_view, 4> names = {"Bottom", "Right", "Top", "Left"};
};

template <>
struct EnumNames<platform::Text::Alignment> {
    static constexpr std::array<std::string_view, 9> names = {
        "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};

template <>
struct EnumNames<platform::ScrollRect::MovementType> {
    static constexpr std::array<std::string_view, 3> names = {"Unrestricted", "Elastic", "Clamped"};
};

/// A template of the screens' repeated parts, by name.
template <>
struct FieldCodec<std::shared_ptr<platform::ObjectTemplate>> {
    static void Read(const nlohmann::json& j, const BuildContext& ctx,
                     std::shared_ptr<platform::ObjectTemplate>& out) {
        // Checked before the conversion, because get<std::string>() on a number or a list would
        // throw the JSON library's own type_error, which lacks the field's path.
        if (!j.is_string()) FieldError(ctx, "must be the name of a template");
        // A context without a lookup gives null just as an unknown name does, so both cases end in
        // the error below.
        out = ctx.objectTemplate ? ctx.objectTemplate(j.get<std::string>()) : nullptr;
        if (!out)
            FieldError(ctx,
                       "names the template \"" + j.get<std::string>() + "\", which does not exist");
    }
};

}  // namespace hoopfall
