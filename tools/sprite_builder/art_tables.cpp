// Reading the art tables from their files under assets/sprites.
#include "art_tables.h"

#include "support/error_chain.h"
#include "support/file_io.h"

namespace tw::art {

namespace {

/// The parsed file and its name relative to the sources folder, for error messages.
template <typename Table, typename Reader>
Table readTable(const std::filesystem::path& sources, const std::string& name, Reader reader) {
    try {
        // The reader gets the relative name along with the parsed text, so it can use it in its
        // own messages. Opening, parsing and converting all sit inside the try, so a standard
        // exception from each of them is reported under that name.
        return reader(parseJsonText(readFile(sources / name)), name);
    } catch (const std::exception&) {
        throwWithCause("reading " + name);
    }
}

} // namespace

ArtTables loadArtTables(const std::filesystem::path& sources, const ArtStyle& style) {
    ArtTables tables;
    tables.icons = readTable<PlanetIcons>(sources, "planets/icons.json", readPlanetIcons);
    tables.shadows = readTable<ShadowTable>(sources, "shadows/shadows.json", readShadowTable);
    // This one flag picks the floor and wall files, and the floor reader is told it as well.
    const bool soft = style.rounded;
    const std::string floors = soft ? "floors/quince.json" : "floors/cubewright.json";
    tables.floors = readTable<FloorTable>(sources, floors, [soft](const Json& file, const std::string& name) {
        return readFloorTable(file, name, soft);
    });
    const std::string walls = soft ? "walls/quince.json" : "walls/cubewright.json";
    tables.walls = readTable<WallTable>(sources, walls, [&style](const Json& file, const std::string& name) {
        return readWallTable(file, name, style);
    });
    // This has to follow the assignment to tables.floors above, which replaces the whole
    // FloorTable and would wipe out a deadly part read earlier. Both options share this one file.
    tables.floors.deadly = readTable<DeadlyFloor>(sources, "floors/deadly.json", readDeadlyFloor);
    return tables;
}

} // namespace tw::art
