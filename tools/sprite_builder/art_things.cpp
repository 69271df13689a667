// Mechanisms and on-screen controls drawn as boxes or pixel by pixel, and the dispatch to the families of things
// that have files of their own (the modelled things are in assets/sprites/models/things.json).
#include "art.h"
#include "box_art.h"
#include "iso_render.h"
#include "planet_names.h"
#include "thing_art.h"

#include <cmath>
#include <numbers>

namespace tw::art {

namespace {

const double c = 6;

/// A 16 x 16 x 12 box in the large cell, faces painted by `shader`.
Art blockCell(const ArtStyle& style, const FaceShader& shader, Vec3 size = {16, 16, 12}, Vec3 at = {}) {
    Art art{Canvas(32, 28), CellKind::large, std::nullopt, Canvas(32, 28)};
    drawBox(art.image, 16, 28, size, shader, at);
    drawBox(
        art.topMask, 16, 28, size,
        [](Face face, double, double) -> std::optional<Rgba> {
            if (face == Face::top) {
                return Rgba{255, 255, 255, 255};
            }
            return std::nullopt;
        },
        at);
    art.image.outline(style(style.outline));
    return art;
}

std::string step(const Ramp& ramp, Face face) {
    return face == Face::top ? ramp.light : face == Face::left ? ramp.mid : ramp.dark;
}

Art conveyorArt(int axis, int frame, const ArtStyle& style) {
    // A rubber belt with bright cleats over a row of rollers. Each of the seven frames moves the cleats on by a
    // seventh of their spacing and turns the rollers' spokes by a seventh of half a turn, so the loop is seamless
    // and the belt is seen to run.
    const double spacing = 8;
    double shift = frame * spacing / 7;
    double spin = frame * std::numbers::pi / 7;
    return blockCell(style, [&style, axis, shift, spin, spacing](Face face, double u, double v) -> std::optional<Rgba> {
        if (face == Face::top) {
            double along = axis == 0 ? u : v;
            double across = axis == 0 ? v : u;
            if (across < 1.2 || across > 14.8) {
                return style(style.metal.light);
            }
            double phase = wrap(along - shift, spacing);
            bool cleat = phase < 1.6;
            bool cleatShadow = phase >= 1.6 && phase < 2.4;
            return style(cleat ? style.stone.light : cleatShadow ? style.metal.deep : style.metal.dark);
        }
        bool runningFace = (axis == 0) == (face == Face::left);
        if (v > 9.5) {
            // The belt wrapping over the end and along the side, its cleats passing with it.
            bool cleat = runningFace && wrap(u - shift, spacing) < 1.6;
            return style(cleat ? style.stone.mid : style.metal.dark);
        }
        if (runningFace) {
            double cu = wrap(u, 4) - 2;
            double cv = v - 5;
            double r = std::hypot(cu, cv);
            if (r < 1.8) {
                double angle = std::atan2(cv, cu) - spin;
                bool spoke = std::abs(std::sin(angle)) < 0.35 && r > 0.5;
                return style(r < 0.6 ? style.metal.deep : spoke ? style.metal.dark : style.stone.light);
            }
        }
        if (v < 1.5) {
            return style(style.metal.deep);
        }
        return style(step(style.metal, face));
    });
}

Art buttonArt(const std::string& part, const ArtStyle& style) {
    // The arcade button of the on-screen controls, seen from the front: a rim and a cap in the hue colours
    // (recoloured per action) with a surface for the label.
    bool pressed = part == "pressed";
    bool mask = part == "surfaceMask";
    Art art{Canvas(28, 20), CellKind::free, std::nullopt, Canvas(1, 1)};
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 28; ++x) {
            double dx = (x + 0.5 - 14) / 13.5;
            double rim = (y + 0.5 - 13) / 6.5;
            bool inRim = dx * dx + rim * rim <= 1 || (std::abs(dx) <= 1 && y >= 13 && y < 17);
            double capY = (y + 0.5 - (pressed ? 10 : 8)) / 6.0;
            double capX = (x + 0.5 - 14) / 11.5;
            bool inCap = capX * capX + capY * capY <= 1 || (std::abs(capX) <= 1 && y >= (pressed ? 10 : 8) && y < 13);
            if (mask) {
                if (inCap && capX * capX + capY * capY <= 1) {
                    art.image.set(x, y, Rgba{255, 255, 255, 255});
                }
                continue;
            }
            if (inCap) {
                bool top = capX * capX + capY * capY <= 1;
                art.image.set(x, y, style(top ? style.hue.light : style.hue.dark));
            } else if (inRim) {
                art.image.set(x, y, style(y > 14 ? style.metal.dark : style.metal.mid));
            }
        }
    }
    if (!mask) {
        art.image.outline(style(style.outline));
    }
    return art;
}

} // namespace

std::optional<Art> drawThingArt(const std::string& id, const ArtStyle& style) {
    auto is = [&](const char* prefix) { return startsWith(id, prefix); };
    if (is("conveyor.d")) {
        return conveyorArt(id[10] - '0', id.back() - '0', style);
    }
    if (id == "button" || id == "button.pressed" || id == "button.surfaceMask") {
        return buttonArt(id == "button" ? "" : id.substr(7), style);
    }
    if (id == "joystick.whole") {
        return joystickWholeArt(style);
    }
    if (is("teleporter")) {
        return teleporterArt(false, id == "teleporter" ? 0 : id.back() - '0', style);
    }
    if (is("portableTeleporter")) {
        return teleporterArt(true, id == "portableTeleporter" ? 0 : id.back() - '0', style);
    }
    if (is("lamp.")) {
        return lampArt(is("lamp.on"), id.back() - '0', style);
    }
    if (is("mirror.")) {
        return mirrorArt(id.substr(7), style);
    }
    if (is("lightBeam.terminus.")) {
        return lightBeamArt(id.back() - '0', true, style);
    }
    if (is("lightBeam.")) {
        return lightBeamArt(id.back() - '0', false, style);
    }
    if (is("planet.") && isPlanetName(id.substr(7))) {
        return planetIconArt(id.substr(7), style);
    }
    return std::nullopt;
}

} // namespace tw::art
