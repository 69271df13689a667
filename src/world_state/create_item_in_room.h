// Making an item in play from a definition written on the spot, as JSON: the cheats' summons and tests. The
// simulation's own run-time items are made from typed definitions (engine/mechanics/run_time_items.h).
#pragma once

#include "support/json_text.h"
#include "world_state/game_state.h"
#include "world_state/room_entry.h"
#include "world_state/room_state.h"

#include <string>

namespace tw {

struct CreateItemInRoomArgs {
    const GameState* gameState = nullptr;
    RoomState* room = nullptr;
    ItemType type = ItemType::bubbles;
    Json config = Json::object();
    /// Game units: where the new item's box corner goes.
    Xyz position;
    /// The item id is the type name, "/" and this.
    std::string extraIdPart;
    const GameProgress* progress = nullptr;
};

/// Makes an item from a definition written on the spot (the cheats' summons) and adds it. Fails with "failed to
/// generate any items" when the definition makes none.
ItemInPlay& createItemInRoom(const CreateItemInRoomArgs& args);

} // namespace tw
