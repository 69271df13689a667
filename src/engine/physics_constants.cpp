// Per-type speed factors and the jump velocity table.
#include "engine/physics_constants.h"

#include <numbers>

namespace tw {

double terminalFallSpeed(ItemType type) {
    if (type == ItemType::tibbit || type == ItemType::tibbitWendle) {
        return 12.0 * 2 / 1000;
    }
    return 12.0 * 6 / 1000;
}

namespace {

double monsterSpeedFactor(MonsterKind kind) {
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

} // namespace

std::optional<double> speedFactor(ItemType type, std::optional<MonsterKind> kind) {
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

std::optional<double> groundSpeed(ItemType type, std::optional<MonsterKind> kind) {
    if (const auto factor = speedFactor(type, kind)) {
        return groundSpeedOfFactor(*factor);
    }
    return std::nullopt;
}

std::optional<double> airSpeed(ItemType type, std::optional<MonsterKind> kind) {
    if (const auto factor = speedFactor(type, kind)) {
        return airSpeedOfFactor(*factor);
    }
    return std::nullopt;
}

double jumpVelocityForHeight(double height) {
    const double t = height - 1.1;
    const double n = 20 * t;
    return (t + 0.5 * gravityAcceleration * n * n) / n;
}

double jumpVelocity(JumpKey key) {
    switch (key) {
    case JumpKey::tibbit:
        return jumpVelocityForHeight(12 * 2.6 + 1.1);
    case JumpKey::tibbitOnSpring:
        return jumpVelocityForHeight(12 * 2.6 + 1.1 + 12);
    case JumpKey::wendle:
        return jumpVelocityForHeight(12 + 1 + 1.1);
    case JumpKey::wendleOnSpring:
        return jumpVelocityForHeight(12 + 1 + 1.1 + 12);
    }
    return 0;
}

} // namespace tw
