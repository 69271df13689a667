// English relative times ("3 days ago", "yesterday", "in 2 hours") for the community dialog's hints.
#pragma once

#include <string>

namespace tw {

/// The wording of `secondsFromNow` (negative: in the past): the largest unit of second, minute, hour, day,
/// week, month and year in which it stays below the next unit's size, rounded, with words for the nearest
/// values ("now", "yesterday", "last week", "next month", "this year").
std::string relativeTimeText(double secondsFromNow);

/// Seconds since the epoch of an ISO 8601 timestamp as the database sends it ("2026-11-03T10:15:00.123+00:00",
/// a "Z" or an offset); throws naming the text when it is not one.
double parseTimestampSeconds(const std::string& timestamp);

} // namespace tw
