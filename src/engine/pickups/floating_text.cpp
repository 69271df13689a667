// Pickup texts are made through the item factory, so that they save and load like the floating texts of
// emitters.
#include "engine/pickups/floating_text.h"

#include "engine/vector_math.h"
#include "world_state/room_entry.h"

#include <cassert>

namespace tw {

std::unique_ptr<ItemInPlay> pickupFloatingText(const RoomState& room, const ItemInPlay& pickup,
                                               const std::vector<std::string>& lines) {
    const Json json{{"type", "floatingText"},
                    {"position", {{"x", 0}, {"y", 0}, {"z", 0}}},
                    {"config", {{"textLines", lines}, {"appearanceRoomTime", room.roomTime}}}};
    const ItemDefinition definition = parseItemDefinition("floatingText-" + pickup.id, json, room.id);
    ItemFactoryContext context;
    context.room = room.roomJson;
    auto items = itemsFromDefinition(definition, context);
    assert(items.size() == 1 && "a floating text definition makes exactly one item");
    std::unique_ptr<ItemInPlay> text = std::move(items.front());
    text->state.box = boxAt(boxCentre(pickup.state.box) + Xyz{0, 0, blockSize.z / 2}, {});
    text->state.expires = room.roomTime + floatingTextMs;
    return text;
}

ItemInPlay& addPickupFloatingText(RoomState& room, const ItemInPlay& pickup, const std::vector<std::string>& lines) {
    auto text = pickupFloatingText(room, pickup, lines);
    const Xyz at = text->state.box.position();
    return addItemToRoom(room, std::move(text), at);
}

} // namespace tw
