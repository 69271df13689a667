// Hand-drawn frames stored as text: rows of characters and a legend naming each character's palette colour.
#pragma once

#include "art.h"

#include <map>
#include <string>
#include <string_view>

namespace tw::art {

struct GridFrame {
    CellKind kind = CellKind::small;
    std::optional<std::pair<int, int>> pivot;
    std::vector<std::string> rows;
    int line = 0;
};

struct GridFile {
    std::string path;
    /// Option name -> character -> colour name ("none" for transparent).
    std::map<std::string, std::map<char, std::string>> legends;
    std::map<std::string, GridFrame> frames;
};

/// `small`, `large`, `wall`, `floor` or `free`; throws naming anything else.
CellKind cellKindNamed(const std::string& name);

/// Parses a grid source; errors name the file and line.
GridFile parseGridFile(std::string_view text, const std::string& path);

/// Paints a grid frame for an option, bottom-centred in its cell. Throws when a character has no legend
/// entry for the option.
Art paintGridFrame(const GridFile& file, const std::string& id, const ArtStyle& style, const std::string& legendName);

} // namespace tw::art
