// The art parameters kept as text files under assets/sprites (planet icons, ...), read once per build.
#pragma once

#include "planet_icons.h"

#include <filesystem>
#include <string>

namespace tw::art {

struct ArtTables {
    PlanetIcons icons;
};

/// Reads the tables for `option` (Cubewright or Quince) from the sources folder; errors name the file.
ArtTables loadArtTables(const std::filesystem::path& sources, const std::string& option);

} // namespace tw::art
