// Parsing the written definition and adding the first item it makes, as room entry would make it.
#include "world_state/create_item_in_room.h"

#include "support/log.h"

#include <stdexcept>

namespace tw {

// Writes the arguments out as a JSON definition, parses it for the room, runs it through the item
// factory and hands the first resulting item to the room. Any further items the definition makes
// are dropped with the local list.
ItemInPlay& createItemInRoom(const CreateItemInRoomArgs& args) {
    RoomState& room = *args.room;
    const std::string id = std::string(itemTypeName(args.type)) + "/" + args.extraIdPart;
    // The origin is only a placeholder that completes the definition: the real place,
    // args.position, is given to addItemToRoom.
    const Json json{{"type", std::string(itemTypeName(args.type))},
                    {"position", {{"x", 0}, {"y", 0}, {"z", 0}}},
                    {"config", args.config}};
    const ItemDefinition definition = parseItemDefinition(id, json, room.id);
    // Stays null both without a game state and when nothing is recorded for this room.
    const IdSet* collected = nullptr;
    if (args.gameState) {
        const auto found = args.gameState->pickupsCollected.find(room.id);
        collected = found == args.gameState->pickupsCollected.end() ? nullptr : &found->second;
    }
    const ItemFactoryContext context{room.roomJson, nullptr, collected, args.progress, RoomEntrySettings{}};
    auto items = itemsFromDefinition(definition, context);
    if (items.empty()) {
        log::warning("failed to generate any items for json " + id + " " + json.dump());
        throw std::runtime_error("failed to generate any items");
    }
    return addItemToRoom(room, std::move(items.front()), args.position);
}

} // namespace tw
