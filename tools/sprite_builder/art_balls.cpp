// Round things that roll or fly: the bouncing ball, the spiked ball, the doughnut pickup and the doughnut fired
// from the hooter.
#include "box_art.h"
#include "model_parts.h"
#include "thing_art.h"

#include <cmath>
#include <numbers>

namespace tw::art {

namespace {

const double c = 6;

/// Icing and dough for the doughnuts: pink icing in both sets, the dough a warm bake.
const Ramp& icing(const ArtStyle& style) {
    return style.pink;
}

void addSprinkles(Model& model, Vec3 centre, double ring, int seed, const ArtStyle& style) {
    const std::string colours[] = {style.blue.light, style.gold.light, style.eyeWhite, style.green.mid};
    for (int i = 0; i < 6; ++i) {
        double a = (i + patternNoise(i, seed, 3) * 0.5) * std::numbers::pi / 3;
        double r = ring + (patternNoise(i, seed, 5) - 0.5) * 0.9;
        model.parts.push_back(
            flatSphere(centre + Vec3{std::cos(a) * r, std::sin(a) * r, 0}, 0.42, colours[(i + seed) % 4]));
    }
}

} // namespace

Art ballArt(bool uncolourised, const ArtStyle& style) {
    // A rubber ball in the room's hue (Quince: a red one) with a pale seam round it and a glint; the two-tone copy
    // keeps the seam as a line so that it still reads as a ball.
    const Ramp& base = uncolourised ? style.stone : style.option == "Quince" ? style.red : style.hue;
    // The same ramp with a glint where the light strikes the ball squarely.
    const Ramp rubber{base.light, base.mid, base.dark, base.deep, style.eyeWhite};
    Model model;
    model.parts.push_back(sphere({c, c, 5}, 5, rubber));
    model.parts.push_back(torus({c, c, 5}, 4.8, 0.45, uncolourised ? style.metal : style.stone));
    return smallModelArt(model, style);
}

Art spikyBallArt(int frame, const ArtStyle& style) {
    // An iron ball with a riveted red band and a crown of spikes; the second frame has rolled on by half a spike.
    Model model;
    const Vec3 middle{c, c, 5.5};
    model.parts.push_back(sphere(middle, 4.0, style.metal));
    model.parts.push_back(torus(middle, 3.9, 0.6, style.red));
    const double turn = frame == 2 ? std::numbers::pi / 6 : 0;
    for (int i = 0; i < 6; ++i) {
        double a = i * std::numbers::pi / 3 + turn;
        for (double e : {-0.75, 0.0, 0.75}) {
            if (e != 0 && i % 2 == 1) {
                continue;
            }
            Vec3 out{std::cos(a + e) * std::cos(e), std::sin(a + e) * std::cos(e), std::sin(e)};
            // Each spike is a thick root and a thin point, so that it tapers.
            model.parts.push_back(capsule(middle + out * 3.4, middle + out * 5.0, 0.95, style.stone));
            model.parts.push_back(capsule(middle + out * 5.0, middle + out * 6.6, 0.5, style.stone));
        }
    }
    model.parts.push_back(capsule(middle + Vec3{0, 0, 3.4}, middle + Vec3{0, 0, 5.0}, 0.95, style.stone));
    model.parts.push_back(capsule(middle + Vec3{0, 0, 5.0}, middle + Vec3{0, 0, 6.4}, 0.5, style.stone));
    return smallModelArt(model, style);
}

Art doughnutsArt(const ArtStyle& style) {
    // Two plump doughnuts, one on the other, the top one iced in pink and sprinkled.
    Model model;
    model.parts.push_back(torus({c + 0.4, c - 0.4, 1.6}, 3.5, 1.55, style.wood));
    model.parts.push_back(torus({c, c, 4.6}, 3.5, 1.55, style.wood));
    model.parts.push_back(torus({c, c, 5.3}, 3.5, 1.2, icing(style)));
    addSprinkles(model, {c, c, 6.45}, 3.5, 1, style);
    return smallModelArt(model, style);
}

Art firedDoughnutArt(int frame, const ArtStyle& style) {
    // One doughnut tumbling through the air: its ring is built from beads on a tilted circle, the tilt swinging
    // between the two frames so that it seems to spin.
    Model model;
    const double tilt = frame == 1 ? 0.45 : 1.0;
    const Vec3 centre{c, c, 6};
    for (int i = 0; i < 16; ++i) {
        double a = i * std::numbers::pi / 8;
        Vec3 p{std::cos(a) * 3.3, std::sin(a) * 3.3 * std::cos(tilt), std::sin(a) * 3.3 * std::sin(tilt)};
        // Turn the ring so that it tumbles across the view rather than away from it.
        Vec3 turned{(p.x - p.y) * std::numbers::sqrt2 / 2, (p.x + p.y) * std::numbers::sqrt2 / 2, p.z};
        bool iced = p.z > 0.4;
        model.parts.push_back(sphere(centre + turned, 1.55, iced ? icing(style) : style.wood));
    }
    return smallModelArt(model, style);
}

} // namespace tw::art
