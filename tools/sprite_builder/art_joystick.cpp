// The joystick that steers a machine: a console with two fire buttons, a rubber boot and a stick, topped by a
// ball drawn on its own so that it can lean the way the stick is pushed.
#include "box_art.h"
#include "model_parts.h"
#include "thing_art.h"

#include <cmath>
#include <numbers>

namespace tw::art {

namespace {

// The middle of the joystick's 14 x 14 footprint.
const double c = 7;

void addConsole(Model& model, const ArtStyle& style) {
    // Kept off the room's hue so that the console never melts into the floor it stands on.
    model.parts.push_back(box({c, c, 1.3}, {5.6, 5.6, 1.3}, 0.5, style.metal));
    model.parts.push_back(box({c, c, 3.0}, {4.9, 4.9, 0.5}, 0.6, style.stone));
    // Two fire buttons on the near corner, red and blue, in flat colour so that they read at this size.
    model.parts.push_back({Part::Kind::cylinder, {c - 3.1, c - 1.0, 3.8}, {}, 1.2, 0.5, nullptr, style.red.dark});
    model.parts.push_back({Part::Kind::cylinder, {c - 1.0, c - 3.1, 3.8}, {}, 1.2, 0.5, nullptr, style.blue.mid});
    // The rubber boot round the foot of the stick.
    model.parts.push_back(cylinder({c + 0.8, c + 0.8, 3.8}, 2.0, 0.5, style.metal));
    model.parts.push_back(sphere({c + 0.8, c + 0.8, 4.2}, 1.5, style.metal));
}

} // namespace

Art joystickArt(const std::string& part, const ArtStyle& style) {
    Model model;
    if (part == "stick" || part == "whole") {
        addConsole(model, style);
        model.parts.push_back(capsule({c + 0.8, c + 0.8, 4.5}, {c + 0.8, c + 0.8, 8.8}, 0.9, style.stone));
    }
    if (part == "ball" || part == "ball.active" || part == "whole") {
        const Ramp& ramp = part == "ball.active" ? style.gold : style.red;
        model.parts.push_back(sphere({c + 0.8, c + 0.8, 10.2}, 2.3, ramp));
        model.parts.push_back(
            flatSphere(Vec3{c + 0.8, c + 0.8, 10.2} + Vec3{0.25, -0.55, 0.8} * 2.3, 0.55, style.eyeWhite));
    }
    if (part == "whole") {
        // The on-screen joystick: the same stick on a wide plate marked with its four directions.
        ModelRender render = renderModel(40, 32, 20, 28, model, style);
        for (int i = 0; i < 4; ++i) {
            double a = i * std::numbers::pi / 2 + std::numbers::pi / 4;
            int x = int(20 + std::cos(a) * 16);
            int y = int(21 + std::sin(a) * 8);
            for (int k = -1; k <= 1; ++k) {
                render.image.set(x + k, y, style(style.stone.light));
            }
            render.image.set(x, y - 1, style(style.stone.light));
            render.image.set(x, y + 1, style(style.stone.mid));
        }
        return Art{render.image, CellKind::free, std::nullopt, render.topMask};
    }
    return smallModelArt(model, style);
}

} // namespace tw::art
