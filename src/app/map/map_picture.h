// The map as a picture: every reachable cell drawn as a small isometric model (its floor and sides, boxes for rooms
// with a room above, the explored marker, notable items or the characters, the label), over the planet's band,
// with the places the pointer can act on.
#pragma once

#include "app/map/map_graph.h"
#include "render/ui/picture.h"
#include "world_state/game_state.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tw::map {

struct MapInputs {
    const Campaign* campaign = nullptr;
    /// None: the map starts from tibbit's starting room and shows no characters.
    const GameState* gameState = nullptr;
    std::set<std::string> roomsExplored;
    bool cheatsOn = false;
    std::optional<std::string> selectedRoomId;
    ui::Theme theme = ui::Theme::colourised;
    /// The campaign is the built-in one (user "@@original"): its castle side has several bands.
    bool originalCampaign = false;
    /// Device pixels per game pixel, the size of the bands' titles.
    double upscale = 1;
};

/// A place on the map the pointer acts on: a character's sprite (click swops to it) or, with cheats on, a cell
/// (hover shows its room id, click moves there).
struct MapHotspot {
    enum class Kind { character, room };
    Kind kind = Kind::room;
    /// The character's name or the room id.
    std::string target;
    /// Convex, in the picture's pixels.
    std::vector<Xy> outline;
};

struct MapPicture {
    /// The drawing surface: at least the available width, with 128 pixels above and below the cells.
    Xy size;
    std::vector<ui::PictureShape> shapes;
    /// In drawing order: a later one lies over an earlier one.
    std::vector<MapHotspot> hotspots;
    /// The current room's cell centre, where the view starts.
    Xy currentCellCentre;
    /// The cell under the pointer, when cells respond to it.
    std::optional<std::string> hoveredRoomId;
};

/// The current room and part: the controlled character's (its part by its position), or tibbit's starting room
/// without a game state.
std::pair<std::string, std::string> mapStart(const Campaign& campaign, const GameState* gameState);

/// Draws the map for `availableWidth`; `pointer` is in the picture's pixels. Failures of the walk and of the
/// cells come out as they are (an unknown hue, a room the campaign lacks).
MapPicture drawMap(const MapInputs& inputs, double availableWidth, std::optional<Xy> pointer);

/// The topmost hotspot under the point, characters before rooms.
const MapHotspot* hotspotAt(const MapPicture& picture, const Xy& point);

} // namespace tw::map
