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
        return reader(parseJsonText(readFile(sources / name)), name);
    } catch (const std::exception&) {
        throwWithCause("reading " + name);
    }
}

} // namespace

ArtTables loadArtTables(const std::filesystem::path& sources, const std::string& option) {
    (void)option;
    ArtTables tables;
    tables.icons = readTable<PlanetIcons>(sources, "planets/icons.json", readPlanetIcons);
    return tables;
}

} // namespace tw::art
