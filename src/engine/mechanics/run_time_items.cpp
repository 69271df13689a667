// Run-time items go through the same definition loader as the room's own, so they get the same sizes,
// shadows and initial state.
#include "engine/mechanics/run_time_items.h"

#include "campaign/definitions.h"

namespace tw {

std::unique_ptr<ItemInPlay> itemFromRunTimeDefinition(const RoomState& room, const RunTimeDefinition& definition,
                                                      const IdSet* pickupsCollected, const GameProgress* progress) {
    const Json json{{"type", std::string(itemTypeName(definition.type))},
                    {"position", {{"x", 0}, {"y", 0}, {"z", 0}}},
                    {"config", definition.config}};
    const ItemDefinition parsed = parseItemDefinition(definition.id, json, room.id);
    const ItemFactoryContext context{room.roomJson, nullptr, pickupsCollected, progress, RoomEntrySettings{}};
    auto items = itemsFromDefinition(parsed, context);
    return items.empty() ? nullptr : std::move(items.front());
}

void centreBoxOn(ItemInPlay& item, const Xyz& point) {
    Box& box = item.state.box;
    box.x = point.x - box.xd / 2;
    box.y = point.y - box.yd / 2;
    box.z = point.z - box.zd / 2;
}

} // namespace tw
