// Mirrors: a tall glass pane in a gilt frame that turns on a round plinth, seen through its four views (the
// models are in assets/sprites/models/mirrors.json; the glass is painted here).
#include "box_art.h"
#include "model_library.h"
#include "render/sprites/mirror_glass.h"
#include "thing_art.h"

#include <cmath>

namespace tw::art {

namespace {

// The room renderer shows reflections through a fixed pane per block of height, placed from the pivot at the
// cell's bottom centre. In the facing view the pane runs corner to corner across the block, so that rectangle
// is exactly the glass of `mirror.d3`.
const int glassLeft = 16 + sprites::mirrorGlassPane.left;
const int glassTop = 28 + sprites::mirrorGlassPane.top;
const int glassWidth = sprites::mirrorGlassPane.width;
const int glassHeight = sprites::mirrorGlassPane.height;

Ramp glassRamp(const ArtStyle& style) {
    if (style.option == "Quince") {
        return {"cool1", "cool2", "cool3", "cool4", "warm1"};
    }
    return {"pastelBlue", "pastelBlue", "metallicBlue", "shadow", "white"};
}

/// The dark silvering behind the reflections and the pale streaks that tell it is glass.
std::string backing(const ArtStyle& style) {
    return style.option == "Quince" ? "cool4" : "shadow";
}
std::string streak(const ArtStyle& style) {
    return style.option == "Quince" ? "cool3" : "metallicBlue";
}

/// The pane turned through `view` eighths of a turn (the model `mirrorPane`); with `withGlass` false only the frame
/// is modelled (the facing views paint their glass by hand).
Model paneModel(int view, bool withGlass, const Ramp& glass, const ArtStyle& style) {
    return buildModel("mirrorPane", style,
                      {{"view", ModelValue::ofNumber(view)},
                       {"withGlass", ModelValue::ofNumber(withGlass ? 1 : 0)},
                       {"glass", ModelValue::ofBorrowedRamp(glass)}})
        .model;
}

void paintBacking(Canvas& image, const ArtStyle& style) {
    for (int y = glassTop; y < glassTop + glassHeight; ++y) {
        for (int x = glassLeft; x < glassLeft + glassWidth; ++x) {
            // Two slanted streaks of light across the silvering, one broad and one thin.
            int d = x + (y - glassTop) * 2;
            bool lit = (d >= 10 && d < 14) || (d >= 17 && d < 18) || (d >= 33 && d < 35);
            image.set(x, y, style(lit ? streak(style) : backing(style)));
        }
    }
}

/// The glints laid over the reflections: a short bright slash in the top left corner of the glass.
void paintGlints(Canvas& image, const ArtStyle& style, const Ramp& glass) {
    for (int k = 0; k < 3; ++k) {
        image.set(glassLeft + 1 + k, glassTop + 3 - k, style(glass.shine));
    }
    image.set(glassLeft + 4, glassTop + 3, style(glass.light));
    image.set(glassLeft + 5, glassTop + 2, style(glass.light));
}

} // namespace

Art mirrorArt(const std::string& part, const ArtStyle& style) {
    const Ramp glass = glassRamp(style);
    if (part == "d3" || part == "d3.front") {
        Art art = largeModelArt(paneModel(3, false, glass, style), style);
        if (part == "d3") {
            paintBacking(art.image, style);
        } else {
            paintGlints(art.image, style, glass);
        }
        return art;
    }
    Art art = largeModelArt(paneModel(part[1] - '0', true, glass, style), style);
    // Turned part way, the glass catches the light in steep slanting streaks.
    const Rgba lit = style(glass.light);
    const Rgba mid = style(glass.mid);
    const Rgba shaded = style(glass.dark);
    for (int y = 0; y < art.image.height(); ++y) {
        for (int x = 0; x < art.image.width(); ++x) {
            const Rgba here = art.image.get(x, y);
            const int band = (2 * x + y) % 17;
            if ((here == lit || here == mid || here == shaded) && (band == 0 || band == 1 || band == 5)) {
                art.image.set(x, y, style(here == shaded ? glass.mid : glass.shine));
            }
        }
    }
    return art;
}

} // namespace tw::art
