// The interface's colours: the three themes (following the sprite option) and every named colour they use.
#pragma once

#include "render/colour/sprite_sheet.h"

#include <cstdint>
#include <string_view>

namespace tw::ui {

using Rgb = std::uint32_t;

enum class Theme { colourised, zx, quince };

/// zx for any uncolourised option, quince for the Quince set, colourised otherwise.
Theme themeFor(const render::SpriteOption& option);

/// The colour of a name of any family ("metallicBlueHalfbrite", "zxCyan", "quinceWarm3"). Throws "unknown
/// interface colour" and the name for any other.
Rgb uiColour(std::string_view name);

/// One colour named per theme, as the dialogs give them: colourised / zx / quince.
struct Themed {
    std::string_view colourised;
    std::string_view zx;
    std::string_view quince;

    /// The same name in every theme.
    static Themed all(std::string_view name) { return {name, name, name}; }
    Rgb in(Theme theme) const;
};

} // namespace tw::ui
