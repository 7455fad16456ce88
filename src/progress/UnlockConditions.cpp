/*
 * One table of value and name pairs serves both directions, so a name that is written also reads
 * back. A new condition needs a row here and a larger array size.
 */
#include "progress/UnlockConditions.h"

#include <array>
#include <utility>

namespace hoopfall {

namespace {
constexpr std::array<std::pair<UnlockConditions, std::string_view>, 5> kNames{{
    {UnlockConditions::Star, "Star"},
    {UnlockConditions::VideoReward, "VideoReward"},
    {UnlockConditions::Mission, "Mission"},
    {UnlockConditions::DailyLogin, "DailyLogin"},
    {UnlockConditions::Spin, "Spin"},
}};
}  // namespace

std::string_view UnlockConditionsName(UnlockConditions condition) {
    for (const auto& [value, name] : kNames)
        if (value == condition) return name;
    // Reached only by a value without a row.
    return "Star";
}

std::optional<UnlockConditions> ParseUnlockConditions(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace hoopfall
