// Mirrors: a tall glass pane in a gilt frame that turns on a round plinth, seen through its four views.
#include "box_art.h"
#include "model_parts.h"
#include "render/sprites/mirror_glass.h"
#include "thing_art.h"

#include <cmath>
#include <numbers>

namespace tw::art {

namespace {

const double centre = 8;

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

/// The pane turned through `view` eighths of a turn: view 0 runs along x, view 3 across the viewer's line of
/// sight. With `withGlass` false only the frame is modelled (the facing views paint their glass by hand).
Model paneModel(int view, bool withGlass, const Ramp& glass, const ArtStyle& style) {
    Model model;
    // Posts stand at the block's corners when the pane faces the viewer, just outside the 26-pixel glass.
    const double glassHalf = 9.2;
    const double postAt = 10.35;
    if (withGlass) {
        model.parts.push_back(box({centre, centre, 5.0}, {glassHalf + 0.3, 0.45, 5.4}, 0.1, glass));
    }
    for (int side : {-1, 1}) {
        model.parts.push_back(box({centre + side * postAt, centre, 5.8}, {1.0, 1.3, 5.8}, 0.3, style.gold));
        model.parts.push_back(sphere({centre + side * postAt, centre, 11.9}, 1.15, style.gold));
    }
    model.parts.push_back(box({centre, centre, 10.55}, {postAt, 0.55, 0.45}, 0.15, style.gold));
    model.turn = view * std::numbers::pi / 4;
    model.pivot = {centre, centre, 0};
    return model;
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

Art plinthArt(const ArtStyle& style) {
    // A low turntable in the room's hue with a metal rim, drawn under the pane.
    Model model;
    model.parts.push_back(cylinder({centre, centre, 0.7}, 7.7, 0.7, style.metal));
    model.parts.push_back(cylinder({centre, centre, 1.5}, 6.6, 0.3, style.hue));
    model.parts.push_back(torus({centre, centre, 1.6}, 4.2, 0.35, style.gold));
    return largeModelArt(model, style);
}

Art finialArt(const ArtStyle& style) {
    // A gilt knob on a short stem crowning the pane, round so that it looks the same however the pane turns.
    Model model;
    model.parts.push_back(cylinder({centre, centre, 11.8}, 0.7, 0.9, style.gold));
    model.parts.push_back(sphere({centre, centre, 13.6}, 1.5, style.gold));
    return largeModelArt(model, style);
}

} // namespace

Art mirrorArt(const std::string& part, const ArtStyle& style) {
    const Ramp glass = glassRamp(style);
    if (part == "bottom") {
        return plinthArt(style);
    }
    if (part == "top") {
        return finialArt(style);
    }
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
