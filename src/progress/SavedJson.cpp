/*
 * Reads counters out of a parsed JSON object in two steps: Fit forces a number into 0 to the
 * largest int, and Exact tells whether that changed it, which decides if a repair note is added.
 * Parse must succeed first, because Count and Counts look keys up in the root it fills. An absent
 * key gives the fallback with no note.
 */
#include "progress/SavedJson.h"

#include <cmath>
#include <limits>

#include "content/JsonReader.h"
#include "platform/ContentError.h"

namespace hoopfall {

using nlohmann::ordered_json;

bool SavedJson::Parse(const std::string& text, std::string& error) {
    try {
        root_ = JsonReader::Parse(record_, text);
    } catch (const platform::ContentError& e) {
        error = e.what();
        return false;
    }
    if (!root_.is_object()) {
        error = "not a JSON object";
        return false;
    }
    return true;
}

bool SavedJson::Fit(const ordered_json& value, int& out) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // The unsigned test comes first because is_number_integer is also true for unsigned values,
    // and reading a huge one as int64 would turn it negative and so into 0.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        out = v > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        out = v < 0 ? 0 : v > kMax ? kMax : static_cast<int>(v);
        return true;
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // The negated test also catches NaN, and the upper test keeps out values whose cast to int
        // would be undefined; 7.9 becomes 7.
        out = !(v > 0) ? 0 : v >= static_cast<double>(kMax) ? kMax : static_cast<int>(v);
        return true;
    }
    return false;
}

bool SavedJson::Exact(const ordered_json& value, int fitted) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() == static_cast<std::uint64_t>(fitted);
    // A float is never exact, so 5.0 is read as 5 but still noted.
    return value.is_number_integer() && value.get<std::int64_t>() == fitted;
}

int SavedJson::Count(const char* key, int fallback) {
    const ordered_json* value = JsonReader::Find(root_, key);
    if (!value) return fallback;
    int out = fallback;
    if (!Fit(*value, out)) {
        repairs_.push_back(record_ + "." + key + " was not a number");
        return fallback;
    }
    if (!Exact(*value, out))
        repairs_.push_back(record_ + "." + key + " was held to " + std::to_string(out));
    return out;
}

std::vector<int> SavedJson::Counts(const char* key, std::vector<int> fallback) {
    const ordered_json* value = JsonReader::Find(root_, key);
    if (!value) return fallback;
    if (!value->is_array()) {
        repairs_.push_back(record_ + "." + key + " was not a list");
        return fallback;
    }
    std::vector<int> out;
    bool changed = value->size() > kMaxListSize;
    for (size_t i = 0; i < value->size() && i < kMaxListSize; ++i) {
        int item = 0;
        const ordered_json& v = (*value)[i];
        // An item that is no number stays in the list as 0, so later items keep their index: [2,
        // "x", -4] gives [2, 0, 0].
        if (!Fit(v, item) || !Exact(v, item)) changed = true;
        out.push_back(item);
    }
    if (changed) repairs_.push_back(record_ + "." + key + " held values that are no counters");
    return out;
}

}  // namespace hoopfall
