// tw_sprite_builder: draws every frame of one sprite option, packs the sheet and writes its frame table.
#include "animations.h"
#include "art.h"
#include "art_tables.h"
#include "contact_sheet.h"
#include "model_library.h"
#include "pixel_grid.h"
#include "render/sprites/frame_table.h"
#include "render/sprites/sheet_image.h"
#include "render/sprites/texture_id_patterns.h"
#include "sheet_layout.h"
#include "support/error_chain.h"
#include "support/file_io.h"
#include "support/json_text.h"

#include <webp/encode.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>

namespace fs = std::filesystem;
using namespace tw;
using namespace tw::art;

namespace {

/// Writes a built file, making its folder first.
void writeOutput(const fs::path& path, const std::string& bytes) {
    // A bare file name has an empty parent path, so there is no folder to make and the step is
    // skipped.
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path());
    }
    writeFile(path, bytes);
}

// Turns an option's name into the name of its source folder, so that "Quince" reads from "quince".
// The cast matters because std::tolower is undefined for negative values, which a plain char can
// hold.
std::string lower(std::string text) {
    for (auto& c : text) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Builds a palette from a JSON object of colour name to "#RRGGBB" text. `name` is what the palette
// calls itself when an art source asks for a colour it lacks.
Palette paletteFrom(const Json& colours, const std::string& name) {
    std::map<std::string, Rgba, std::less<>> entries;
    for (const auto& [key, value] : colours.items()) {
        entries[key] = parseHexColour(value.get<std::string>());
    }
    return Palette(name, std::move(entries));
}

Json paletteJson(const Json& colours) {
    return colours;
}

/// The two-colour test look: every coloured pixel becomes red or cyan by its brightness; shadows and masks
/// keep their grey levels.
Canvas toDebugColours(const Canvas& image, const Palette& debug) {
    // Transparent pixels are passed over and so stay as copied. Nothing here tells a mask from a
    // picture: build calls this just for frames that are not grey levels.
    Canvas result = image;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            Rgba c = image.get(x, y);
            if (c.a == 0) {
                continue;
            }
            // Green weighs most, as it looks brightest. Pure green gives 0.6 * 255 = 153 and turns
            // cyan, while pure red gives 76.5 and turns red.
            double light = 0.3 * c.r + 0.6 * c.g + 0.1 * c.b;
            result.set(x, y, light > 110 ? debug["cyan"] : debug["red"]);
        }
    }
    return result;
}

// An empty path or string means the flag was not given. Which fields must be filled depends on the
// mode, and main checks that before it calls build.
struct Options {
    fs::path sources;
    std::string option;
    fs::path sheet;
    fs::path table;
    fs::path contact;
    fs::path font;
    /// Draws only the frames whose id starts with this, or those of the model family of this name
    /// (models/<family>.json), and writes just the contact sheet.
    std::string family;
};

/// Whether frame `id` is one `--family` asked for: a frame of the model family of that name, or one whose id
/// starts with it.
bool inFamily(const std::string& family, const std::string& id, const ModelLibrary& models) {
    // An exact family name wins over the prefix rule: once it matches, the model library alone
    // decides, and an id that merely starts with the same text does not count.
    const auto families = models.families();
    if (std::find(families.begin(), families.end(), family) != families.end()) {
        return models.familyDraws(family, id);
    }
    return id.starts_with(family);
}

// Draws the required frames in memory, checks their colours, packs them and checks the assembled
// table before writing anything, so a failure in those steps leaves earlier output files as they
// were. With a family set it stops after packing and writes the contact sheet alone.
void build(const Options& options) {
    const Json palettes = parseJsonText(readFile(options.sources / "palettes.json"));
    const bool debug = options.option == "Debug";
    // Debug has no art of its own. It is drawn and checked as Cubewright and recoloured
    // afterwards, while its meta still comes from its own folder.
    const std::string artOption = debug ? "Cubewright" : options.option;
    if (artOption != "Cubewright" && artOption != "Quince") {
        throw std::runtime_error("unknown sprite option \"" + options.option + "\"");
    }
    Palette palette = paletteFrom(palettes.at(artOption), artOption);
    Palette debugPalette = paletteFrom(palettes.at("Debug"), "Debug");
    ArtStyle style = artOption == "Cubewright" ? cubewrightStyle(palette) : quinceStyle(palette);
    // The tables are read with the style as it stands, so the palette must be in it first; drawing
    // code then reaches the tables through the style.
    style.tables = std::make_shared<const ArtTables>(loadArtTables(options.sources, style));
    const ModelLibrary models = ModelLibrary::load(options.sources / "models");
    // The style keeps just the address of this local library, so it must not be used for drawing
    // after build returns.
    style.models = &models;

    Json meta = parseJsonText(readFile(options.sources / lower(options.option) / "meta.json"));
    // An option can borrow fields from another option's meta.json. Borrowed values replace its
    // own, a field the other file lacks is an error, and a "sharesWith" in that other file is not
    // followed. The key is erased so that it does not end up in the finished table.
    if (auto shares = meta.find("sharesWith"); shares != meta.end()) {
        Json other =
            parseJsonText(readFile(options.sources / lower(shares->at("option").get<std::string>()) / "meta.json"));
        for (const auto& field : shares->at("fields")) {
            meta[field.get<std::string>()] = other.at(field.get<std::string>());
        }
        meta.erase("sharesWith");
    }
    Json finalMeta = {{"name", options.option}};
    finalMeta["palette"] = paletteJson(palettes.at(debug ? "Debug" : artOption));
    if (artOption == "Cubewright" && !debug) {
        finalMeta["paletteDim"] = paletteJson(palettes.at("CubewrightDim"));
    }
    // Copied after the name and palettes, so a key of the same name in meta.json replaces the one
    // set above.
    for (const auto& [key, value] : meta.items()) {
        finalMeta[key] = value;
    }

    // This list decides what gets drawn: a grid frame whose id is not on it is ignored.
    auto required = sprites::expandIdList(readFile(options.sources / "texture_ids.txt"));
    // Must see the full list, so it runs before a family narrows it.
    checkWallNames(style.tables->walls, required);
    if (!options.family.empty()) {
        std::erase_if(required, [&](const std::string& id) { return !inFamily(options.family, id, models); });
        if (required.empty()) {
            throw std::runtime_error("no frame id starts with \"" + options.family +
                                     "\" and no model family has that name");
        }
    }
    // Missed ids are left undrawn on purpose, and both checks on the assembled table excuse them.
    std::set<std::string> missed;
    const Json missedList = finalMeta.value("missedTextures", Json::array());
    for (const auto& id : missedList) {
        missed.insert(id.get<std::string>());
    }
    // Frames with a "copyFrom" override are not drawn either. They enter with the assembled table,
    // where the last check still expects to find them.
    std::set<std::string> copied;
    const Json overrides = finalMeta.value("overrides", Json::object());
    for (const auto& [id, override] : overrides.items()) {
        if (override.contains("copyFrom")) {
            copied.insert(id);
        }
    }

    std::vector<GridFile> grids;
    for (const auto& entry : fs::directory_iterator(options.sources / "grids")) {
        if (entry.path().extension() == ".grid") {
            grids.push_back(parseGridFile(readFile(entry.path()), entry.path().filename().string()));
        }
    }
    // Directory order is unspecified. Sorting makes the same file win on every machine when two
    // grids hold the same id, since the search below takes the first match.
    std::sort(grids.begin(), grids.end(), [](const auto& a, const auto& b) { return a.path < b.path; });

    std::vector<std::string> missing;
    std::vector<std::pair<std::string, Art>> drawn;
    for (const auto& id : required) {
        if (missed.contains(id) || copied.contains(id)) {
            continue;
        }
        // A hand-drawn grid frame goes before the drawing code, which is asked just when no grid
        // holds the id.
        std::optional<Art> art;
        for (const auto& grid : grids) {
            if (grid.frames.contains(id)) {
                art = paintGridFrame(grid, id, style, artOption);
                break;
            }
        }
        if (!art) {
            try {
                art = drawArt(id, style);
            } catch (const std::exception&) {
                // Names the frame, since an error from deep inside the drawing code need not say
                // which id was being drawn.
                throwWithCause("drawing frame " + id);
            }
        }
        if (!art) {
            // Gathered rather than thrown at once, so one run reports all the ids that nothing
            // draws.
            missing.push_back(id);
            continue;
        }
        drawn.emplace_back(id, std::move(*art));
    }
    if (!missing.empty()) {
        std::string list;
        for (const auto& id : missing) {
            list += "\n  " + id;
        }
        throw std::runtime_error(std::to_string(missing.size()) + " frame(s) missing: no grid or drawing code makes" +
                                 list);
    }

    // Every colour must come from the option's palette; shadows and masks are grey levels instead (a mask's
    // red channel says where it lets through, a shadow's red channel how light it is).
    for (auto& [id, art] : drawn) {
        bool greyLevels = id.starts_with("shadow.") || id.starts_with("shadowMask.") || id.ends_with(".mask") ||
                          id.ends_with(".surfaceMask");
        for (int y = 0; y < art.image.height(); ++y) {
            for (int x = 0; x < art.image.width(); ++x) {
                Rgba c = art.image.get(x, y);
                if (c.a == 0) {
                    continue;
                }
                // For grey levels the three channels must be equal: (90, 90, 90) passes and (90,
                // 90, 91) stops the build.
                bool ok = greyLevels ? (c.r == c.g && c.g == c.b) : palette.contains(c);
                if (!ok) {
                    // Room for "#", six hex digits and the closing null.
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c.r, c.g, c.b);
                    throw std::runtime_error("frame " + id + " uses colour " + hex + " at (" + std::to_string(x) +
                                             ", " + std::to_string(y) + "), which is not in the " + artOption +
                                             (greyLevels ? " grey levels" : " palette"));
                }
            }
        }
        // Has to follow the check above, which compares with Cubewright's palette and not with the
        // debug colours.
        if (debug && !greyLevels) {
            art.image = toDebugColours(art.image, debugPalette);
        }
    }

    // Holds pointers into `drawn`, which must not grow or be reordered while they are in use.
    std::vector<std::pair<std::string, const Art*>> order;
    for (const auto& [id, art] : drawn) {
        order.emplace_back(id, &art);
    }
    auto placements = layOut(order);

    // Four bytes per pixel, all zero at first, so space that no frame covers stays transparent.
    sprites::RgbaImage sheet{sheetSize, sheetSize, std::vector<std::uint8_t>(std::size_t(sheetSize) * sheetSize * 4)};
    sprites::FrameTable table;
    table.option = options.option;
    table.width = table.height = sheetSize;
    for (const auto& [id, art] : drawn) {
        const Placement& p = placements.at(id);
        for (int y = 0; y < art.image.height(); ++y) {
            for (int x = 0; x < art.image.width(); ++x) {
                Rgba c = art.image.get(x, y);
                // Moves frame pixels to their place on the sheet: with a placement at (40, 8),
                // pixel (3, 2) lands at (43, 10).
                auto* out = sheet.at(p.x + x, p.y + y);
                out[0] = c.r;
                out[1] = c.g;
                out[2] = c.b;
                out[3] = c.a;
            }
        }
        sprites::Frame frame{p.x, p.y, art.image.width(), art.image.height(), std::nullopt, false};
        if (art.pivot) {
            frame.pivot = sprites::Pivot{art.pivot->first, art.pivot->second};
        }
        table.frames.emplace(id, frame);
    }
    // Leaves before the animation and completeness checks, which a sheet holding just part of the
    // frames would fail.
    if (!options.family.empty()) {
        writeOutput(options.contact, contactSheetPng(sheet, table, options.font.empty() ? "" : readFile(options.font)));
        return;
    }

    auto animations = parseAnimationList(readFile(options.sources / "animations.txt"));
    // emplace keeps an entry that is already there, so an animation from animations.txt wins over
    // a playable one with the same id.
    for (auto& [id, animation] : playableAnimations(finalMeta.at("playable"))) {
        animations.emplace(id, animation);
    }
    table.animations.insert(animations.begin(), animations.end());
    table.meta = finalMeta;
    // Plain Cubewright also carries a second meta with the "machine" palette. The three shared
    // fields are taken from the finished meta and must all exist there, even "overrides", which
    // may be absent for other options.
    if (!debug && artOption == "Cubewright") {
        Json uncolourised = parseJsonText(readFile(options.sources / "cubewright" / "uncolourised.json"));
        uncolourised["palette"] = palettes.at("machine");
        for (const char* shared : {"playable", "itemRenderExtents", "overrides"}) {
            uncolourised[shared] = finalMeta.at(shared);
        }
        table.uncolourisedMeta = uncolourised;
    }

    // The assembled table (overrides and missed textures applied) must satisfy every animation, except the
    // animations that a missed texture removes on purpose.
    auto assembled = sprites::assembleFrameTable(table);
    for (const auto& [id, animation] : table.animations) {
        auto absent = sprites::missingAnimationFrame(assembled, animation);
        if (absent && !missed.contains(*absent)) {
            throw std::runtime_error("animation " + id + " uses frame " + *absent + ", which the sheet lacks");
        }
    }
    // Catches what the drawing loop skipped: a "copyFrom" frame that did not make it into the
    // assembled table.
    for (const auto& id : required) {
        if (!missed.contains(id) && !assembled.frames.contains(id)) {
            throw std::runtime_error("frame " + id + " is missing from the assembled frame table");
        }
    }

    std::uint8_t* webp = nullptr;
    // The library allocates the output buffer and returns 0 on failure. The stride is in bytes,
    // hence four per pixel.
    std::size_t size = WebPEncodeLosslessRGBA(sheet.pixels.data(), sheetSize, sheetSize, sheetSize * 4, &webp);
    if (size == 0) {
        throw std::runtime_error("WebP encoding failed");
    }
    // The string takes its own copy of the bytes, so the encoder's buffer can be released right
    // after.
    writeOutput(options.sheet, std::string(reinterpret_cast<const char*>(webp), size));
    WebPFree(webp);
    writeOutput(options.table, prettyJson(sprites::frameTableJson(table)) + "\n");
    if (!options.contact.empty()) {
        writeOutput(options.contact, contactSheetPng(sheet, table, options.font.empty() ? "" : readFile(options.font)));
    }
}

// A filled `grid` is also the switch that makes main build icons instead of a sheet.
struct IconOptions {
    fs::path grid;
    fs::path directory;
    std::vector<int> sizes;
};

/// The grid's frame "icon" in Cubewright's colours, enlarged by whole numbers to each size, as
/// `directory`/icon-<size>.png.
void buildIcons(const fs::path& sources, const IconOptions& options) {
    const Palette palette =
        paletteFrom(parseJsonText(readFile(sources / "palettes.json")).at("Cubewright"), "Cubewright");
    const GridFile grid = parseGridFile(readFile(options.grid), options.grid.filename().string());
    const GridFrame& frame = grid.frames.at("icon");
    const auto& legend = grid.legends.at("Cubewright");
    const int side = static_cast<int>(frame.rows.size());
    // The zero test comes first because front() needs a row and the sizes below are divided by
    // `side`.
    if (side == 0 || static_cast<int>(frame.rows.front().size()) != side) {
        throw std::runtime_error(options.grid.string() + ": the icon frame must be square");
    }
    for (int size : options.sizes) {
        // Whole multiples keep the pixels square: a 16-wide grid fits size 48 at scale 3, but size
        // 40 leaves 8 over and is refused.
        if (size % side != 0) {
            throw std::runtime_error("icon size " + std::to_string(size) + " is not a multiple of " +
                                     std::to_string(side));
        }
        const int scale = size / side;
        sprites::RgbaImage image{size, size, std::vector<std::uint8_t>(std::size_t(size) * size * 4, 0)};
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Integer division repeats each cell: at scale 3, pixels 0 to 2 read cell 0 and
                // pixels 3 to 5 read cell 1.
                char key = frame.rows[std::size_t(y / scale)][std::size_t(x / scale)];
                auto colour = legend.find(key);
                if (colour == legend.end()) {
                    throw std::runtime_error(options.grid.string() + ": no colour for '" + std::string(1, key) + "'");
                }
                // The image starts as zeros, so skipping the pixel leaves it transparent.
                if (colour->second == "none") {
                    continue;
                }
                Rgba rgba = palette[colour->second];
                std::uint8_t* pixel = image.at(x, y);
                pixel[0] = rgba.r;
                pixel[1] = rgba.g;
                pixel[2] = rgba.b;
                pixel[3] = 255;
            }
        }
        writeOutput(options.directory / ("icon-" + std::to_string(size) + ".png"), sprites::encodePng(image));
    }
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Builds one sprite option's sheet and frame table, or the program's icons, from the art sources"};
    Options options;
    IconOptions icons;
    // The sole flag the parser itself insists on, as both modes read the sources. The others
    // depend on the mode and are checked after parsing.
    app.add_option("--sources", options.sources, "the assets/sprites folder")->required();
    app.add_option("--option", options.option, "Cubewright, Quince or Debug");
    app.add_option("--sheet", options.sheet, "the WebP sheet to write");
    app.add_option("--table", options.table, "the frame table JSON to write");
    app.add_option("--contact", options.contact, "a labelled contact sheet PNG to write");
    app.add_option("--font", options.font, "the font source used for the contact sheet's labels");
    app.add_option(
        "--family", options.family,
        "draw only the frames whose id starts with this (grimhold, sandmere.wall) or those of a model family "
        "(monsters) into --contact");
    auto* iconGrid = app.add_option("--icon-grid", icons.grid, "build the icons from this grid instead of a sheet");
    app.add_option("--icon-dir", icons.directory, "where the icons go")->needs(iconGrid);
    app.add_option("--icon-sizes", icons.sizes, "icon sizes in pixels")->needs(iconGrid)->delimiter(',');
    // Returns from main by itself on bad arguments or --help, with the parser's own exit code.
    CLI11_PARSE(app, argc, argv);
    try {
        // The icon grid is tested first, so it takes precedence over a family or a sheet given
        // along with it.
        if (!icons.grid.empty()) {
            buildIcons(options.sources, icons);
        } else if (!options.family.empty() && (options.option.empty() || options.contact.empty())) {
            throw std::runtime_error("--option and --contact are needed to look at a family");
        } else if (options.family.empty() &&
                   (options.option.empty() || options.sheet.empty() || options.table.empty())) {
            throw std::runtime_error("--option, --sheet and --table are needed to build a sheet");
        } else {
            build(options);
        }
    } catch (const std::exception& error) {
        std::cerr << "sprite_builder: " << (icons.grid.empty() ? options.option : icons.grid.string()) << ": "
                  << formatErrorChain(error) << "\n";
        return 1;
    }
    return 0;
}
