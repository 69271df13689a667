// The art parameters kept as text files under assets/sprites (walls, floors, planet
// icons, shadows), read once per build.
#pragma once

#include "floor_table.h"
#include "planet_icons.h"
#include "shadow_table.h"
#include "wall_table.h"

#include <filesystem>
#include <string>

namespace tw::art {

struct ArtTables {
    PlanetIcons icons;
    ShadowTable shadows;
    FloorTable floors;
    WallTable walls;
};

/// Reads the tables for the style's option (Quince's for a rounded style, otherwise Cubewright's) from the
/// sources folder; errors name the file.
ArtTables loadArtTables(const std::filesystem::path& sources, const ArtStyle& style);

} // namespace tw::art
