// Pickup texts are made through the item factory, from a typed definition, so that they save and load like
// the floating texts of emitters.
#include "engine/pickups/floating_text.h"

#include "engine/mechanics/run_time_items.h"
#include "engine/vector_math.h"
#include "world_state/room_entry.h"

#include <cassert>

namespace tw {

std::unique_ptr<ItemInPlay> pickupFloatingText(const RoomState& room, const ItemInPlay& pickup,
                                               const std::vector<std::string>& lines) {
    const ItemDefinition definition = runTimeDefinition("floatingText-" + pickup.id, ItemType::floatingText,
                                                        FloatingTextConfig{lines, false, room.roomTime});
    auto text = itemFromRunTimeDefinition(room, definition);
    assert(text && "a floating text definition makes an item");
    text->state.box = boxAt(boxCentre(pickup.state.box) + Xyz{0, 0, blockSize.z / 2}, {});
    text->state.expires = room.roomTime + floatingTextMs;
    return text;
}

ItemInPlay& addPickupFloatingText(RoomState& room, const ItemInPlay& pickup, const std::vector<std::string>& lines) {
    auto text = pickupFloatingText(room, pickup, lines);
    // Copied out before the call, because the order in which arguments are evaluated is not fixed
    // and `text` could already be moved from when its box is read.
    const Xyz at = text->state.box.position();
    return addItemToRoom(room, std::move(text), at);
}

} // namespace tw
