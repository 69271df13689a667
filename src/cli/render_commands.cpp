// `tibbitwendle render` (one frame of a room, of every room with contact sheets, or of a dialog, as PNG,
// headless) and `tibbitwendle draworder`.
#include "cli/cli_files.h"
#include "cli/commands.h"
#include "cli/menu_render_command.h"
#include "cli/room_contact_sheet.h"
#include "cli/room_frame_renderer.h"
#include "cli/room_in_play.h"
#include "cli/scripted_game.h"
#include "render/draw_order/camera_angle.h"
#include "render/draw_order/draw_order.h"
#include "render/draw_order/item_adapter.h"
#include "render/room/room_renderer.h"
#include "render/sprites/sprite_assets.h"
#include "support/error_chain.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>

namespace tw::cli {

namespace {

// Turns the command line into PNG files of rooms or dialogs, or into a printed draw order. Parsed
// options land in function-static structs, and the render callback picks one path from them:
// dialog or page, all rooms, one room, or a usage error. Both room paths check the frame options,
// then draw through one RoomFrameRenderer that gathers ids missing from the art into a shared set,
// reported once after the drawing. With all rooms, a room that fails to draw is reported and turns
// the exit code to 1; other failures leave as exceptions.
struct RenderOptions {
    std::string campaignFile;
    std::string roomId;
    bool allRooms = false;
    std::string out;
    RoomFrameOptions frame;
};

// Taking a set means an id missing from many rooms is warned about once, in sorted order.
void warnOfMissingArt(const std::set<std::string>& missingIds) {
    for (const std::string& id : missingIds) {
        std::cerr << "warning: the art has no \"" << id << "\"; drawn as thisIsABug\n";
    }
}

/// The bounds every room frame is drawn within, checked before any drawing starts.
void checkFrameOptions(const RoomFrameOptions& frame) {
    checkMilliseconds("--ms", frame.ms, 0, longestRunMs);
    checkUncolourisedArt(frame.sprites, frame.uncolourised);
}

void runRender(const RenderOptions& options) {
    checkFrameOptions(options.frame);
    // Constructing this opens the hidden window, so an unknown resolution or an upscale out of
    // range throws before the campaign is loaded.
    RoomFrameRenderer frames(options.frame);
    std::set<std::string> missingIds;
    // The frame is drawn as an argument, before writePng is entered, so a room that throws leaves
    // the output file untouched.
    gfx::writePng(options.out, frames.draw(loadCampaign(options.campaignFile), options.roomId, missingIds));
    warnOfMissingArt(missingIds);
}

/// Room ids and planets come from the campaign file and become file names: only plain names are written.
bool isPlainFileName(std::string_view name) {
    // Refusing a leading dot rules out "." and "..", and with no slash or backslash among the
    // accepted characters the name cannot lead out of the output folder. The emptiness test must
    // come first, since front() on an empty view is undefined.
    return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

constexpr int contactSheetColumns = 8;

struct RoomToDraw {
    std::string id;
    std::string planet;
    /// The room sheet is recoloured for the planet and colour: rooms are drawn grouped by it.
    std::string colourKey;
    // Empty until the room has been drawn; a room that failed keeps it empty and is skipped when
    // the sheets are filled.
    std::optional<LabelledThumbnail> thumbnail;
};

/// The campaign's rooms in campaign order; those whose id or planet cannot be a file name are reported and
/// left out, as are rooms whose definitions are broken, with the reason.
std::vector<RoomToDraw> roomsToDraw(const Campaign& campaign, bool& allDrawn) {
    // The out parameter is only ever set to false here, so the caller must start it as true.
    std::vector<RoomToDraw> rooms;
    for (const RoomDefinition& room : campaign.rooms) {
        // An id equal to a planet's name is refused because the room's picture and that planet's
        // contact sheet would both be written to the same <name>.png.
        if (!isPlainFileName(room.id) || !isPlainFileName(room.planet) || parseEnum<Planet>(room.id)) {
            std::cerr << "room \"" << room.id << "\" of planet \"" << room.planet
                      << "\" is not drawn: its id and planet must be plain file names, and the id no planet's\n";
            allDrawn = false;
            continue;
        }
        // The planet has already passed the plain-name test, so it holds no slash and the first
        // slash in the key always ends it.
        const std::string colourKey =
            room.planet + "/" + room.color.hue + "/" + std::string(enumName(room.color.shade));
        rooms.push_back({room.id, room.planet, colourKey, std::nullopt});
    }
    for (const auto& [roomId, reason] : campaign.brokenRooms) {
        try {
            // Called for its exception, whose whole chain is printed as the reason the room is
            // broken.
            campaign.requireRoom(roomId);
        } catch (const std::exception& error) {
            std::cerr << "room \"" << roomId << "\" could not be drawn: " << formatErrorChain(error) << "\n";
        }
        // Outside the try, so a broken room makes the run count as incomplete whatever the call
        // above does.
        allDrawn = false;
    }
    return rooms;
}

/// Writes DIR/<room id>.png for every room and DIR/<planet>.png, the planet's rooms as labelled thumbnails in
/// campaign order. A room that cannot be drawn is reported and the rest still drawn; false when any was not.
bool runRenderAllRooms(const RenderOptions& options) {
    checkFrameOptions(options.frame);
    const auto campaign = loadCampaign(options.campaignFile);
    const std::filesystem::path dir(options.out);
    // Creates missing parents too, and a folder that already exists is no error.
    std::filesystem::create_directories(dir);
    bool allDrawn = true;
    std::vector<RoomToDraw> rooms = roomsToDraw(*campaign, allDrawn);
    // Sorting pointers leaves the rooms themselves in campaign order, which the contact sheets
    // need later. The pointers refer into the vector, so it must not grow or be reordered while
    // they are in use.
    std::vector<RoomToDraw*> drawingOrder;
    for (RoomToDraw& room : rooms) {
        drawingOrder.push_back(&room);
    }
    // Stable, so rooms with the same colour key are still drawn in campaign order.
    std::stable_sort(drawingOrder.begin(), drawingOrder.end(),
                     [](const RoomToDraw* a, const RoomToDraw* b) { return a->colourKey < b->colourKey; });
    RoomFrameRenderer frames(options.frame);
    std::set<std::string> missingIds;
    for (RoomToDraw* room : drawingOrder) {
        gfx::Image image;
        // Only the drawing is guarded: one bad room is skipped, but a PNG that cannot be written
        // ends the whole run.
        try {
            image = frames.draw(campaign, room->id, missingIds);
        } catch (const std::exception& error) {
            std::cerr << "room \"" << room->id << "\" could not be drawn: " << formatErrorChain(error) << "\n";
            allDrawn = false;
            continue;
        }
        gfx::writePng(dir / (room->id + ".png"), image);
        gfx::Image thumbnail = halfSize(image);
        // The label is cut to the thumbnail's width, so a long id cannot widen the sheet's cells.
        // The width has to be read before the thumbnail is moved from below.
        gfx::Image label = frames.label(room->id, thumbnail.width);
        room->thumbnail = LabelledThumbnail{std::move(thumbnail), std::move(label)};
    }
    std::vector<std::string> planetOrder;
    std::map<std::string, std::vector<LabelledThumbnail>> sheets;
    // Walks the rooms rather than the drawing order, which puts the thumbnails back in campaign
    // order.
    for (RoomToDraw& room : rooms) {
        // Must be tested before the lookup below, which inserts the planet; afterwards it would
        // always be found and the planet never listed.
        if (!sheets.contains(room.planet)) {
            planetOrder.push_back(room.planet);
        }
        auto& sheet = sheets[room.planet];
        if (room.thumbnail) {
            sheet.push_back(std::move(*room.thumbnail));
        }
    }
    for (const std::string& planet : planetOrder) {
        // A planet whose rooms all failed still has an entry, but gets no sheet.
        if (!sheets[planet].empty()) {
            gfx::writePng(dir / (planet + ".png"), contactSheet(sheets[planet], contactSheetColumns));
        }
    }
    warnOfMissingArt(missingIds);
    return allDrawn;
}

struct DrawOrderOptions {
    std::string campaignFile;
    std::string roomId;
    int turns = 0;
};

void runDrawOrder(const DrawOrderOptions& options) {
    RoomInPlay play(loadCampaign(options.campaignFile), options.roomId);
    play.turnCamera(options.turns);
    // The extents come from the Cubewright frame table whatever sprites a render would use.
    // DrawOrder is handed their address, so they are declared before it and outlive it.
    const auto extents = render::parseRenderExtents(sprites::loadFrameTable("Cubewright").meta);
    render::DrawOrder order(&extents);
    std::vector<render::OrderedItem> items;
    for (const auto& item : play.room().items) {
        items.push_back(render::orderedItemFrom(*item));
    }
    // Read after turnCamera, so that the requested turns count in the ordering.
    const Xy angle = play.gameState().targetCameraAngle;
    order.update(items, angle, play.room().id);
    for (const render::OrderedItem* item : order.order()) {
        // Items with a fixed position at this quarter angle take part in the update but are left
        // out of the printout.
        if (!render::hasFixedDrawPosition(*item, render::cameraQuarterAngle(angle))) {
            std::cout << item->id << "\n";
        }
    }
}

} // namespace

void addRenderCommands(CLI::App& app, int& exitCode) {
    // Static because the options and callbacks registered here refer to these structs after this
    // function has returned, when the command line is parsed. The caller's exitCode is captured by
    // reference and must live as long.
    static RenderOptions options;
    static MenuRenderOptions menuOptions;
    auto* renderCommand = app.add_subcommand(
        "render", "Draw one frame of a room, of every room, or of a dialog over the game, into PNGs, without a window");
    renderCommand->add_option("--campaign", options.campaignFile, "campaign file (default: the built-in one)");
    auto* room = renderCommand->add_option("--room", options.roomId, "room id");
    auto* allRooms = renderCommand->add_flag(
        "--all-rooms", options.allRooms,
        "every room: --out is a folder that gets <room id>.png and a contact sheet <planet>.png per planet");
    auto* menu = renderCommand->add_option("--menu", menuOptions.menuId, "a dialog's menu id, drawn as in play");
    auto* page = renderCommand->add_option(
        "--page", menuOptions.pagePath, "a page path (\"/editor\"; any other is the not-found page), drawn as in play");
    // --room may be combined with --menu, because a dialog can be drawn with the game's character
    // in a given room; a page takes no room, and --all-rooms takes none of the three.
    room->excludes(page);
    allRooms->excludes(room)->excludes(menu)->excludes(page);
    renderCommand->add_option("--menu-param", menuOptions.menuParam, "the dialog's parameters as JSON");
    renderCommand->add_flag("--game-running", menuOptions.gameRunning, "the dialog over the start room of a game");
    renderCommand
        ->add_option("--explored", menuOptions.explored,
                     "with --menu map: the rooms explored, comma-separated (the game's character stands in --room)")
        ->delimiter(',');
    renderCommand->add_option("--out", options.out, "the PNG file to write (with --all-rooms, the folder)")->required();
    renderCommand->add_option("--turns", options.frame.turns, "quarter turns of the camera, clockwise");
    renderCommand->add_option("--sprites", options.frame.sprites, "sprite option")
        ->check(CLI::IsMember({"Cubewright", "Quince", "Debug"}));
    renderCommand->add_flag("--uncolourised", options.frame.uncolourised, "the two-tone look");
    renderCommand->add_option("--resolution", options.frame.resolution,
                              "emulated resolution (zxSpectrum, handheld, ...)");
    renderCommand->add_option("--upscale", options.frame.upscale, "device pixels per game pixel");
    renderCommand->add_option("--ms", options.frame.ms, "game time to run before drawing, in ms");
    renderCommand->add_flag("--crt", options.frame.crt, "the whole frame through the CRT chain at the time --ms");
    renderCommand->add_flag("--hud", options.frame.hud, "the HUD over the room, as in play for a new game");
    renderCommand->add_option("--device", options.frame.device, "the kind of device the HUD is laid out for")
        ->check(CLI::IsMember({"desktop", "tablet", "mobile"}));
    renderCommand->add_flag("--show-fps", options.frame.showFps,
                            "the frame-rate readout in the HUD (\"...\" before a measure)");
    renderCommand
        ->add_option("--show-bounding-boxes", options.frame.debug.boundingBoxTypes,
                     "item types whose bounding boxes are drawn, as the cheats panel does")
        ->delimiter(',');
    renderCommand->add_flag("--show-subrooms", options.frame.debug.subRooms, "outline the room's sub-rooms");
    renderCommand->add_flag("--show-scroll-bounds", options.frame.debug.roomScrollBounds,
                            "the room's scroll bounds in red and blue");
    renderCommand->add_flag("--show-shadow-masks", options.frame.debug.shadowMasks,
                            "shadow masks drawn over the room instead of masking the shadows");
    renderCommand->callback([&exitCode] {
        // Tested first because --menu may come with --room, which would otherwise be taken as a
        // request for a plain room frame.
        if (!menuOptions.menuId.empty() || !menuOptions.pagePath.empty()) {
            // The options shared with room rendering are parsed once and copied over. The others,
            // such as --turns, --ms, --crt and --hud, are not passed on to a dialog or page.
            menuOptions.campaignFile = options.campaignFile;
            menuOptions.sprites = options.frame.sprites;
            menuOptions.uncolourised = options.frame.uncolourised;
            menuOptions.resolution = options.frame.resolution;
            menuOptions.upscale = options.frame.upscale;
            menuOptions.out = options.out;
            menuOptions.roomId = options.roomId;
            runMenuRender(menuOptions);
        } else if (options.allRooms) {
            // Rooms that could not be drawn do not throw, so the exit code is what tells a calling
            // script that the set is incomplete.
            exitCode = runRenderAllRooms(options) ? 0 : 1;
        } else if (options.roomId.empty()) {
            throw UsageError("render needs --room ID, --all-rooms, --menu MENU_ID or --page PATH");
        } else {
            runRender(options);
        }
    });

    static DrawOrderOptions orderOptions;
    auto* orderCommand = app.add_subcommand("draworder", "Print a room's sortable item ids, back to front");
    orderCommand->add_option("--campaign", orderOptions.campaignFile, "campaign file (default: the built-in one)");
    orderCommand->add_option("--room", orderOptions.roomId, "room id")->required();
    orderCommand->add_option("--turns", orderOptions.turns, "quarter turns of the camera, clockwise");
    orderCommand->callback([] { runDrawOrder(orderOptions); });
}

} // namespace tw::cli
