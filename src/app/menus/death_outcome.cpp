// The death dialog's outcome rules.
#include "app/menus/death_outcome.h"

#include <algorithm>
#include <limits>

namespace tw::menus {

namespace {

// Decides what follows a death by comparing the two life counts. A missing count becomes the
// largest long long, so infinite lives win an ordinary comparison and need no branch of their own.
// The joined character is judged on the lower and higher count, a single one on its own count and
// then the other's.
long long countOf(std::optional<int> lives) {
    return lives ? *lives : std::numeric_limits<long long>::max();
}

} // namespace

DeathOutcome deathOutcome(const std::string& dying, std::optional<int> tibbitLives, std::optional<int> wendleLives) {
    const long long tibbit = countOf(tibbitLives);
    const long long wendle = countOf(wendleLives);
    if (dying == "tibbitWendle") {
        const long long lo = std::min(tibbit, wendle);
        const long long hi = std::max(tibbit, wendle);
        // With one count at most 1 and the other at least 2, the two can't tie, so the larger
        // marks the donor. Counts 5 and 1 donate 2.
        if (lo <= 1 && hi >= 2) {
            const bool tibbitGives = tibbit > wendle;
            return {DeathOutcomeKind::donate, tibbitGives ? "tibbit" : "wendle", tibbitGives ? "wendle" : "tibbit",
                    hi == 2 ? 1 : 2};
        }
        if (lo <= 1) {
            return {DeathOutcomeKind::gameOver, {}, {}, 0};
        }
        return {DeathOutcomeKind::respawn, {}, {}, 0};
    }
    const bool isTibbit = dying == "tibbit";
    const long long own = isTibbit ? tibbit : wendle;
    const long long other = isTibbit ? wendle : tibbit;
    const std::string otherName = isTibbit ? "wendle" : "tibbit";
    if (own > 1) {
        return {DeathOutcomeKind::respawn, {}, {}, 0};
    }
    if (other >= 2) {
        // A donor with exactly 2 gives 1 and so keeps one; with 3 or more it gives 2.
        return {DeathOutcomeKind::donate, otherName, dying, other == 2 ? 1 : 2};
    }
    if (other >= 1) {
        return {DeathOutcomeKind::carryOnAlone, otherName, dying, 0};
    }
    return {DeathOutcomeKind::gameOver, {}, {}, 0};
}

} // namespace tw::menus
