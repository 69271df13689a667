// The on-screen joystick: the joystick model of assets/sprites/models/joystick.json on a plate marked with its four
// directions.
#include "box_art.h"
#include "model_library.h"
#include "thing_art.h"

#include <cmath>
#include <numbers>

namespace tw::art {

Art joystickWholeArt(const ArtStyle& style) {
    // The on-screen joystick: the same stick on a wide plate marked with its four directions.
    ModelRender render = renderModel(40, 32, 20, 28, buildModel("joystickWhole", style).model, style);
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

} // namespace tw::art
