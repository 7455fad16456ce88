#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hoopfall::platform {

/// A calendar day, for the daily log-in rollover.
struct Date {
    int year = 1970;
    int month = 1;  ///< 1 to 12
    int day = 1;    ///< 1 to 31

    /// The date as text: "YYYY-MM-DD 00:00:00" (midnight of that day).
    std::string ToText() const;
    /// Reads the form ToText writes; a time after the date is allowed and ignored.
    static std::optional<Date> Parse(std::string_view text);
    /// Whole days from `from` to `to` (negative when `to` is earlier).
    static int DaysBetween(const Date& from, const Date& to);
    bool operator==(const Date&) const = default;
};

/// Today's date on the device's local clock, with an override for tests and support runs.
class Calendar {
  public:
    static Date Today();
    static void SetToday(const Date& date) { override_ = date; }
    static void ClearToday() { override_.reset(); }

  private:
    static inline std::optional<Date> override_;
};

}  // namespace hoopfall::platform
