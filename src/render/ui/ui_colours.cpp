// The interface colour table.
#include "render/ui/ui_colours.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace tw::ui {

namespace {

// Resolves interface colour names to 0xRRGGBB values, with the name chosen by theme. themeFor
// derives the theme from a sprite option, Themed::in picks the name given for that theme, and
// uiColour looks the name up in this table. The entry count is part of the array's type and must
// change with the list. Each Halfbrite entry is its base colour with every channel cut to two
// fifths, rounded down: 0xff becomes 0x66 and 0x31 becomes 0x13.
constexpr std::array<std::pair<std::string_view, Rgb>, 63> colours{{
    {"pureBlack", 0x000000},
    {"shadow", 0x31413b},
    {"midGrey", 0x7c6e6c},
    {"lightGrey", 0xc0afa9},
    {"white", 0xffffff},
    {"pastelBlue", 0x6cb5ff},
    {"metallicBlue", 0x1366d0},
    {"pink", 0xee7ee6},
    {"moss", 0xad9e00},
    {"redShadow", 0x864e39},
    {"midRed", 0xe55f44},
    {"lightBeige", 0xff9c74},
    {"highlightBeige", 0xffd097},
    {"shadowHalfbrite", 0x131a17},
    {"midGreyHalfbrite", 0x312c2b},
    {"lightGreyHalfbrite", 0x4c4643},
    {"whiteHalfbrite", 0x666666},
    {"pastelBlueHalfbrite", 0x2b4866},
    {"metallicBlueHalfbrite", 0x072853},
    {"pinkHalfbrite", 0x5f325c},
    {"mossHalfbrite", 0x453f00},
    {"redShadowHalfbrite", 0x351f16},
    {"midRedHalfbrite", 0x5b261b},
    {"highlightBeigeHalfbrite", 0x66533c},
    {"zxBlack", 0x000000},
    {"zxBlue", 0x0000ff},
    {"zxRed", 0xff0000},
    {"zxMagenta", 0xff00ff},
    {"zxGreen", 0x00ff00},
    {"zxCyan", 0x00ffff},
    {"zxYellow", 0xffff00},
    {"zxWhite", 0xffffff},
    {"zxBlueDimmed", 0x0000bb},
    {"zxRedDimmed", 0xbb0000},
    {"zxMagentaDimmed", 0xbb00bb},
    {"zxGreenDimmed", 0x00bb00},
    {"zxCyanDimmed", 0x00bbbb},
    {"zxYellowDimmed", 0xbbbb00},
    {"zxWhiteDimmed", 0xbbbbbb},
    {"quinceWarm1", 0xffffa0},
    {"quinceWarm2", 0xffe080},
    {"quinceWarm3", 0xffc040},
    {"quinceWarm4", 0xe08040},
    {"quinceWarm5", 0xa04000},
    {"quinceWarm6", 0x800000},
    {"quincePink1", 0xff80a0},
    {"quincePink2", 0xff4060},
    {"quinceGrey1", 0xa0a0a0},
    {"quinceGrey2", 0x707070},
    {"quinceGrey3", 0x404040},
    {"quinceBlack", 0x000000},
    {"quinceCool1", 0xc0c0e0},
    {"quinceCool2", 0x6094e0},
    {"quinceCool3", 0x6060c0},
    {"quinceCool4", 0x003060},
    // Plain names some dialogs give for every theme.
    {"black", 0x000000},
    {"red", 0xff0000},
    {"green", 0x00ff00},
    {"blue", 0x0000ff},
    {"yellow", 0xffff00},
    {"cyan", 0x00ffff},
    {"magenta", 0xff00ff},
    {"grey", 0x808080},
}};

} // namespace

Theme themeFor(const render::SpriteOption& option) {
    // Tested first, so an uncolourised option gets zx whatever its name.
    if (option.uncolourised) {
        return Theme::zx;
    }
    return option.name == "Quince" ? Theme::quince : Theme::colourised;
}

Rgb uiColour(std::string_view name) {
    // Names must match exactly, case included, and the first match wins, so a second entry of the
    // same name would never be reached.
    for (const auto& [known, rgb] : colours) {
        if (known == name) {
            return rgb;
        }
    }
    throw std::invalid_argument("unknown interface colour \"" + std::string(name) + "\"");
}

// Looks up only the name for the given theme, so an unknown name for another theme throws only
// once that theme is used.
Rgb Themed::in(Theme theme) const {
    switch (theme) {
    case Theme::zx:
        return uiColour(zx);
    case Theme::quince:
        return uiColour(quince);
    // Leaves the switch for the return below it, which also gives a result for a value outside the
    // enumerators.
    case Theme::colourised:
        break;
    }
    return uiColour(colourised);
}

} // namespace tw::ui
