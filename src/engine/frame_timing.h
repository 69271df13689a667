// How much game time one displayed frame advances, and how it is split into sub-steps.
#pragma once

#include <optional>

namespace tw {

/// The game-speed settings offered to the player, and the default.
inline constexpr double defaultGameSpeed = 1.2;
/// The frame clock's longest frame; longer gaps (a stall, a hidden window) are cut to this.
inline constexpr double longestFrameMs = 100;

/// What the open menus mean for the simulation this frame.
struct MenuSituation {
    bool anyMenuOpen = false;
    /// The death menu is the only menu that lets time run on (slowly).
    bool deathMenuOnTop = false;
    /// Death animation time left (the dying character's `expires` - room time), when known.
    std::optional<double> deathTimeLeftMs;
};

double speedCoefficient(double gameSpeed, const MenuSituation& menus);
double frameDelta(double elapsedRealMs, double coefficient);
/// n = max(1, ceil(delta / (1000 / 110))) equal steps.
int subStepCount(double deltaMs);

} // namespace tw
