// The speed and physics constants of the whole engine, and the speeds derived from per-type speed factors.
#pragma once

#include "campaign/definition_enums.h"
#include "campaign/item_type.h"

#include <numbers>
#include <optional>

namespace tw {

inline constexpr double gravityAcceleration = 0.0002;
inline constexpr double speedUnit = 0.025;
inline constexpr double speedCapFactor = 1.5;
inline constexpr double walkingAcceleration = 0.00015;
inline constexpr double liftAcceleration = gravityAcceleration * 0.13;
inline constexpr double liftTopSpeed = 0.072 * 0.85;
inline constexpr double shieldDurationMs = 60000;
inline constexpr double standingGraceMs = 1000.0 / 12.0;
inline constexpr double latentMovementDelayMs = 80;
inline constexpr int pushChainDepth = 8;
inline constexpr double backOffProjection = 0.44;
inline constexpr double maxSubStepMs = 1000.0 / 110.0;

/// The fastest fall: tibbit and the joined character glide.
double terminalFallSpeed(ItemType type);

/// The per-kind speed factor of monsters.
inline double monsterSpeedFactor(MonsterKind kind) {
    switch (kind) {
    case MonsterKind::dalek:
    case MonsterKind::emperorsGuardian:
        return std::numbers::sqrt2;
    case MonsterKind::bubbleRobot:
        return (std::numbers::sqrt2 + 1) / 2;
    case MonsterKind::homingBot:
        return 2;
    case MonsterKind::elephantHead:
        return 0;
    case MonsterKind::cyberman:
    case MonsterKind::skiHead:
    case MonsterKind::helicopterBug:
    case MonsterKind::monkey:
    case MonsterKind::elephant:
    case MonsterKind::emperor:
    case MonsterKind::computerBot:
    case MonsterKind::turtle:
        return 1;
    }
    return 1;
}

// Inline, as are the speeds below: the tick asks for the speed cap of every moving item and the speed of every
// monster several times per sub-step.
/// The per-type speed factor (per kind for monsters); none for types without a speed cap.
inline std::optional<double> speedFactor(ItemType type, std::optional<MonsterKind> kind = std::nullopt) {
    switch (type) {
    case ItemType::tibbit:
    case ItemType::charles:
    case ItemType::movingPlatform:
    case ItemType::floatingText:
        return 1;
    case ItemType::wendle:
    case ItemType::firedDoughnut:
        return 2;
    case ItemType::ball:
        return 2.625;
    case ItemType::monster:
        if (kind) {
            return monsterSpeedFactor(*kind);
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

inline double airSpeedOfFactor(double factor) {
    return factor * speedUnit;
}
inline double groundSpeedOfFactor(double factor) {
    return (factor * 0.8 + 0.4) * speedUnit;
}

/// Ground speed of a type; none when it has no speed factor.
inline std::optional<double> groundSpeed(ItemType type, std::optional<MonsterKind> kind = std::nullopt) {
    if (const auto factor = speedFactor(type, kind)) {
        return groundSpeedOfFactor(*factor);
    }
    return std::nullopt;
}
inline std::optional<double> airSpeed(ItemType type, std::optional<MonsterKind> kind = std::nullopt) {
    if (const auto factor = speedFactor(type, kind)) {
        return airSpeedOfFactor(*factor);
    }
    return std::nullopt;
}

/// Initial upward velocity for a jump of the given height (1.1 of the height is clearance, not launch).
double jumpVelocityForHeight(double height);

enum class JumpKey { tibbit, tibbitOnSpring, wendle, wendleOnSpring };
double jumpVelocity(JumpKey key);

} // namespace tw
