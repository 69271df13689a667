// What the death dialog says happens next, from the dying character and both characters' lives.
#pragma once

#include <optional>
#include <string>

namespace tw::menus {

enum class DeathOutcomeKind { respawn, donate, carryOnAlone, gameOver };

struct DeathOutcome {
    DeathOutcomeKind kind = DeathOutcomeKind::respawn;
    /// donate: the character giving lives and the one receiving them; carryOnAlone: survivor and dying one.
    std::string donor;
    std::string receiver;
    int livesDonated = 0;
    friend bool operator==(const DeathOutcome&, const DeathOutcome&) = default;
};

/// Lives are counts, or none for "infinite" (infinitely many).
DeathOutcome deathOutcome(const std::string& dyingCharacterName, std::optional<int> tibbitLives,
                          std::optional<int> wendleLives);

} // namespace tw::menus
