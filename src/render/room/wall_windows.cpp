// Clear windows: a moonbase wall next to a floor that runs past it has nothing behind its windows to show.
#include "render/room/wall_windows.h"

#include <cmath>

namespace tw::render {

namespace {

bool overlaps(double start, double size, double otherStart, double otherSize) {
    return start < otherStart + otherSize && otherStart < start + size;
}

} // namespace

bool wallWindowsClear(const RoomState& room, const ItemInPlay& wall) {
    const auto* config = configAs<WallConfig>(wall);
    if (!config) {
        return false;
    }
    const Xyz d = directionVector(config->direction);
    const bool alongY = std::abs(d.x) > std::abs(d.y);
    const bool nearSide = d.x + d.y < 0;
    const Box& w = wall.state.box;
    // The wall's face towards the room, on the cross axis.
    const double face = alongY ? (nearSide ? w.x + w.xd : w.x) : (nearSide ? w.y + w.yd : w.y);
    for (const auto& owned : room.items) {
        const ItemInPlay& item = *owned;
        const FloorConfig* floor = floorConfigOf(item);
        if (!floor || floor->floorType == FloorType::none) {
            continue;
        }
        const Box& f = floorNaturalFootprint(item);
        // The floor's edge on the wall's side: its low edge for a near-side wall, else its high edge.
        const double edge = alongY ? (nearSide ? f.x : f.x + f.xd) : (nearSide ? f.y : f.y + f.yd);
        const bool besideRun = alongY ? !overlaps(w.y, w.yd, f.y, f.yd) : !overlaps(w.x, w.xd, f.x, f.xd);
        if (edge == face && besideRun) {
            return true;
        }
    }
    return false;
}

std::string drawnWallTileName(WallTile tile, bool windowsClear) {
    if (windowsClear && (tile == WallTile::window1 || tile == WallTile::window2 || tile == WallTile::window3)) {
        return "window-clear";
    }
    return std::string(enumName(tile));
}

} // namespace tw::render
