// Score and rank.
#include "app/menus/score.h"

#include <array>
#include <utility>

namespace tw::menus {

// Computes a score with its maximum and rank, and formats numbers for display. With 150 rooms the
// maximum is 24000 + 50000 + 20000 = 94000, the figure the rank bounds are divided by.
Score scoreFor(long long explored, long long liberated, long long freeCharacters, long long campaignRooms) {
    Score result;
    result.score = explored * 160 + liberated * 10000 + freeCharacters * 10000;
    result.maximum = campaignRooms * 160 + 5 * 10000 + 2 * 10000;
    const double p = result.maximum > 0 ? static_cast<double>(result.score) / static_cast<double>(result.maximum) : 0;
    static const std::array<std::pair<double, const char*>, 6> ranks{{
        {8000.0 / 94000, "beginner"},
        {20000.0 / 94000, "novice"},
        {30000.0 / 94000, "spy"},
        {55000.0 / 94000, "master-spy"},
        {84000.0 / 94000, "hero"},
        {1, "liberator"},
    }};
    result.rank = "completionist";
    // The bounds rise and the first one above p wins: exactly 20000 of 94000 is not below
    // "novice", so it ranks "spy". At p = 1 or more none matches and "completionist" stays.
    for (const auto& [bound, rank] : ranks) {
        if (p < bound) {
            result.rank = rank;
            break;
        }
    }
    return result;
}

std::string withThousandsSeparators(long long value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    // Working from the right keeps the positions still to come valid: "114160" gets its comma at
    // 3, and i = 0 ends the loop before a leading comma.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(static_cast<std::size_t>(i), ",");
    }
    return negative ? "-" + digits : digits;
}

} // namespace tw::menus
