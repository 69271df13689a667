// Switch labels and colours.
#include "render/ui/switches.h"

#include "render/text/bitmap_font.h"

#include <algorithm>

namespace tw::ui {

namespace {

// Counts decoded characters, not bytes, so that a letter stored in several bytes still takes one
// column of padding.
int length(const std::string& text) {
    return static_cast<int>(render::decodeUtf8(text).size());
}

} // namespace

// Both labels are padded to four characters, so the switch keeps its length when toggled.
Span onOffSwitch(bool on, Theme theme) {
    if (on) {
        return {"  ON", Themed{"moss", "zxGreen", "quinceCool2"}.in(theme),
                Themed{"shadowHalfbrite", "zxBlack", "quinceGrey3"}.in(theme)};
    }
    return {"OFF ", Themed{"midRed", "zxRed", "quincePink2"}.in(theme),
            Themed{"redShadowHalfbrite", "zxBlack", "quinceGrey3"}.in(theme)};
}

// Pads every label of a list to one common width, each starting a column further right than the
// one before, except the last, which is pushed to the right edge. Slow, Medium and Max need 4, 7
// and 5 columns, so the width is 7: Slow gets three spaces after it, Medium one before it and Max
// four before it. The index must be within the list, as it is used unchecked.
std::string staircaseLabel(const std::vector<std::string>& labels, std::size_t index) {
    int width = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        width = std::max(width, length(labels[i]) + static_cast<int>(i));
    }
    const int own = length(labels[index]);
    if (index + 1 == labels.size()) {
        return std::string(static_cast<std::size_t>(std::max(0, width - own)), ' ') + labels[index];
    }
    const int before = static_cast<int>(index);
    return std::string(static_cast<std::size_t>(before), ' ') + labels[index] +
           std::string(static_cast<std::size_t>(std::max(0, width - own - before)), ' ');
}

Span multiValueSwitch(const std::vector<std::string>& labels, int index, Theme theme, const std::string& raw) {
    // Also catches an empty list. The raw text is then shown in fixed colours that ignore the
    // theme, and staircaseLabel is never reached with a bad index.
    if (index < 0 || index >= static_cast<int>(labels.size())) {
        return {raw, uiColour("midRed"), uiColour("white")};
    }
    static const Themed foregrounds[4] = {{"highlightBeige", "zxGreen", "quinceCool2"},
                                          {"pastelBlue", "zxBlue", "quinceCool3"},
                                          {"pink", "zxYellow", "quinceWarm3"},
                                          {"midRed", "zxRed", "quincePink2"}};
    static const Themed backgrounds[4] = {{"redShadowHalfbrite", "zxBlack", "quinceGrey3"},
                                          {"metallicBlueHalfbrite", "zxBlack", "quinceGrey3"},
                                          {"pinkHalfbrite", "zxBlack", "quinceGrey3"},
                                          {"redShadowHalfbrite", "zxBlack", "quinceGrey3"}};
    // Four colour sets serve lists of any length: the fifth value, index 4, looks like the first
    // again.
    const int colourIndex = index % 4;
    return {staircaseLabel(labels, static_cast<std::size_t>(index)), foregrounds[colourIndex].in(theme),
            backgrounds[colourIndex].in(theme)};
}

std::string onOffSound(bool on) {
    return on ? "setting1" : "setting0";
}

// Wraps at four just as the colours in multiValueSwitch do, so a value's sound and colour repeat
// together: index 5 gives setting1. The first two names are the ones onOffSound uses for off and
// on.
std::string multiValueSound(int index) {
    return "setting" + std::to_string(index % 4);
}

} // namespace tw::ui
