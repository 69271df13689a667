// The joystick that steers a machine: a console with two fire buttons, a rubber boot and a stick, topped by a
// ball drawn on its own so that it can lean the way the stick is pushed.
#include "model_parts.h"
#include "thing_art.h"

#include <cmath>
#include <numbers>

namespace tw::art {

namespace {

const double c = 6;

void addConsole(Model& model, const ArtStyle& style, double scale) {
    model.parts.push_back(box({c, c, 1.0 * scale}, {5.8 * scale, 5.8 * scale, 1.0 * scale}, 0.6, style.metal));
    model.parts.push_back(box({c, c, 2.3 * scale}, {5.0 * scale, 5.0 * scale, 0.5 * scale}, 0.8, roomTint(style)));
    // Two fire buttons on the near corner, red and gold.
    model.parts.push_back(cylinder({c - 3.3 * scale, c - 1.2 * scale, 2.9 * scale}, 0.95 * scale, 0.4, style.red));
    model.parts.push_back(cylinder({c - 1.2 * scale, c - 3.3 * scale, 2.9 * scale}, 0.95 * scale, 0.4, style.gold));
    model.parts.push_back(cylinder({c, c, 3.1 * scale}, 1.7 * scale, 0.5 * scale, style.metal));
    model.parts.push_back(sphere({c, c, 3.5 * scale}, 1.3 * scale, style.metal));
}

} // namespace

Art joystickArt(const std::string& part, const ArtStyle& style) {
    Model model;
    if (part == "stick" || part == "whole") {
        addConsole(model, style, 1);
        model.parts.push_back(capsule({c, c, 3.5}, {c, c, 8.0}, 0.65, style.stone));
    }
    if (part == "ball" || part == "ball.active" || part == "whole") {
        const Ramp& ramp = part == "ball.active" ? style.gold : style.red;
        model.parts.push_back(sphere({c, c, 9.4}, 2.2, ramp));
        model.parts.push_back(flatSphere({c + 0.9, c - 0.9, 10.9}, 0.55, style.eyeWhite));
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
    ModelRender render = renderModel(24, 24, 12, 24, model, style);
    return Art{render.image, CellKind::small, std::nullopt, render.topMask};
}

} // namespace tw::art
