// Where each part of the HUD and of the on-screen controls sits on a screen of W x H game pixels, with and
// without the on-screen controls, and how a pointer on the joystick becomes a walking direction.
#pragma once

#include "campaign/geometry.h"
#include "render/gfx/scene.h"

namespace tw::render {

/// -1 for tibbit (the left half), +1 for wendle (the right half).
inline constexpr double tibbitSide = -1;
inline constexpr double wendleSide = 1;

struct CharacterHudPlaces {
    gfx::Vec2 picture;
    gfx::Vec2 lives;
    gfx::Vec2 shield;
    gfx::Vec2 skill;
};

struct HudPlaces {
    CharacterHudPlaces tibbit;
    CharacterHudPlaces wendle;
    /// Shown only without on-screen controls.
    gfx::Vec2 doughnuts;
    gfx::Vec2 hooter;
    gfx::Vec2 bag;
    gfx::Vec2 carried;
    gfx::Vec2 menu;
    gfx::Vec2 map;
    gfx::Vec2 turnAnticlockwise;
    gfx::Vec2 turnClockwise;
    gfx::Vec2 fps;
};

HudPlaces hudPlaces(const Xy& screen, bool onScreenControls);

struct ControlPlaces {
    /// The button nest; the buttons are placed relative to it.
    gfx::Vec2 nest;
    gfx::Vec2 jump{0, 15};
    gfx::Vec2 carry{-30, 0};
    gfx::Vec2 carryAndJump{0, -15};
    gfx::Vec2 fire{30, 0};
    gfx::Vec2 joystick;
};

ControlPlaces controlPlaces(const Xy& screen);

/// The pointer's place within the joystick, `offset` = pointer - joystick centre in game pixels of the unturned
/// screen (pointers are turned back with the picture before they get here), as a walking direction: divided by the
/// joystick's half size, negated, turned by -45 degrees into the world, snapped onto an axis within 30 degrees of
/// it, and doubled.
Xyz joystickDirection(const gfx::Vec2& offset, const gfx::Vec2& halfSize);

} // namespace tw::render
