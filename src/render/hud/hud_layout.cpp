// The HUD's positions and the joystick's direction.
#include "render/hud/hud_layout.h"

#include <cmath>
#include <numbers>

namespace tw::render {

namespace {

// Computes positions from the screen size and turns joystick offsets into world directions,
// keeping no state. hudPlaces calls characterPlaces once for each character; side is -1 or +1, so
// one set of expressions mirrors the two about the middle. On a screen 256 wide without controls
// the pictures stand at 128 - 56 = 72 and 128 + 56 = 184.
CharacterHudPlaces characterPlaces(const Xy& screen, double side, bool controls) {
    const double w = screen.x;
    const double h = screen.y;
    const double upper = std::round(0.4 * h);
    CharacterHudPlaces places;
    places.picture = {w / 2 + side * (controls ? w / 2 - 24 : 56), controls ? upper - 22 : h - 24};
    places.lives = {w / 2 + side * (controls ? w / 2 - 24 : 24), controls ? upper + 16 : h};
    places.shield = {w / 2 + side * (controls ? std::round(w / 2) - 104 : 80), h};
    places.skill = {w / 2 + side * (controls ? std::round(w / 2) - 80 : 80), controls ? h : h - 24};
    return places;
}

} // namespace

HudPlaces hudPlaces(const Xy& screen, bool onScreenControls) {
    const double w = screen.x;
    const double h = screen.y;
    HudPlaces places;
    places.tibbit = characterPlaces(screen, tibbitSide, onScreenControls);
    places.wendle = characterPlaces(screen, wendleSide, onScreenControls);
    places.doughnuts = {w / 2 - 112, h - 32};
    places.hooter = {w / 2 - 112, h - 8};
    places.bag = {w / 2 + 112, h - 8};
    places.carried = {w / 2 + 112, h - 24};
    places.menu = {24, 24};
    places.map = {w - 24, 24};
    // The turn buttons are as wide as the menu and map buttons (16) and stand 16 pixels clear of them.
    places.turnAnticlockwise = {24 + 32, 24};
    places.turnClockwise = {w - 24 - 32, 24};
    places.fps = {w / 2 - 12, 8};
    return places;
}

ControlPlaces controlPlaces(const Xy& screen) {
    ControlPlaces places;
    places.nest = {screen.x - 44, screen.y - 20};
    places.joystick = {42, screen.y - 36};
    return places;
}

Xyz joystickDirection(const gfx::Vec2& offset, const gfx::Vec2& halfSize) {
    const double x = -offset.x / halfSize.x;
    const double y = -offset.y / halfSize.y;
    const double c = std::cos(-std::numbers::pi / 4);
    const double s = std::sin(-std::numbers::pi / 4);
    // Pushing fully right gives x = -1, y = 0, which turns into about (-0.71, 0.71).
    double wx = x * c - y * s;
    double wy = x * s + y * c;
    const double length = std::hypot(wx, wy);
    // A pointer exactly at the centre has no angle to snap and gives a zero direction.
    if (length > 0) {
        const double angle = std::atan2(wy, wx);
        const double quarter = std::numbers::pi / 2;
        const double nearestAxis = std::round(angle / quarter) * quarter;
        // An angle of 100 degrees snaps to 90, while 125 is 35 away from 90 and 55 from 180, so it
        // stays diagonal.
        if (std::abs(angle - nearestAxis) <= std::numbers::pi / 6) {
            // The cosine of a quarter turn comes out as a tiny number rather than 0; rounding
            // leaves exactly 0 or +-1, so the other axis gets no drift and the length is kept.
            wx = std::round(std::cos(nearestAxis)) * length;
            wy = std::round(std::sin(nearestAxis)) * length;
        }
    }
    return {2 * wx, 2 * wy, 0};
}

} // namespace tw::render
