// The order in which room ids are listed: digit runs by value, letters without regard to case or accents.
#pragma once

#include <string_view>

namespace tw {

/// Negative, zero or positive as `a` sorts before, equal to or after `b` ("grimhold2" before "grimhold10",
/// "X3" between "x2" and "x10").
int naturalCompare(std::string_view a, std::string_view b);

inline bool naturalLess(std::string_view a, std::string_view b) {
    return naturalCompare(a, b) < 0;
}

} // namespace tw
