/*
 * Holds the parts of the reader that do not depend on the JSON type: the wording of range errors,
 * the escaping of quoted text and the guarded parse. ReadContent fetches a file's text and hands
 * it to Parse, which checks size before parsing and depth during it. Failures of both are thrown
 * with an empty path, as they concern the whole file.
 */
#include "content/JsonReader.h"

#include <optional>

#include "platform/ContentFolder.h"

namespace hoopfall {

using nlohmann::ordered_json;

namespace {

/// A bound at the end of its type's range is left out of messages ("" here): it is no limit.
template <class T>
std::string Bound(T value) {
    // The test is on the type passed in: limits of int that arrive as 64-bit numbers are not the
    // ends of that type and are printed.
    if (value == std::numeric_limits<T>::max() || value == std::numeric_limits<T>::lowest())
        return {};
    if constexpr (std::is_floating_point_v<T>) {
        // to_string gives six decimals: 0.5 becomes "0.500000" and is cut to "0.5", and 1 goes
        // from "1.000000" through "1." to "1".
        std::string text = std::to_string(value);
        while (text.size() > 1 && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    } else {
        return std::to_string(value);
    }
}

template <class T>
std::string RangeText(const std::string& kind, T min, T max) {
    const std::string low = Bound(min), high = Bound(max);
    if (low.empty() && high.empty()) return "must be " + kind;
    if (high.empty()) return "must be " + kind + " of " + low + " or more";
    if (low.empty()) return "must be " + kind + " of " + high + " or less";
    return "must be " + kind + " from " + low + " to " + high;
}

}  // namespace

std::string JsonReader::WholeNumberText(std::int64_t min, std::int64_t max) {
    return RangeText("a whole number", min, max);
}

std::string JsonReader::NumberText(float min, float max) {
    return RangeText("a number", min, max);
}

std::string JsonReader::OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed, and then the bytes of UTF-8 letters would be negative and pass
        // for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            // A tab, byte 9, comes out as \x09.
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

ordered_json JsonReader::Parse(const std::string& file, std::string_view text) {
    if (text.size() > kMaxFileBytes)
        throw platform::ContentError(file, "",
                                     "is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    bool tooDeep = false;
    // The root has depth 0, so 48 nested levels pass and the 49th sets the flag.
    const ordered_json::parser_callback_t limitDepth =
        [&tooDeep](int depth, ordered_json::parse_event_t event, ordered_json&) {
            if ((event == ordered_json::parse_event_t::object_start ||
                 event == ordered_json::parse_event_t::array_start) &&
                depth >= kMaxDepth)
                tooDeep = true;
            // Dropping every value past the limit keeps the tree small until the parse ends.
            return !tooDeep;
        };
    ordered_json root;
    try {
        // The base exception is caught below because a number such as 1e999 raises out_of_range
        // and not parse_error.
        root = ordered_json::parse(text.begin(), text.end(), limitDepth);
    } catch (const ordered_json::exception& e) {
        throw platform::ContentError(file, "", std::string("is not valid JSON: ") + e.what());
    }
    if (tooDeep)
        throw platform::ContentError(
            file, "",
            "nests lists and objects deeper than " + std::to_string(kMaxDepth) + " levels");
    return root;
}

ordered_json JsonReader::ReadContent(const std::string& file) {
    std::optional<std::string> text = platform::ContentFolder::ReadText(file);
    if (!text)
        throw platform::ContentError(
            file, "", "cannot be read from " + platform::ContentFolder::PathOf(file));
    return Parse(file, *text);
}

}  // namespace hoopfall
