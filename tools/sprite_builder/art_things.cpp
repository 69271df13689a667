// Scenery, mechanisms, pickups and on-screen controls, modelled from rounded parts or drawn as boxes.
#include "art.h"
#include "box_art.h"
#include "iso_render.h"
#include "model_parts.h"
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

Art liftArt(int frame, const ArtStyle& style) {
    // The lift's works under its platform: a bolted base plate, a telescopic ram, and a ring of eight lamps
    // round the base whose lit pair chases round frame by frame.
    Model model;
    model.parts.push_back(box({c, c, 1.0}, {5.8, 5.8, 1.0}, 0.8, style.metal));
    model.parts.push_back(cylinder({c, c, 3.4}, 2.6, 1.6, style.metal));
    model.parts.push_back(cylinder({c, c, 6.4}, 2.0, 1.6, style.stone));
    model.parts.push_back(cylinder({c, c, 9.2}, 1.5, 1.4, style.stone));
    for (int i = 0; i < 8; ++i) {
        double a = i * std::numbers::pi / 4 + std::numbers::pi / 8;
        bool lit = i % 4 == frame - 1;
        model.parts.push_back(flatSphere({c + std::cos(a) * 4.4, c + std::sin(a) * 4.4, 2.1}, 0.75,
                                         lit ? style.gold.light : style.metal.deep));
    }
    return smallModelArt(model, style);
}

Art liftPlatformArt(const ArtStyle& style) {
    // The platform itself: a hue deck on a metal rim, with a bolt at each corner.
    Model model;
    model.parts.push_back(box({c, c, 10.8}, {6, 6, 0.8}, 0.5, style.metal));
    model.parts.push_back(box({c, c, 11.5}, {5.4, 5.4, 0.5}, 0.4, style.thingHue));
    for (double x : {1.6, 10.4}) {
        for (double y : {1.6, 10.4}) {
            model.parts.push_back(flatSphere({x, y, 11.9}, 0.55, style.metal.mid));
        }
    }
    return smallModelArt(model, style);
}

Art springArt(double squash, const ArtStyle& style) {
    // A coil spring on a base plate under a padded cap; squashed, the coils crowd together and bulge.
    Model model;
    model.parts.push_back(cylinder({c, c, 0.8}, 5.2, 0.8, style.metal));
    const int coils = 4;
    double height = 9 * squash;
    for (int i = 0; i < coils; ++i) {
        model.parts.push_back(
            torus({c, c, 2.2 + (i + 0.5) * height / coils}, 3.6 + (1 - squash) * 0.8, 0.85, style.stone));
    }
    double top = 2.6 + height;
    model.parts.push_back(cylinder({c, c, top}, 5.0, 0.9, style.red));
    model.parts.push_back(cylinder({c, c, top + 1.1}, 3.6, 0.4, style.gold));
    return smallModelArt(model, style);
}

Art pickupCrown(const std::string& planet, const ArtStyle& style) {
    const Ramp& gem = planet == "grimhold"       ? style.red
                      : planet == "sandmere"     ? style.blue
                      : planet == "inkdeep"      ? style.green
                      : planet == "penitentiary" ? style.stone
                      : planet == "safari"       ? style.pink
                      : planet == "jail"         ? style.metal
                      : planet == "moonbase"     ? style.blue
                                                 : style.red;
    // A gold band round a velvet cap, its points tipped with the planet's gems, an orb on top and one big gem
    // set in the front of the band. Points and gems differ per planet so that each crown is its own.
    Model model;
    model.parts.push_back(cylinder({c, c, 2.6}, 5.0, 1.8, style.gold));
    model.parts.push_back(sphere({c, c, 4.2}, 4.2, planet == "grimhold" ? style.blue : style.red));
    int points = planet == "sandmere" ? 3 : planet == "safari" ? 6 : planet == "jail" ? 4 : 5;
    for (int i = 0; i < points; ++i) {
        double a = i * 2 * std::numbers::pi / points + std::numbers::pi / 4;
        Vec3 base{c + std::cos(a) * 4.6, c + std::sin(a) * 4.6, 4.0};
        model.parts.push_back(capsule(base, base + Vec3{std::cos(a) * 0.5, std::sin(a) * 0.5, 2.6}, 1.0, style.gold));
        model.parts.push_back(sphere(base + Vec3{std::cos(a) * 0.6, std::sin(a) * 0.6, 3.6}, 1.05, gem));
    }
    model.parts.push_back(sphere({c, c, 8.9}, 1.2, style.gold));
    model.parts.push_back(sphere({c - 3.6, c - 3.6, 2.8}, 1.3, gem));
    return smallModelArt(model, style);
}

Art rabbitArt(const std::string& gives, const ArtStyle& style) {
    // A stuffed white rabbit sitting up, long ears lined in pink, hugging a badge that says what it grants.
    Model model;
    model.parts.push_back(ellipsoid({c - 0.4, c, 4.0}, {3.8, 3.9, 3.9}, style.stone));
    model.parts.push_back(sphere({c + 0.6, c, 9.6}, 3.3, style.stone));
    for (int side : {-1, 1}) {
        model.parts.push_back(ellipsoid({c - 0.2, c + side * 1.6, 14.4}, {0.9, 1.1, 3.0}, style.stone));
        model.parts.push_back(ellipsoid({c + 0.5, c + side * 1.6, 14.4}, {0.4, 0.6, 2.2}, style.pink));
        model.parts.push_back(ellipsoid({c + 2.6, c + side * 2.4, 1.0}, {1.6, 1.0, 0.9}, style.stone));
        model.parts.push_back(flatSphere({c + 3.4, c + side * 1.3, 10.4}, 0.65, style.pupil));
    }
    model.parts.push_back(flatSphere({c + 3.9, c, 9.0}, 0.6, style.pink.mid));
    const Ramp& badge = gives == "extra-life" ? style.red
                        : gives == "fast"     ? style.gold
                        : gives == "shield"   ? style.blue
                                              : style.green;
    model.parts.push_back(ellipsoid({c + 3.5, c, 4.8}, {0.6, 2.0, 2.0}, badge));
    model.turn = -std::numbers::pi * 3 / 4;
    model.pivot = {c, c, 0};
    return smallModelArt(model, style);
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
    if (id == "lift.static") {
        return liftPlatformArt(style);
    }
    if (is("lift.")) {
        return liftArt(id.back() - '0', style);
    }
    if (is("spring.")) {
        double squash = id == "spring.released" ? 1.0 : id == "spring.compressed" ? 0.6 : 0.3;
        return springArt(squash, style);
    }
    if (is("switch.")) {
        // A lever in a slotted housing, thrown to one side or the other; the knob's colour says which.
        Model model;
        model.parts.push_back(box({c, c, 2.6}, {5.2, 5.2, 2.6}, 1.0, style.metal));
        model.parts.push_back(box({c, c, 5.2}, {1.0, 3.8, 0.3}, 0.3, style.metal));
        double lean = id == "switch.left" ? 3.8 : -3.8;
        model.parts.push_back(capsule({c, c, 4.6}, {c + lean * 0.3, c - lean, 11}, 0.8, style.stone));
        model.parts.push_back(
            sphere({c + lean * 0.3, c - lean, 11.4}, 2.0, id == "switch.left" ? style.green : style.red));
        return smallModelArt(model, style);
    }
    if (is("buttonInGame")) {
        // A floor button: a bevelled metal plate round a red dome that sinks flush when pressed.
        bool pressed = id == "buttonInGame.pressed";
        Model model;
        model.parts.push_back(box({8, 8, 0.8}, {7.2, 7.2, 0.8}, 0.7, style.metal));
        model.parts.push_back(cylinder({8, 8, 1.7}, 5.6, 0.25, style.stone));
        model.parts.push_back(ellipsoid({8, 8, 1.6}, {4.6, 4.6, pressed ? 0.6 : 2.0}, style.red));
        for (double x : {1.8, 14.2}) {
            for (double y : {1.8, 14.2}) {
                model.parts.push_back(flatSphere({x, y, 1.55}, 0.5, style.metal.deep));
            }
        }
        return largeModelArt(model, style);
    }
    if (id == "button" || id == "button.pressed" || id == "button.surfaceMask") {
        return buttonArt(id == "button" ? "" : id.substr(7), style);
    }
    if (is("joystick.")) {
        return joystickArt(id.substr(9), style);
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
    if (id == "hooter") {
        // A brass horn: a red squeeze bulb, a curved tube and a wide flared bell.
        Model model;
        model.parts.push_back(sphere({c - 4.4, c + 3.2, 4.2}, 2.4, style.red));
        model.parts.push_back(capsule({c - 2.6, c + 2.0, 4.4}, {c + 0.6, c - 0.4, 5.2}, 1.0, style.gold));
        model.parts.push_back(capsule({c + 0.6, c - 0.4, 5.2}, {c + 2.6, c - 2.2, 4.6}, 1.5, style.gold));
        model.parts.push_back(torus({c + 3.2, c - 2.8, 4.6}, 2.6, 0.7, style.gold));
        model.parts.push_back(sphere({c + 2.6, c - 2.2, 4.6}, 2.3, style.gold));
        return smallModelArt(model, style);
    }
    if (id == "bag") {
        // A stout sack tied at the neck with a red cord, its strap looped over the top.
        Model model;
        model.parts.push_back(ellipsoid({c, c, 4.6}, {4.6, 4.8, 4.6}, style.wood));
        model.parts.push_back(cylinder({c, c, 9.6}, 1.8, 0.9, style.wood));
        model.parts.push_back(torus({c, c, 9.2}, 2.0, 0.55, style.red));
        model.parts.push_back(ellipsoid({c, c, 11.2}, {2.6, 2.6, 1.2}, style.wood));
        model.parts.push_back(torus({c, c, 5.0}, 4.7, 0.5, style.red));
        model.parts.push_back(box({c + 4.2, c, 5.0}, {0.6, 1.4, 1.2}, 0.3, style.gold));
        return smallModelArt(model, style);
    }
    if (is("whiteRabbit.")) {
        std::string gives = id.substr(12);
        if (gives != "extra-life" && gives != "fast" && gives != "shield" && gives != "jumps") {
            return std::nullopt;
        }
        return rabbitArt(gives, style);
    }
    if (id == "scroll") {
        // A parchment rolled on two wooden rods, tied in the middle with a red ribbon and a seal.
        Model model;
        model.parts.push_back(capsule({c - 5, c + 1, 2.8}, {c + 5, c - 1, 2.8}, 2.8, style.stone));
        for (int end : {-1, 1}) {
            model.parts.push_back(
                capsule({c + end * 5.6, c - end * 1.1, 2.8}, {c + end * 6.6, c - end * 1.3, 2.8}, 1.2, style.wood));
        }
        model.parts.push_back(ellipsoid({c, c, 2.8}, {0.7, 3.1, 3.1}, style.red));
        model.parts.push_back(sphere({c - 1.2, c - 2.2, 3.4}, 1.2, style.red));
        return smallModelArt(model, style);
    }
    if (id == "crown.uncolourised") {
        return pickupCrown("penitentiary", style);
    }
    if (is("crown.") && isPlanetName(id.substr(6))) {
        return pickupCrown(id.substr(6), style);
    }
    if (is("planet.") && isPlanetName(id.substr(7))) {
        return planetIconArt(id.substr(7), style);
    }
    return std::nullopt;
}

} // namespace tw::art
