// Reading option palettes from sprite metadata.
#include "render/colour/option_palette.h"

#include <stdexcept>

namespace tw::render {

// Reads an option's named colours into a normal and a dimmed map and looks them up by name. A
// missing section leaves its map empty instead of failing, and only the normal palette's names
// enter the ordered list.
OptionPalette::OptionPalette(const Json& meta) {
    if (const auto palette = meta.find("palette"); palette != meta.end()) {
        for (const auto& [name, value] : palette->items()) {
            names_.push_back(name);
            normal_.emplace(name, parseHexColour(value.get<std::string>()));
        }
    }
    if (const auto dim = meta.find("paletteDim"); dim != meta.end()) {
        for (const auto& [name, value] : dim->items()) {
            dimmed_.emplace(name, parseHexColour(value.get<std::string>()));
        }
    }
}

Rgb OptionPalette::colour(std::string_view name, bool dimmed) const {
    // A name without a dimmed entry falls through to its normal colour, so a partial dimmed column
    // works.
    if (dimmed) {
        if (const auto found = dimmed_.find(name); found != dimmed_.end()) {
            return found->second;
        }
    }
    const auto found = normal_.find(name);
    if (found == normal_.end()) {
        throw std::runtime_error("no colour named \"" + std::string(name) + "\" in the palette");
    }
    return found->second;
}

// Resolves in two steps, effect name to palette name to colour; a gap in either throws.
Rgb effectColour(const Json& meta, const OptionPalette& palette, bool dimmed, std::string_view name) {
    const Json& colours = meta.at("effectColours");
    return palette.colour(colours.at(std::string(name)).get<std::string>(), dimmed);
}

} // namespace tw::render
