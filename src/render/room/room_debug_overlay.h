// The developer's drawing over a room while cheats are on: wire bounding boxes of the chosen item types, the
// outlines of the room's sub-rooms and the room's scroll bounds, redrawn every frame in room coordinates.
#pragma once

#include "render/items/render_context.h"
#include "render/text/bitmap_font.h"

#include <memory>

namespace tw::render {

/// The fixed colour of an item type's bounding boxes.
Rgb boundingBoxColour(std::string_view itemType);

class RoomDebugOverlay {
public:
    /// Draws into a node added to `parent`; `font` labels the sub-rooms, null leaves them unlabelled.
    RoomDebugOverlay(const RenderGeneral& general, const RoomState& room, gfx::Node& parent,
                     std::shared_ptr<gfx::Texture> whitePixel, const BitmapFont* font);

    /// Draws this frame's aids under the camera angle; the render boxes give each item's drawn extent.
    void tick(const RoomFrame& frame, const RenderBoxes& renderBoxes);
    gfx::Node& graphics() { return *graphics_; }

private:
    void drawBoundingBoxes(const RoomFrame& frame, const RenderBoxes& renderBoxes);
    void drawSubRooms(const RoomFrame& frame);
    void drawScrollBounds(const RoomFrame& frame, const RenderBoxes& renderBoxes);

    const RenderGeneral& general_;
    const RoomState& room_;
    std::shared_ptr<gfx::Texture> whitePixel_;
    const BitmapFont* font_;
    gfx::Node* graphics_;
};

} // namespace tw::render
