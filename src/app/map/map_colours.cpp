// The map's colour tables.
#include "app/map/map_colours.h"

#include <map>
#include <stdexcept>

namespace tw::map {

using ui::Themed;

// The lookup is exact, so a hue spelt or capitalised differently ends in the exception; there is
// no default as there is for planets in planetScenery.
HintColours hintColours(const std::string& hue, ui::Theme theme) {
    // Each hue holds the hint's colour first and its darker shade second, and each of these names
    // one colour per theme. White's dark zx shade is zxBlack, because its hint already takes the
    // dimmed white. The table is built on the first call and kept.
    static const std::map<std::string, std::pair<Themed, Themed>, std::less<>> table{
        {"cyan", {{"pastelBlue", "zxCyan", "quinceCool1"}, {"pastelBlueHalfbrite", "zxCyanDimmed", "quinceCool2"}}},
        {"green", {{"moss", "zxGreen", "quinceCool2"}, {"mossHalfbrite", "zxGreenDimmed", "quinceCool3"}}},
        {"magenta", {{"pink", "zxMagenta", "quincePink1"}, {"pinkHalfbrite", "zxMagentaDimmed", "quincePink2"}}},
        {"white", {{"lightGrey", "zxWhiteDimmed", "quinceGrey1"}, {"lightGreyHalfbrite", "zxBlack", "quinceGrey2"}}},
        {"yellow",
         {{"highlightBeige", "zxYellow", "quinceWarm3"}, {"highlightBeigeHalfbrite", "zxYellowDimmed", "quinceWarm4"}}},
    };
    const auto found = table.find(hue);
    if (found == table.end()) {
        throw std::invalid_argument("unknown hue");
    }
    // The pair's order must match the fields of HintColours: for "green" that gives moss with
    // mossHalfbrite, or zxGreen with zxGreenDimmed, or quinceCool2 with quinceCool3.
    return {found->second.first.in(theme), found->second.second.in(theme)};
}

ui::Rgb floorColour(CellRole role, ui::Theme theme) {
    switch (role) {
    case CellRole::current:
        return Themed{"shadow", "zxBlack", "quinceGrey3"}.in(theme);
    case CellRole::selected:
        return Themed{"midGrey", "zxBlueDimmed", "quinceCool3"}.in(theme);
    case CellRole::other:
        // Leaves the switch for the shared return below, so ordinary floors are white in every
        // theme.
        break;
    }
    return ui::uiColour("white");
}

// Resolves all three colours of a planet for one theme, so callers never see the theme's names.
PlanetScenery planetScenery(const std::string& planet, ui::Theme theme) {
    struct Row {
        Themed band;
        Themed text;
        Themed background;
    };
    // Band and background are listed separately because they can differ: grimhold has a redShadow
    // band but a moss background in one theme. "market" and "freedom" have rows because
    // mapBackground asks for them by these names.
    static const std::map<std::string, Row, std::less<>> table{
        {"grimhold",
         {{"redShadow", "zxGreenDimmed", "quinceWarm5"},
          {"lightGrey", "zxWhite", "quinceGrey1"},
          {"moss", "zxGreenDimmed", "quinceWarm5"}}},
        {"inkdeep",
         {{"redShadow", "zxBlue", "quinceWarm6"},
          {"highlightBeige", "zxWhite", "quinceWarm3"},
          {"redShadow", "zxBlue", "quinceWarm6"}}},
        {"jail",
         {{"shadow", "zxBlue", "quinceGrey3"},
          {"black", "zxWhite", "quinceGrey1"},
          {"shadow", "zxBlue", "quinceGrey3"}}},
        {"sandmere",
         {{"midRed", "zxRedDimmed", "quinceWarm4"},
          {"highlightBeige", "zxYellow", "quinceWarm1"},
          {"midRed", "zxRedDimmed", "quinceWarm4"}}},
        {"moonbase",
         {{"pastelBlue", "zxBlue", "quinceCool2"},
          {"metallicBlue", "zxWhite", "quinceCool4"},
          {"pastelBlue", "zxBlue", "quinceCool2"}}},
        {"market",
         {{"metallicBlueHalfbrite", "zxCyan", "quinceCool1"},
          {"highlightBeige", "zxBlack", "quinceCool4"},
          {"metallicBlueHalfbrite", "zxCyan", "quinceCool1"}}},
        {"penitentiary",
         {{"shadow", "zxBlue", "quinceCool4"},
          {"moss", "zxWhite", "quinceCool1"},
          {"shadow", "zxBlue", "quinceCool4"}}},
        {"safari",
         {{"redShadow", "zxBlue", "quinceWarm5"},
          {"moss", "zxWhite", "quinceCool2"},
          {"redShadow", "zxBlue", "quinceWarm5"}}},
        {"freedom",
         {{"moss", "zxGreen", "quinceCool2"},
          {"metallicBlue", "zxBlack", "quinceBlack"},
          {"moss", "zxGreen", "quinceCool2"}}},
    };
    const auto found = table.find(planet);
    if (found == table.end()) {
        // The two empty values leave the choice to the caller: map titles then turn white and the
        // dialog keeps its own black background.
        return {Themed{"shadow", "zxBlack", "quinceGrey3"}.in(theme), std::nullopt, std::nullopt};
    }
    return {found->second.band.in(theme), found->second.text.in(theme), found->second.background.in(theme)};
}

// The theme is ignored: edges have one colour in all themes.
ui::Rgb edgeColour(ui::Theme) {
    return ui::uiColour("midGreyHalfbrite");
}

ui::Rgb hoveredHint(ui::Theme theme) {
    return Themed{"midRed", "zxRed", "quincePink2"}.in(theme);
}

// These are the same three colours as the "cyan" hint in hintColours, so a change to one does not
// carry over to the other.
ui::Rgb hoveredFloor(ui::Theme theme) {
    return Themed{"pastelBlue", "zxCyan", "quinceCool1"}.in(theme);
}

} // namespace tw::map
