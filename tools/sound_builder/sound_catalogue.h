// The catalogue of sound ids and the source file that makes each one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tw::sound {

enum class SourceKind { patch, tune };

struct CatalogueEntry {
    std::string id;
    std::vector<std::string> groups;
    std::filesystem::path source;
    SourceKind kind = SourceKind::patch;
};

/// Reads catalogue.txt ("id group [group]" lines). Throws on an unknown group or a repeated id.
std::vector<CatalogueEntry> parseCatalogue(std::string_view text);

/// Reads `sourceDir`/catalogue.txt and pairs each id with effects/<id>.json or tunes/<id>.tune. Throws when an
/// id has no source or two, or a source names no catalogued id.
std::vector<CatalogueEntry> loadCatalogue(const std::filesystem::path& sourceDir);

} // namespace tw::sound
