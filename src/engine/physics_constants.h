// The speed and physics constants of the whole engine, and the speeds derived from per-type speed factors.
#pragma once

#include "campaign/definition_enums.h"
#include "campaign/item_type.h"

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

/// The per-type speed factor (per kind for monsters); none for types without a speed cap.
std::optional<double> speedFactor(ItemType type, std::optional<MonsterKind> kind = std::nullopt);

inline double airSpeedOfFactor(double factor) {
    return factor * speedUnit;
}
inline double groundSpeedOfFactor(double factor) {
    return (factor * 0.8 + 0.4) * speedUnit;
}

/// Ground speed of a type; none when it has no speed factor.
std::optional<double> groundSpeed(ItemType type, std::optional<MonsterKind> kind = std::nullopt);
std::optional<double> airSpeed(ItemType type, std::optional<MonsterKind> kind = std::nullopt);

/// Initial upward velocity for a jump of the given height (1.1 of the height is clearance, not launch).
double jumpVelocityForHeight(double height);

enum class JumpKey { tibbit, tibbitOnSpring, wendle, wendleOnSpring };
double jumpVelocity(JumpKey key);

} // namespace tw
