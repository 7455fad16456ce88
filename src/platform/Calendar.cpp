/*
 * Turns calendar days into text and back, counts the days between two of them, and supplies the
 * current day. Today reads the device's local clock unless an override is set, in which case the
 * clock is not consulted.
 */
#include "platform/Calendar.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace hoopfall::platform {

std::string Date::ToText() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d 00:00:00", year, month, day);
    return buffer;
}

std::optional<Date> Date::Parse(std::string_view text) {
    // The length test comes first, so that the fixed positions read below all exist.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](size_t from, size_t count) -> int {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) {
            // -1 can't clash with a real value, since digits alone never give a negative here.
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    Date d{number(0, 4), number(5, 2), number(8, 2)};
    if (d.year < 0 || d.month < 0 || d.day < 0) return std::nullopt;
    std::chrono::year_month_day ymd{std::chrono::year{d.year},
                                    std::chrono::month{static_cast<unsigned>(d.month)},
                                    std::chrono::day{static_cast<unsigned>(d.day)}};
    // Turns away days that don't exist: "2023-02-29" passes the digit checks but stops here.
    if (!ymd.ok()) return std::nullopt;
    if (text.size() > 10 && text[10] != ' ' && text[10] != 'T') return std::nullopt;
    return d;
}

int Date::DaysBetween(const Date& from, const Date& to) {
    auto days = [](const Date& d) {
        return std::chrono::sys_days{std::chrono::year{d.year} /
                                     std::chrono::month{static_cast<unsigned>(d.month)} /
                                     std::chrono::day{static_cast<unsigned>(d.day)}};
    };
    // 2024-02-28 to 2024-03-01 gives 2, as the leap day counts.
    return static_cast<int>((days(to) - days(from)).count());
}

Date Calendar::Today() {
    if (override_) return *override_;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace hoopfall::platform
