// Where the room sits on the screen: its screen bounds per quarter angle, the home position that centres it,
// and the scroller that keeps the current character in view in rooms larger than the screen.
#pragma once

#include "render/room/room_renderer.h"

#include <utility>
#include <vector>

namespace tw::render {

struct RoomScreenBounds {
    struct Floors {
        double edgeLeftX = 0;
        double edgeRightX = 0;
        double topEdgeY = 0;
        double bottomEdgeY = 0;
        double nearCornerX = 0;
    } floors;
    struct AllItems {
        double topEdgeY = 0;
    } allItems;
};

/// Over floors: their natural footprints' top corners (x extents, top) and render boxes (bottom); over the
/// other sortable items their render boxes' top corners (walls counted 50 high, lifts at their top).
RoomScreenBounds roomScreenBounds(const RoomState& room, const RenderBoxes& renderBoxes, const Xy& quarterAngle);

/// The room's resting place for a screen of W x H game pixels (no on-screen controls).
Xy roomHomePosition(const RoomScreenBounds& bounds, const Xy& screenSize);
/// Where the room goes to keep the character at screen point `character` (relative to the room) in view.
Xy roomScrollTarget(const RoomScreenBounds& bounds, const Xy& screenSize, const Xy& character);

class RoomScrollRenderer {
public:
    RoomScrollRenderer(const RenderGeneral& general, std::unique_ptr<RoomRenderer> inner);
    void tick(double deltaMS);
    /// The room's graphics, placed at the scroll position.
    gfx::Node& graphics() { return inner_->graphics(); }
    RoomRenderer& inner() { return *inner_; }

private:
    Xy targetFor(const Xy& quarterAngle);
    Xy turningScroll(const Xy& cameraAngle);

    const RenderGeneral& general_;
    std::unique_ptr<RoomRenderer> inner_;
    std::optional<Xy> scroll_;
    std::optional<Xy> lastQuarter_;
    bool turning_ = false;
    /// The room's bounds change only with the quarter angle; a turn needs those of two.
    std::vector<std::pair<Xy, RoomScreenBounds>> bounds_;
};

} // namespace tw::render
