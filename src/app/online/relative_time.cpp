// Relative-time wording in English with named nearest values, as browsers' relative-time formatting gives it.
#include "app/online/relative_time.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace tw {

namespace {

// Words a span of seconds in English and reads timestamps into seconds since the epoch; neither
// looks at the clock, so the caller supplies the difference to the present. The wording climbs the
// table of units, dividing the value until it is smaller than one of the next unit, and rounds
// only then. The rows must therefore run from the smallest unit to the largest, and a size of 0
// ends the climb at the last.
struct Unit {
    const char* name;
    double sizeInNextUnit;
    const char* previous;
    const char* current;
    const char* next;
};

// Seconds and minutes and hours have no words for one before or after, only for the present one.
const std::array<Unit, 7> units{{
    {"second", 60, nullptr, "now", nullptr},
    {"minute", 60, nullptr, "this minute", nullptr},
    {"hour", 24, nullptr, "this hour", nullptr},
    {"day", 7, "yesterday", "today", "tomorrow"},
    {"week", 4.34524, "last week", "this week", "next week"},
    {"month", 12, "last month", "this month", "next month"},
    {"year", 0, "last year", "this year", "next year"},
}};

std::string groupedDigits(long long value) {
    std::string digits = std::to_string(value);
    // Works from the right so that earlier insertions do not shift later ones: "1234567" gets
    // commas at 4 and then at 1, giving "1,234,567". A minus sign would count as a digit, so the
    // value must not be negative.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<size_t>(at), ",");
    }
    return digits;
}

std::string formatInUnit(double rounded, const Unit& unit) {
    if (rounded == 0) {
        return unit.current;
    }
    if (rounded == -1 && unit.previous) {
        return unit.previous;
    }
    if (rounded == 1 && unit.next) {
        return unit.next;
    }
    long long count = static_cast<long long>(std::fabs(rounded));
    std::string amount = groupedDigits(count) + " " + unit.name + (count == 1 ? "" : "s");
    return rounded < 0 ? amount + " ago" : "in " + amount;
}

/// Rounds half up, as the wording's rounding does (-2.5 becomes -2).
double roundHalfUp(double value) {
    return std::floor(value + 0.5);
}

} // namespace

std::string relativeTimeText(double secondsFromNow) {
    if (!std::isfinite(secondsFromNow)) {
        throw std::invalid_argument("relative time of a non-finite span");
    }
    double value = secondsFromNow;
    for (const auto& unit : units) {
        // The unrounded value is compared: 59.6 stays in seconds and reads "in 60 seconds". -90000
        // becomes -1500, -25 and then about -1.04 days, which reads "yesterday".
        if (unit.sizeInNextUnit == 0 || std::fabs(value) < unit.sizeInNextUnit) {
            return formatInUnit(roundHalfUp(value), unit);
        }
        value /= unit.sizeInNextUnit;
    }
    return formatInUnit(roundHalfUp(value), units.back());
}

double parseTimestampSeconds(const std::string& timestamp) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, consumed = 0;
    double second = 0;
    // The separator is matched but not counted, hence 6 fields. Seconds may reach 60.x for a leap
    // second.
    if (std::sscanf(timestamp.c_str(), "%4d-%2d-%2d%*1[T ]%2d:%2d:%lf%n", &year, &month, &day, &hour, &minute, &second,
                    &consumed) != 6 ||
        month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second < 0 || second >= 61) {
        throw std::invalid_argument("not a timestamp: " + timestamp);
    }
    std::string zone = timestamp.substr(static_cast<size_t>(consumed));
    int offsetMinutes = 0;
    if (!zone.empty() && zone != "Z") {
        int offsetHours = 0, offsetRest = 0;
        char sign = 0;
        if (std::sscanf(zone.c_str(), "%c%2d:%2d", &sign, &offsetHours, &offsetRest) < 2 ||
            (sign != '+' && sign != '-')) {
            throw std::invalid_argument("not a timestamp: " + timestamp);
        }
        offsetMinutes = (sign == '-' ? -1 : 1) * (offsetHours * 60 + offsetRest);
    }
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    // timegm takes the fields as UTC whatever the local zone, so the offset is subtracted:
    // 10:15+02:00 is 08:15 UTC.
    return static_cast<double>(timegm(&fields)) + second - offsetMinutes * 60.0;
}

} // namespace tw
