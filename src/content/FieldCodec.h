/*
 * Turns one JSON value into one typed C++ value, with the codec chosen at compile time from the
 * type of the field. Plain values go through a JsonReader standing at the context's file and path,
 * while object, component, picture and sound references are looked up through the context. Lists
 * call the codec of their element type for each item. A value that does not fit ends in a
 * ContentError carrying the file and path. Objects and components must exist under the context's
 * root before a reference to them is read.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/BuildContext.h"
#include "content/JsonReader.h"
#include "platform/Color.h"
#include "platform/ContentError.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace hoopfall::platform {
class AudioClip;
struct Sprite;
}  // namespace hoopfall::platform

namespace hoopfall {

/// Names of an enumeration's values as content writes them, in value order:
/// specialise with `static constexpr std::array names{...}`.
template <class E>
struct EnumNames;

// Never returns, which lets the codecs check first and then use the value without an else or a
// return.
[[noreturn]] inline void FieldError(const BuildContext& ctx, const std::string& what) {
    throw platform::ContentError(ctx.file, ctx.path, what);
}

/// The checked reader standing at the field being read.
inline JsonReader ReaderOf(const BuildContext& ctx) {
    return JsonReader(ctx.file, ctx.path);
}

/// Reads one field value of type V from content JSON.
template <class V, class Enable = void>
struct FieldCodec;

// Takes whole numbers as well as fractions; 1e39 is refused because it is beyond the range of
// float.
template <>
struct FieldCodec<float> {
    static void Read(const nlohmann::json& j, const BuildContext& ctx, float& out) {
        out = ReaderOf(ctx).Float(j);
    }
};

// A number written as a fraction is refused even when its value is whole, so 3 is read and 3.0 is
// not.
template <>
struct FieldCodec<int> {
    static void Read(const nlohmann::json& j, const BuildContext& ctx, int& out) {
        out = ReaderOf(ctx).Int(j);
    }
};

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, const BuildContext& ctx, bool& out) {
        out = ReaderOf(ctx).Bool(j);
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, const BuildContext& ctx, std::string& out) {
        out = ReaderOf(ctx).Text(j);
    }
};

template <>
struct FieldCodec<platform::Vector2> {
    static void Read(const nlohmann::json& j, const BuildContext& ctx, platform::Vector2& out) {
        // The size is tested before the items, because indexing a constant JSON array past its end
        // is undefined.
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            FieldError(ctx, "must be [x, y]");
        const JsonReader reader = ReaderOf(ctx);
        out = {reader.Float(j[0]), reader.Float(j[1])};
    }
};

template <>
struct FieldCodec<platform::Vector3> {
    static void Read(const nlohmann::json& j, const BuildContext& ctx, platform::Vector3& out) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3)
            FieldError(ctx, "must be [x, y] or [x, y, z]");
        for (const auto& n : j)
            if (!n.is_number()) FieldError(ctx, "must be [x, y] or [x, y, z] of numbers");
        const JsonReader reader = ReaderOf(ctx);
        // A missing z becomes 0, so [1, 2] gives (1, 2, 0).
        out = {reader.Float(j[0]), reader.Float(j[1]), j.size() == 3 ? reader.Float(j[2]) : 0.0f};
    }
};

template <>
struct FieldCodec<platform::Color> {
    static void Read(const nlohmann::json& j, const BuildContext& ctx, platform::Color& out) {
        if (j.is_string()) {
            const std::string text = j.get<std::string>();
            // Seven characters are # and six digits, nine are # and eight digits, which exactly
            // fill a 32-bit unsigned.
            if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
                unsigned value = 0;
                for (size_t i = 1; i < text.size(); ++i) {
                    const char c = text[i];
                    const int d = c >= '0' && c <= '9'   ? c - '0'
                                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                         : -1;
                    if (d < 0)
                        FieldError(ctx, "must be a colour like \"#25DBAE\" or \"#25DBAE80\"");
                    // Each digit moves the earlier ones up by four bits: "25" gives 2, then 2 * 16
                    // + 5 = 37.
                    value = value * 16 + static_cast<unsigned>(d);
                }
                // With eight digits the last byte is the alpha: "#25DBAE80" splits into 37, 219,
                // 174 and 128.
                if (text.size() == 7)
                    out = platform::Color::FromHex(value);
                else
                    out = platform::Color::FromBytes(
                        static_cast<int>(value >> 24), static_cast<int>((value >> 16) & 0xFF),
                        static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF));
                return;
            }
        } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            const JsonReader reader = ReaderOf(ctx);
            // The fourth part starts at 1, so a list of three gives an opaque colour.
            float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            for (size_t i = 0; i < j.size(); ++i) c[i] = reader.Index(i).Float(j[i], 0.0f, 1.0f);
            out = {c[0], c[1], c[2], c[3]};
            return;
        }
        // Reached by texts of the wrong length or without the #, by lists of the wrong size and by
        // other JSON types.
        FieldError(ctx, "must be a colour like \"#25DBAE\" or [r, g, b, a]");
    }
};

/// Enumerations: a name from EnumNames<E> or the value as a number.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& j, const BuildContext& ctx, E& out) {
        const auto& names = EnumNames<E>::names;
        if (j.is_number_integer()) {
            // The sign is looked at first, since a negative number read as unsigned would wrap
            // round to a huge one. With three names 0 to 2 pass, and -1 and 3 are refused.
            const bool negative = !j.is_number_unsigned() && j.template get<std::int64_t>() < 0;
            if (negative || j.template get<std::uint64_t>() >= names.size())
                FieldError(ctx, "is not a known value");
            out = static_cast<E>(j.template get<std::uint64_t>());
            return;
        }
        if (j.is_string()) {
            for (size_t i = 0; i < names.size(); ++i)
                if (j.get<std::string>() == names[i]) {
                    out = static_cast<E>(i);
                    return;
                }
        }
        std::string all;
        for (std::string_view n : names) all += (all.empty() ? "" : ", ") + std::string(n);
        FieldError(ctx, "must be one of " + all);
    }
};

/// The object at a path under the template's root ("" or "." is the root itself).
inline platform::GameObject& ResolveObject(const nlohmann::json& j, const BuildContext& ctx) {
    if (!j.is_string()) FieldError(ctx, "must be the path of an object of this template");
    const std::string path = j.get<std::string>();
    // Without a root there is nothing to search, so even "." is refused in such a context.
    if (!ctx.root) FieldError(ctx, "cannot refer to other objects here");
    if (path.empty() || path == ".") return *ctx.root;
    platform::Transform* t = ctx.root->transform().Find(path);
    if (!t) FieldError(ctx, "refers to \"" + path + "\", which is not an object of this template");
    return t->gameObject();
}

template <>
struct FieldCodec<platform::GameObject*> {
    static void Read(const nlohmann::json& j, const BuildContext& ctx, platform::GameObject*& out) {
        // Null clears the reference and is tested first, because ResolveObject takes only texts.
        // The pointer refers to an object of the template itself and owns nothing.
        out = j.is_null() ? nullptr : &ResolveObject(j, ctx);
    }
};

template <>
struct FieldCodec<platform::Transform*> {
    static void Read(const nlohmann::json& j, const BuildContext& ctx, platform::Transform*& out) {
        out = j.is_null() ? nullptr : &ResolveObject(j, ctx).transform();
    }
};

/// A component on the object at a path.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<platform::Component, T>>> {
    static void Read(const nlohmann::json& j, const BuildContext& ctx, T*& out) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        platform::GameObject& object = ResolveObject(j, ctx);
        out = object.GetComponent<T>();
        if (!out)
            FieldError(ctx, "refers to \"" + object.name() +
                                "\", which has no component of the needed type");
    }
};

template <>
struct FieldCodec<std::shared_ptr<platform::Sprite>> {
    static void Read(const nlohmann::json& j, const BuildContext& ctx,
                     std::shared_ptr<platform::Sprite>& out) {
        if (!j.is_string()) FieldError(ctx, "must be the name of a picture");
        // An unset lookup counts as a picture that was not found. Null in the JSON is refused
        // above, so a picture cannot be cleared from content the way an object reference can.
        out = ctx.sprite ? ctx.sprite(j.get<std::string>()) : nullptr;
        if (!out)
            FieldError(ctx,
                       "names the picture \"" + j.get<std::string>() + "\", which does not exist");
    }
};

template <>
struct FieldCodec<std::shared_ptr<platform::AudioClip>> {
    static void Read(const nlohmann::json& j, const BuildContext& ctx,
                     std::shared_ptr<platform::AudioClip>& out) {
        if (!j.is_string()) FieldError(ctx, "must be the name of a sound");
        out = ctx.clip ? ctx.clip(j.get<std::string>()) : nullptr;
        if (!out)
            FieldError(ctx,
                       "names the sound \"" + j.get<std::string>() + "\", which does not exist");
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(const nlohmann::json& j, const BuildContext& ctx, std::vector<V>& out) {
        // Checks the type and the limit of 4096 items before the old content is dropped, so a
        // value that is no list leaves out unchanged.
        ReaderOf(ctx).List(j);
        out.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            // If item 2 fails, items 0 and 1 are already in out when the error leaves.
            V value{};
            FieldCodec<V>::Read(j[i], ctx.At("[" + std::to_string(i) + "]"), value);
            out.push_back(std::move(value));
        }
    }
};

}  // namespace hoopfall
