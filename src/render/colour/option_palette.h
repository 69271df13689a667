// A sprite option's named colours, read from its metadata: the palette and, where the art has one, the
// dimmed-room palette.
#pragma once

#include "render/colour/machine_colours.h"
#include "support/json_text.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tw::render {

class OptionPalette {
public:
    OptionPalette() = default;
    /// Reads `palette` and `paletteDim` of a metadata record. Throws on a malformed colour.
    explicit OptionPalette(const Json& meta);

    bool hasDimmed() const { return !dimmed_.empty(); }
    bool has(std::string_view name) const { return normal_.contains(std::string(name)); }
    /// The colour of a name, from the dimmed column when asked and there is one. Throws "no colour named ..."
    /// for a name the palette lacks.
    Rgb colour(std::string_view name, bool dimmed = false) const;
    /// Names in the order the metadata lists them.
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
    std::map<std::string, Rgb, std::less<>> normal_;
    std::map<std::string, Rgb, std::less<>> dimmed_;
};

/// The effect colour `effectColours[name]` of the option, dimmed-column in dimmed rooms when there is one.
Rgb effectColour(const Json& meta, const OptionPalette& palette, bool dimmed, std::string_view name);

} // namespace tw::render
