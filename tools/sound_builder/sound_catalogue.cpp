// Reading the catalogue and matching it against the source files, both ways.
#include "sound_catalogue.h"

#include "support/error_chain.h"
#include "support/file_io.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>

namespace tw::sound {

namespace {

// Turns the catalogue text into entries and gives each one its source file. parseCatalogue fills
// in only the id and groups; loadCatalogue calls it first, then sets kind and source by looking
// the id up among the file stems of two folders. Each stem is struck off when an entry claims it,
// so what remains at the end is a file that no line names. Any mismatch throws, so a caller gets a
// fully paired list or none.
const std::set<std::string> knownGroups{"requiredForGameplay", "loadForMenus", "soundsLoadOnDemand"};

/// The stems of the files with `extension` in `dir`; anything else there is an error, so a misnamed file is
/// noticed rather than left out.
std::set<std::string> sourceStems(const std::filesystem::path& dir, const std::string& extension) {
    std::set<std::string> stems;
    // A missing folder counts as empty, so the error comes later, from the first id left without a
    // source.
    if (!std::filesystem::is_directory(dir)) {
        return stems;
    }
    for (const auto& file : std::filesystem::directory_iterator(dir)) {
        if (file.path().extension() != extension) {
            throw std::runtime_error(file.path().string() + " is not a " + extension + " source");
        }
        stems.insert(file.path().stem().string());
    }
    return stems;
}

} // namespace

std::vector<CatalogueEntry> parseCatalogue(std::string_view text) {
    std::vector<CatalogueEntry> entries;
    std::set<std::string> seen;
    std::istringstream in{std::string(text)};
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // Without a '#', find gives npos and substr keeps the whole line. Blank and comment-only
        // lines yield no id and are skipped below, but they still count, so the numbers in
        // messages match the text.
        std::istringstream words(line.substr(0, line.find('#')));
        CatalogueEntry entry;
        if (!(words >> entry.id)) {
            continue;
        }
        for (std::string group; words >> group;) {
            if (!knownGroups.contains(group)) {
                throw std::runtime_error("catalogue line " + std::to_string(lineNumber) + ": unknown load group \"" +
                                         group + "\"");
            }
            entry.groups.push_back(group);
        }
        if (entry.groups.empty()) {
            throw std::runtime_error("catalogue line " + std::to_string(lineNumber) + ": \"" + entry.id +
                                     "\" has no load group");
        }
        // Ids must be unique because loadCatalogue uses up a stem on its first match; a repeat
        // would seem to have no source.
        if (!seen.insert(entry.id).second) {
            throw std::runtime_error("catalogue line " + std::to_string(lineNumber) + ": \"" + entry.id +
                                     "\" is listed twice");
        }
        entries.push_back(std::move(entry));
    }
    if (entries.empty()) {
        throw std::runtime_error("the catalogue lists no sounds");
    }
    return entries;
}

std::vector<CatalogueEntry> loadCatalogue(const std::filesystem::path& sourceDir) {
    std::vector<CatalogueEntry> entries;
    try {
        entries = parseCatalogue(readFile(sourceDir / "catalogue.txt"));
    } catch (const std::exception&) {
        throwWithCause("cannot read the sound catalogue in " + sourceDir.string());
    }
    std::set<std::string> patches = sourceStems(sourceDir / "effects", ".json");
    std::set<std::string> tunes = sourceStems(sourceDir / "tunes", ".tune");
    for (CatalogueEntry& entry : entries) {
        // erase returns 0 or 1 here, so one call both tests for the file and strikes it off. Both
        // sets are tried before any check, which is how an id with two sources is noticed.
        bool isPatch = patches.erase(entry.id) > 0;
        bool isTune = tunes.erase(entry.id) > 0;
        if (isPatch && isTune) {
            throw std::runtime_error("sound id \"" + entry.id + "\" has two sources: effects/" + entry.id +
                                     ".json and tunes/" + entry.id + ".tune");
        }
        if (!isPatch && !isTune) {
            throw std::runtime_error("sound id \"" + entry.id + "\" has no source (effects/" + entry.id +
                                     ".json or tunes/" + entry.id + ".tune)");
        }
        entry.kind = isPatch ? SourceKind::patch : SourceKind::tune;
        entry.source =
            isPatch ? sourceDir / "effects" / (entry.id + ".json") : sourceDir / "tunes" / (entry.id + ".tune");
    }
    for (const auto* leftover : {&patches, &tunes}) {
        if (!leftover->empty()) {
            // Sets are sorted, so this names the alphabetically first leftover, effects before
            // tunes.
            throw std::runtime_error("source \"" + *leftover->begin() + "\" is not a sound id in catalogue.txt");
        }
    }
    return entries;
}

} // namespace tw::sound
