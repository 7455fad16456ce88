#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/ContentError.h"

namespace hoopfall {

/// The one checked path from outside JSON to typed values: a reader stands at a place (a file
/// and the path inside it) and reads the value there as an int, a float, a text, a list or an
/// object, within bounds. Anything else is a ContentError naming the file, the path and what was
/// expected, never another exception and never a value cut to fit.
class JsonReader {
  public:
    /// Largest file read: the biggest shipped content file is about 40 KB.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    /// Deepest nesting of lists and objects: segment trees are under ten levels deep, and readers
    /// that recurse over the tree stay far from the end of the stack.
    static constexpr int kMaxDepth = 48;
    /// Longest list read when the reader gives no tighter bound.
    static constexpr std::size_t kMaxListSize = 4096;
    /// Longest text read when the reader gives no tighter bound.
    static constexpr std::size_t kMaxTextBytes = 4096;

    JsonReader(std::string file, std::string path = {})
        : file_(std::move(file)), path_(std::move(path)) {}

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

    /// The reader of member `key`: "path.key".
    JsonReader Key(std::string_view key) const {
        return {file_, path_.empty() ? std::string(key) : path_ + "." + std::string(key)};
    }
    /// The reader of item `index`: "path[index]".
    JsonReader Index(std::size_t index) const {
        return {file_, path_ + "[" + std::to_string(index) + "]"};
    }
    /// The reader of another path of the same file.
    JsonReader At(std::string path) const { return {file_, std::move(path)}; }

    /// Throws the ContentError for this place.
    [[noreturn]] void Fail(const std::string& what) const {
        throw platform::ContentError(file_, path_, what);
    }

    /// `text` with control characters written as escapes (\n, \x01), so a message that quotes
    /// outside input stays one line.
    static std::string OneLine(std::string_view text);

    /// Parses `text` as the whole of `file`, within the size and depth limits.
    static nlohmann::ordered_json Parse(const std::string& file, std::string_view text);
    /// Reads and parses a file of the content folder.
    static nlohmann::ordered_json ReadContent(const std::string& file);

    /// A whole number from `min` to `max`.
    template <class Json>
    std::int64_t Int64(const Json& j, std::int64_t min, std::int64_t max) const {
        if (j.is_number_integer()) {
            if (j.is_number_unsigned()) {
                const auto u = j.template get<std::uint64_t>();
                if (max >= 0 && u <= static_cast<std::uint64_t>(max) &&
                    static_cast<std::int64_t>(u) >= min)
                    return static_cast<std::int64_t>(u);
            } else {
                const auto v = j.template get<std::int64_t>();
                if (v >= min && v <= max) return v;
            }
        }
        Fail(WholeNumberText(min, max));
    }
    /// A whole number that fits an int, from `min` to `max`.
    template <class Json>
    int Int(const Json& j, int min = std::numeric_limits<int>::min(),
            int max = std::numeric_limits<int>::max()) const {
        return static_cast<int>(Int64(j, min, max));
    }
    /// A finite number from `min` to `max`.
    template <class Json>
    float Float(const Json& j, float min = -std::numeric_limits<float>::max(),
                float max = std::numeric_limits<float>::max()) const {
        if (j.is_number()) {
            const double v = j.template get<double>();
            if (std::isfinite(v) && v >= min && v <= max) return static_cast<float>(v);
        }
        Fail(NumberText(min, max));
    }
    /// true or false.
    template <class Json>
    bool Bool(const Json& j) const {
        if (!j.is_boolean()) Fail("must be true or false");
        return j.template get<bool>();
    }
    /// A text of at most `maxBytes` bytes.
    template <class Json>
    std::string Text(const Json& j, std::size_t maxBytes = kMaxTextBytes) const {
        if (!j.is_string()) Fail("must be a text");
        const auto& text = j.template get_ref<const typename Json::string_t&>();
        if (text.size() > maxBytes)
            Fail("must be a text of at most " + std::to_string(maxBytes) + " bytes");
        return text;
    }
    /// An object; `what` says what it holds ("an object of StageManager fields").
    template <class Json>
    const Json& Object(const Json& j, const std::string& what = "an object") const {
        if (!j.is_object()) Fail("must be " + what);
        return j;
    }
    /// A list of at most `maxSize` items; `what` says what it holds.
    template <class Json>
    const Json& List(const Json& j, std::size_t maxSize = kMaxListSize,
                     const std::string& what = "a list") const {
        if (!j.is_array()) Fail("must be " + what);
        if (j.size() > maxSize)
            Fail("must be a list of at most " + std::to_string(maxSize) + " items");
        return j;
    }
    /// Member `key` of an object, or nullptr when it is absent (or `j` is no object).
    template <class Json>
    static const Json* Find(const Json& j, std::string_view key) {
        if (!j.is_object()) return nullptr;
        const auto found = j.find(key);
        return found == j.end() ? nullptr : &*found;
    }

  private:
    static std::string WholeNumberText(std::int64_t min, std::int64_t max);
    static std::string NumberText(float min, float max);

    std::string file_;
    std::string path_;
};

}  // namespace hoopfall
