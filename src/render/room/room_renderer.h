// The room renderer: owns the renderers of the room's items, orders them every frame and holds the room's
// drawing (items, then in uncolourised mode the colour-clash layer, then the front layer).
#pragma once

#include "render/draw_order/draw_order.h"
#include "render/items/item_leaf_renderer.h"
#include "render/items/item_renderer.h"
#include "render/room/room_debug_overlay.h"
#include "render/text/bitmap_font.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace tw::render {

/// The sprite option's `itemRenderExtents`. Throws on a malformed entry.
RenderExtents parseRenderExtents(const Json& meta);

class RoomRenderer {
public:
    /// The room sheet must have been built for this room.
    RoomRenderer(const RenderGeneral& general, RoomState& room);
    RoomRenderer(const RoomRenderer&) = delete;
    RoomRenderer& operator=(const RoomRenderer&) = delete;
    ~RoomRenderer();

    /// Draw order, then every item renderer in room order, then z-indices when they are due.
    void tick(double deltaMS);
    gfx::Node& graphics() { return graphics_; }
    const RoomState& room() const { return room_; }
    const RoomFrame& frame() const { return frame_; }
    DrawOrder& drawOrder() { return drawOrder_; }
    const SpriteFactory& sprites() const { return *sprites_; }

    /// The leaf renderer of an item that is in no room (the carried item the HUD shows), drawn from this room's
    /// sheet and colours as with the camera unturned; null for an item without graphics. It must be destroyed
    /// before this renderer.
    std::unique_ptr<ItemLeafRenderer> detachedLeafRenderer(ItemInPlay& item, gfx::Node& parent);

private:
    /// What an item is drawn with in `frame`, without the room's draw order and layers.
    ItemRenderContext contextFor(ItemInPlay& item, const RoomFrame& frame);
    void updateFrame();
    void updateDrawOrder(bool angleChanged);
    void tickItems(bool angleChanged);
    void tickItem(ItemInPlay& item, bool angleChanged);
    ItemRenderer& rendererFor(ItemInPlay& item);

    const RenderGeneral& general_;
    RoomState& room_;
    const SpriteSheet& sheet_;
    RoomFrame frame_;
    /// The frame of items drawn outside the room: the room's colours, the camera as it starts.
    RoomFrame detachedFrame_;
    RenderExtents extents_;
    DrawOrder drawOrder_;
    ZIndexSchedule zIndexSchedule_;
    std::vector<OrderedItem> ordered_;
    std::unique_ptr<SpriteFactory> sprites_;
    FilterCache filters_;
    std::unique_ptr<BitmapFont> font_;
    gfx::Node graphics_;
    gfx::Node* items_;
    gfx::RenderLayer* colourClashLayer_ = nullptr;
    gfx::RenderLayer* frontLayer_;
    /// Only while a debugging aid that draws over the room is on.
    std::unique_ptr<RoomDebugOverlay> debugOverlay_;
    /// By item id. A renderer is made for one item object: an item that has left the room may already be
    /// destroyed, and a new one may take its id or its address.
    std::unordered_map<std::string, std::unique_ptr<ItemRenderer>> renderers_;
    /// Per item, the items it should be behind but is drawn after (the broken edges of the last sort).
    std::unordered_map<std::string, std::vector<std::string>> brokenTargets_;
    std::optional<Xy> lastAngle_;
    std::int64_t orderedProgression_ = -1;
    std::uint64_t tickNumber_ = 0;
};

} // namespace tw::render
