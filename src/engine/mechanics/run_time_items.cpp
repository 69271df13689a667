// Run-time items go through the same definition loader as the room's own, so they get the same sizes,
// shadows and initial state; their definitions are typed from the start, so nothing is parsed in play.
#include "engine/mechanics/run_time_items.h"

namespace tw {

ItemDefinition runTimeDefinition(std::string id, ItemType type, ItemConfig config) {
    ItemDefinition definition;
    definition.id = std::move(id);
    definition.type = type;
    definition.rawConfig = nullptr;
    definition.config = std::move(config);
    return definition;
}

std::unique_ptr<ItemInPlay> itemFromRunTimeDefinition(const RoomState& room, const ItemDefinition& definition,
                                                      const IdSet* pickupsCollected, const GameProgress* progress) {
    const ItemFactoryContext context{room.roomJson, nullptr, pickupsCollected, progress, RoomEntrySettings{}};
    auto items = itemsFromDefinition(definition, context);
    return items.empty() ? nullptr : std::move(items.front());
}

void centreBoxOn(ItemInPlay& item, const Xyz& point) {
    Box& box = item.state.box;
    box.x = point.x - box.xd / 2;
    box.y = point.y - box.yd / 2;
    box.z = point.z - box.zd / 2;
}

} // namespace tw
