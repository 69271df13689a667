// Every monster, modelled from rounded parts and ray-marched in each facing it is drawn in.
#include "art.h"
#include "box_art.h"
#include "iso_render.h"
#include "model_parts.h"

#include <cmath>
#include <numbers>

namespace tw::art {

namespace {

// A monster stands on a 12 x 12 footprint; its centre column has 18 units of room above the floor in the
// 24 x 24 cell, so the models use all of it: at 24 pixels a small silhouette reads as a smudge.
const double c = 6;
const double pi = std::numbers::pi;

/// A part in one flat colour (visors, screens, glowing lamps) rather than the ramp it was made with.
Part flat(Part part, const std::string& colour) {
    part.ramp = nullptr;
    part.flat = colour;
    return part;
}

/// Two eyes on a front face at height z: whites `spread` apart at depth x, pupils looking ahead.
void eyes(Model& model, const ArtStyle& style, double x, double z, double spread, double size) {
    for (int side : {-1, 1}) {
        model.parts.push_back(flatSphere({x, c + side * spread, z}, size, style.eyeWhite));
        model.parts.push_back(
            flatSphere({x + size * 0.6, c + side * spread, z - size * 0.1}, size * 0.55, style.pupil));
    }
}

Model rollerBot(const ArtStyle& style, int frame, bool dark) {
    // A round-bellied robot balanced on one big tread wheel: a wide visor with a single roving eye, stubby
    // claw arms and an antenna whose lamp blinks between frames. The tread studs move a step as it rolls.
    Model model;
    const Ramp& shell = dark ? style.metal : style.red;
    const Ramp& trim = dark ? style.blue : style.gold;
    model.parts.push_back(sphere({c, c, 3.0}, 3.0, style.metal));
    for (int i = 0; i < 6; ++i) {
        double a = i * pi / 3 + (frame == 2 ? pi / 6 : 0);
        model.parts.push_back(flatSphere({c + std::cos(a) * 3.0, c, 3.0 + std::sin(a) * 3.0}, 0.6, style.metal.deep));
    }
    model.parts.push_back(ellipsoid({c, c, 8.2}, {4.5, 4.5, 3.8}, shell));
    model.parts.push_back(torus({c, c, 7.2}, 4.4, 0.75, trim));
    model.parts.push_back(sphere({c - 0.3, c, 13.0}, 3.5, style.metal));
    model.parts.push_back(flat(ellipsoid({c + 1.3, c, 13.4}, {2.5, 3.0, 1.2}, style.metal), style.pupil));
    double roam = frame == 1 ? 0.8 : -0.8;
    model.parts.push_back(flatSphere({c + 3.3, c + roam, 13.4}, 1.1, dark ? style.red.light : style.eyeWhite));
    model.parts.push_back(flatSphere({c + 4.0, c + roam, 13.3}, 0.55, style.red.mid));
    for (int side : {-1, 1}) {
        double swing = (frame == 1 ? 0.8 : -0.8) * side;
        Vec3 shoulder{c + 0.6, c + side * 4.2, 9.0};
        Vec3 hand{c + 3.4 + swing, c + side * 5.0, 7.0};
        model.parts.push_back(capsule(shoulder, hand, 0.7, style.metal));
        model.parts.push_back(sphere(hand + Vec3{0.4, 0, 0}, 1.0, trim));
    }
    model.parts.push_back(capsule({c - 1.2, c, 15.6}, {c - 1.8, c, 16.6}, 0.35, style.metal));
    model.parts.push_back(
        flatSphere({c - 1.8, c, 17.0}, 0.9, frame == 1 ? style.red.light : (dark ? style.metal.dark : trim.mid)));
    model.turn = -pi * 3 / 4;
    return model;
}

Model wheeledBase(const ArtStyle& style, int lit) {
    // The low drive unit that other robots ride on: a tyre, a deck with four lamps round its rim and a lens
    // in the middle. The scan lights the lamps one at a time, the flash all of them.
    Model model;
    model.parts.push_back(torus({c, c, 1.3}, 4.8, 1.3, style.metal));
    model.parts.push_back(cylinder({c, c, 2.4}, 5.4, 1.2, style.stone));
    model.parts.push_back(torus({c, c, 3.5}, 5.0, 0.5, style.metal));
    for (int i = 1; i <= 4; ++i) {
        double a = (i - 0.5) * pi / 2 + pi;
        bool on = lit == i || lit == 5;
        model.parts.push_back(flatSphere({c + std::cos(a) * 4.4, c + std::sin(a) * 4.4, 3.7}, 0.95,
                                         on ? style.red.light : style.metal.dark));
    }
    model.parts.push_back(sphere({c, c, 3.6}, 1.7, lit == 5 ? style.gold : style.blue));
    return model;
}

Model turtleModel(const ArtStyle& style, int frame) {
    // A high-domed shell ringed with scutes, a stubby head poking out with big eyes, and four paddling legs
    // that swap between frames; the head bobs as it plods.
    Model model;
    model.parts.push_back(ellipsoid({c - 0.4, c, 4.4}, {5.4, 4.8, 3.9}, style.shell));
    model.parts.push_back(torus({c - 0.4, c, 2.6}, 4.9, 0.9, style.gold));
    model.parts.push_back(ellipsoid({c - 0.4, c, 8.0}, {2.2, 2.0, 0.9}, style.wood));
    for (int i = 0; i < 6; ++i) {
        double a = i * pi / 3;
        model.parts.push_back(
            ellipsoid({c - 0.4 + std::cos(a) * 3.5, c + std::sin(a) * 3.2, 6.4}, {1.3, 1.3, 0.8}, style.wood));
    }
    double nod = frame == 2 ? 0.6 : 0;
    Vec3 head{c + 5.8 + nod * 0.5, c, 4.6 + nod};
    model.parts.push_back(capsule({c + 3.6, c, 3.4}, head, 1.4, style.gold));
    model.parts.push_back(sphere(head, 2.2, style.gold));
    eyes(model, style, head.x + 1.4, head.z + 0.8, 1.1, 0.85);
    model.parts.push_back(ellipsoid(head + Vec3{1.7, 0, -0.9}, {0.5, 1.2, 0.3}, style.red));
    for (int front : {-1, 1}) {
        for (int side : {-1, 1}) {
            double step = (front * side > 0) == (frame == 1) ? 1.1 : -1.1;
            model.parts.push_back(
                ellipsoid({c - 0.4 + front * 3.0 + step * 0.7, c + side * 4.3, 1.2}, {1.6, 1.2, 1.2}, style.gold));
        }
    }
    model.parts.push_back(capsule({c - 5.4, c, 2.6}, {c - 6.8, c, 1.8}, 0.6, style.gold));
    return model;
}

Model skiHeadModel(const ArtStyle& style, bool stars) {
    // A big hopping head in a striped bobble hat with ski goggles pushed up on its band: round nose, rosy
    // cheeks and a wide grin. The hat's colours tell the two kinds apart.
    Model model;
    model.parts.push_back(sphere({c, c, 5.4}, 5.6, style.red));
    const Ramp& hatA = stars ? style.blue : style.green;
    const Ramp& hatB = stars ? style.stone : style.pink;
    model.parts.push_back(cylinder({c, c, 10.4}, 5.4, 1.0, hatA));
    model.parts.push_back(cylinder({c, c, 12.4}, 4.8, 1.0, hatB));
    model.parts.push_back(cylinder({c, c, 14.2}, 3.8, 0.8, hatA));
    model.parts.push_back(cylinder({c, c, 15.6}, 2.4, 0.6, hatB));
    model.parts.push_back(sphere({c, c, 17.1}, 1.7, stars ? style.red : hatB));
    model.parts.push_back(flat(box({c + 5.1, c, 10.4}, {0.5, 3.6, 0.9}, 0.4, style.metal), style.blue.dark));
    for (int side : {-1, 1}) {
        model.parts.push_back(flatSphere({c + 5.4, c + side * 1.8, 10.4}, 1.0, style.blue.light));
        model.parts.push_back(flatSphere({c + 4.2, c + side * 3.4, 3.8}, 1.1, style.pink.mid));
    }
    eyes(model, style, c + 4.6, 7.0, 1.9, 1.3);
    model.parts.push_back(sphere({c + 5.8, c, 5.2}, 1.3, style.red));
    model.parts.push_back(flat(ellipsoid({c + 4.6, c, 2.6}, {0.9, 2.4, 0.6}, style.metal), style.red.deep));
    return model;
}

Model knightBotTop(const ArtStyle& style) {
    // An iron trooper that flies on a jet of bubbles: a bucket helm with a slit visor and a plume, round
    // pauldrons, a lamp in its breastplate and fists held ready.
    Model model;
    model.parts.push_back(box({c, c, 5.0}, {2.6, 3.6, 3.2}, 1.2, style.metal));
    model.parts.push_back(flatSphere({c + 2.6, c, 6.0}, 0.95, style.gold.light));
    model.parts.push_back(torus({c, c, 2.2}, 3.0, 0.6, style.gold));
    for (int side : {-1, 1}) {
        model.parts.push_back(sphere({c, c + side * 4.0, 7.6}, 1.9, style.stone));
        model.parts.push_back(
            capsule({c + 0.4, c + side * 4.5, 6.6}, {c + 2.2, c + side * 4.6, 3.0}, 0.8, style.metal));
        model.parts.push_back(sphere({c + 2.4, c + side * 4.6, 2.6}, 1.1, style.metal));
    }
    model.parts.push_back(cylinder({c, c, 11.8}, 2.8, 2.6, style.stone));
    model.parts.push_back(flat(box({c + 2.6, c, 12.2}, {0.4, 2.2, 0.55}, 0.2, style.metal), style.pupil));
    model.parts.push_back(flatSphere({c + 2.9, c + 1.0, 12.2}, 0.5, style.red.light));
    model.parts.push_back(flatSphere({c + 2.9, c - 1.0, 12.2}, 0.5, style.red.light));
    model.parts.push_back(capsule({c + 1.6, c, 14.8}, {c - 2.6, c, 15.6}, 0.9, style.red));
    model.parts.push_back(sphere({c - 3.0, c, 14.6}, 1.0, style.red));
    return model;
}

Model charlesTop(const ArtStyle& style) {
    // A friendly robot whose head is a little television: a smiling face on the screen, a rabbit-ear aerial,
    // a bow tie on its chest and cooling fins down its back.
    Model model;
    model.parts.push_back(box({c, c, 3.4}, {3.0, 3.6, 3.0}, 1.2, style.blue));
    model.parts.push_back(ellipsoid({c + 3.0, c + 0.9, 5.2}, {0.5, 0.9, 0.6}, style.red));
    model.parts.push_back(ellipsoid({c + 3.0, c - 0.9, 5.2}, {0.5, 0.9, 0.6}, style.red));
    for (int i = -1; i <= 1; ++i) {
        model.parts.push_back(box({c - 3.0, c + i * 1.6, 3.6}, {0.5, 0.35, 2.0}, 0.2, style.metal));
    }
    model.parts.push_back(box({c, c, 10.0}, {3.0, 4.4, 3.4}, 1.0, style.stone));
    model.parts.push_back(flat(box({c + 2.9, c, 10.0}, {0.3, 3.4, 2.5}, 0.6, style.metal), style.blue.dark));
    model.parts.push_back(flatSphere({c + 3.2, c + 1.3, 10.8}, 0.6, style.blue.light));
    model.parts.push_back(flatSphere({c + 3.2, c - 1.3, 10.8}, 0.6, style.blue.light));
    model.parts.push_back(flat(ellipsoid({c + 3.2, c, 8.9}, {0.3, 1.5, 0.35}, style.metal), style.blue.light));
    for (int side : {-1, 1}) {
        model.parts.push_back(
            capsule({c - 0.5, c + side * 1.0, 13.3}, {c - 1.4, c + side * 3.4, 16.6}, 0.3, style.metal));
        model.parts.push_back(flatSphere({c - 1.4, c + side * 3.4, 16.8}, 0.7, style.gold.light));
    }
    return model;
}

Model monkeyTop(const ArtStyle& style) {
    // A cheeky monkey waving both arms over its head: round brown head, big cup ears, a pale face with a wide
    // grin, and from behind a tail curling up beside it.
    Model model;
    model.parts.push_back(ellipsoid({c, c, 3.4}, {2.8, 3.4, 3.2}, style.wood));
    model.parts.push_back(ellipsoid({c + 1.8, c, 3.2}, {1.4, 2.2, 2.2}, style.red));
    model.parts.push_back(sphere({c, c, 9.2}, 4.0, style.wood));
    model.parts.push_back(ellipsoid({c + 2.5, c, 8.8}, {1.9, 3.0, 2.8}, style.red));
    model.parts.push_back(ellipsoid({c + 3.7, c, 7.5}, {1.4, 2.1, 1.2}, style.red));
    for (int side : {-1, 1}) {
        model.parts.push_back(ellipsoid({c - 0.3, c + side * 4.5, 9.8}, {1.2, 0.8, 1.7}, style.wood));
        model.parts.push_back(ellipsoid({c + 0.2, c + side * 4.6, 9.8}, {0.7, 0.6, 1.1}, style.red));
        model.parts.push_back(capsule({c, c + side * 2.8, 5.2}, {c + 0.6, c + side * 5.2, 13.6}, 0.8, style.wood));
        model.parts.push_back(sphere({c + 0.6, c + side * 5.2, 14.4}, 1.1, style.red));
    }
    eyes(model, style, c + 3.9, 10.0, 1.3, 0.95);
    model.parts.push_back(flat(ellipsoid({c + 4.9, c, 7.2}, {0.3, 1.6, 0.4}, style.metal), style.red.deep));
    model.parts.push_back(capsule({c - 2.6, c, 2.4}, {c - 5.2, c + 1.0, 4.2}, 0.6, style.wood));
    model.parts.push_back(capsule({c - 5.2, c + 1.0, 4.2}, {c - 5.4, c + 1.8, 8.4}, 0.6, style.wood));
    model.parts.push_back(torus({c - 4.6, c + 1.8, 9.4}, 1.0, 0.55, style.wood));
    return model;
}

Model computerTop(const ArtStyle& style) {
    // A grumpy computer: a deep cabinet with a glowing screen of scowling eyes, a keyboard jutting out in front
    // like a lip, tape reels on its sides and cables looping out of its back.
    Model model;
    model.parts.push_back(box({c - 0.6, c, 7.4}, {3.6, 4.6, 4.4}, 0.7, style.stone));
    model.parts.push_back(flat(box({c + 2.95, c, 8.2}, {0.2, 3.6, 2.8}, 0.8, style.metal), style.blue.dark));
    for (int side : {-1, 1}) {
        model.parts.push_back(
            flat(box({c + 3.2, c + side * 1.5, 8.3}, {0.2, 0.9, 0.55}, 0.3, style.metal), style.blue.light));
        model.parts.push_back(
            flat(box({c + 3.3, c + side * 1.5, 9.9}, {0.2, 1.1, 0.3}, 0.1, style.metal), style.blue.light));
        model.parts.push_back(cylinder({c - 0.6, c + side * 4.6, 8.0}, 1.5, 0.3, style.metal));
    }
    model.parts.push_back(box({c + 3.2, c, 3.6}, {1.4, 4.0, 0.6}, 0.3, style.metal));
    for (int i = -1; i <= 1; ++i) {
        model.parts.push_back(flatSphere({c + 3.4, c + i * 2.2, 4.3}, 0.5, style.stone.light));
    }
    model.parts.push_back(box({c - 0.6, c, 1.6}, {3.0, 3.8, 1.6}, 0.5, style.metal));
    model.parts.push_back(torus({c - 4.4, c + 1.6, 6.0}, 1.4, 0.45, style.red));
    model.parts.push_back(torus({c - 4.4, c - 1.6, 4.6}, 1.2, 0.45, style.green));
    return model;
}

Model elephantModel(const ArtStyle& style) {
    // A plodding elephant head: domed brow, great fanned ears, a long trunk curling down to the floor and two
    // pale tusks, with a little tuft on its crown.
    Model model;
    model.parts.push_back(sphere({c, c, 7.6}, 4.8, style.metal));
    for (int side : {-1, 1}) {
        model.parts.push_back(ellipsoid({c - 1.4, c + side * 5.0, 8.4}, {2.6, 0.9, 4.6}, style.metal));
        model.parts.push_back(ellipsoid({c - 0.9, c + side * 4.8, 8.2}, {1.8, 0.7, 3.4}, style.pink));
        model.parts.push_back(
            capsule({c + 3.4, c + side * 1.9, 4.8}, {c + 6.0, c + side * 2.3, 5.6}, 0.6, style.stone));
        model.parts.push_back(flatSphere({c + 3.9, c + side * 2.1, 9.2}, 0.9, style.eyeWhite));
        model.parts.push_back(flatSphere({c + 4.5, c + side * 2.0, 9.1}, 0.5, style.pupil));
    }
    model.parts.push_back(capsule({c + 4.0, c, 6.6}, {c + 5.8, c, 3.6}, 1.5, style.metal));
    model.parts.push_back(capsule({c + 5.8, c, 3.6}, {c + 6.3, c, 1.0}, 1.1, style.metal));
    model.parts.push_back(capsule({c + 6.3, c, 1.0}, {c + 7.4, c, 1.6}, 0.9, style.metal));
    model.parts.push_back(capsule({c - 0.6, c, 12.0}, {c - 1.0, c, 13.6}, 0.5, style.metal));
    return model;
}

Model helicopterBug(const ArtStyle& style, int frame) {
    // A striped bug hanging under a spinning rotor: big shining eyes, dangling legs and a banded abdomen.
    Model model;
    model.parts.push_back(ellipsoid({c + 0.6, c, 6.4}, {2.6, 2.4, 2.4}, style.green));
    for (int i = 0; i < 3; ++i) {
        model.parts.push_back(
            sphere({c - 1.8 - i * 1.5, c, 6.0 - i * 0.5}, 2.3 - i * 0.4, i % 2 == 0 ? style.gold : style.wood));
    }
    model.parts.push_back(sphere({c + 3.4, c, 7.0}, 2.0, style.green));
    for (int side : {-1, 1}) {
        model.parts.push_back(flatSphere({c + 4.3, c + side * 1.2, 7.6}, 1.1, style.red.light));
        model.parts.push_back(flatSphere({c + 4.9, c + side * 1.3, 7.8}, 0.45, style.eyeWhite));
        for (int leg : {0, 1}) {
            double x = c + 1.4 - leg * 1.6;
            model.parts.push_back(capsule({x, c + side * 1.8, 5.0}, {x + 0.4, c + side * 3.2, 1.4}, 0.35, style.metal));
        }
    }
    model.parts.push_back(capsule({c + 0.6, c, 8.6}, {c + 0.6, c, 11.4}, 0.45, style.metal));
    model.parts.push_back(sphere({c + 0.6, c, 11.6}, 0.9, style.red));
    double a = frame * pi / 4;
    for (int blade : {0, 1}) {
        double b = a + blade * pi / 2;
        model.parts.push_back(capsule({c + 0.6 - std::cos(b) * 6.2, c - std::sin(b) * 6.2, 11.8},
                                      {c + 0.6 + std::cos(b) * 6.2, c + std::sin(b) * 6.2, 11.8}, 0.5, style.stone));
    }
    model.turn = -pi * 3 / 4;
    return model;
}

Model guardian(const ArtStyle& style, int frame) {
    // The emperor's guardian, grander than any other monster: a great orb with one glaring eye under a heavy
    // brow, a gold equator ringed with spikes, and a tall crown; frame 2 flares the spikes and narrows the eye.
    Model model;
    model.parts.push_back(sphere({c, c, 7.0}, 5.6, style.red));
    model.parts.push_back(torus({c, c, 6.2}, 5.5, 0.8, style.gold));
    double out = frame == 2 ? 7.6 : 6.8;
    for (int i = 0; i < 8; ++i) {
        double a = i * pi / 4 + (frame == 2 ? pi / 8 : 0);
        model.parts.push_back(capsule({c + std::cos(a) * 5.4, c + std::sin(a) * 5.4, 6.2},
                                      {c + std::cos(a) * out, c + std::sin(a) * out, 6.2}, 0.55, style.gold));
    }
    model.parts.push_back(cylinder({c, c, 12.4}, 3.2, 1.0, style.gold));
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * pi / 5;
        Vec3 base{c + std::cos(a) * 2.9, c + std::sin(a) * 2.9, 13.0};
        model.parts.push_back(capsule(base, base + Vec3{std::cos(a) * 0.4, std::sin(a) * 0.4, 2.8}, 0.6, style.gold));
        model.parts.push_back(
            flatSphere(base + Vec3{std::cos(a) * 0.5, std::sin(a) * 0.5, 3.6}, 0.7, style.blue.light));
    }
    model.parts.push_back(sphere({c, c, 15.4}, 1.3, style.blue));
    double lid = frame == 2 ? 1.5 : 2.0;
    model.parts.push_back(flat(ellipsoid({c + 4.7, c, 7.6}, {1.0, 2.4, lid}, style.metal), style.eyeWhite));
    model.parts.push_back(flatSphere({c + 5.5, c, 7.5}, 1.1, style.pupil));
    model.parts.push_back(capsule({c + 4.9, c - 2.6, 10.4}, {c + 5.2, c + 2.6, 10.0}, 0.6, style.red));
    model.turn = -pi * 3 / 4;
    return model;
}

Art monsterArt(Model model, const ArtStyle& style, double lift = 0) {
    model.pivot = {c, c, 0};
    return smallModelArt(model, style, lift);
}

} // namespace

std::optional<Art> drawMonsterArt(const std::vector<std::string>& w, const ArtStyle& style) {
    auto number = [](const std::string& word) { return std::atoi(word.c_str()); };
    if (w[0] == "dalek" && (w.size() == 2 || (w.size() == 3 && w[1] == "dark"))) {
        return monsterArt(rollerBot(style, number(w.back()), w.size() == 3), style);
    }
    if (w[0] == "headlessBase" && w.size() <= 2) {
        int lit = w.size() == 1 ? 0 : w[1] == "all" ? 5 : number(w[1]);
        if (lit < 0 || lit > 5 || (w.size() == 2 && lit == 0)) {
            return std::nullopt;
        }
        return monsterArt(wheeledBase(style, lit), style);
    }
    if (w[0] == "turtle" && w.size() == 3 && facingOf(w[1]) >= 0) {
        Model model = turtleModel(style, number(w[2]));
        model.turn = facingTurn(facingOf(w[1]));
        return monsterArt(model, style);
    }
    if (w[0] == "skiHead" && w.size() == 3 && facingOf(w[2]) >= 0) {
        Model model = skiHeadModel(style, w[1] == "starsAndStripes");
        model.turn = facingTurn(facingOf(w[2]));
        return monsterArt(model, style);
    }
    if (w.size() == 2 && facingOf(w[1]) >= 0) {
        Model model;
        if (w[0] == "cyberman") {
            model = knightBotTop(style);
        } else if (w[0] == "computerBot") {
            model = computerTop(style);
        } else if (w[0] == "charles") {
            model = charlesTop(style);
        } else if (w[0] == "monkey") {
            model = monkeyTop(style);
        } else if (w[0] == "elephant") {
            model = elephantModel(style);
        } else {
            return std::nullopt;
        }
        model.turn = facingTurn(facingOf(w[1]));
        return monsterArt(model, style);
    }
    if (w[0] == "helicopterBug" && w.size() == 2) {
        return monsterArt(helicopterBug(style, number(w[1])), style);
    }
    if (w[0] == "emperorsGuardian" && w.size() == 2) {
        return monsterArt(guardian(style, number(w[1])), style);
    }
    return std::nullopt;
}

} // namespace tw::art
