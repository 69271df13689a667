// Indexing a room's walls and doors by position and direction, and listing its floors.
#include "campaign/doors_walls_floors.h"

#include <charconv>

namespace tw {

namespace {

// Sorts a room's items into walls and doors, found by position and direction, and a plain list of
// floors. A position becomes a text key, which a map resolves to a slot number; the slots sit in a
// vector, so iteration keeps first-seen order while lookup goes through the map.
std::string shortestNumber(double value) {
    if (value == 0) {
        return "0"; // also for -0, which JSON-minded readers write as 0
    }
    char text[32];
    // Without a precision argument, to_chars writes the shortest text that reads back as the same
    // double, so equal coordinates give equal keys. It adds no terminator, hence the explicit end
    // below.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace

std::string positionKey(double x, double y) {
    return shortestNumber(x) + "," + shortestNumber(y);
}

void PositionDirectionIndex::insert(const ItemDefinition& item, Direction direction) {
    const std::string key = positionKey(item.position.x, item.position.y);
    // The number offered is the slot about to be appended, so map and vector stay in step. For a
    // known key it is ignored and the existing slot is used.
    auto [found, inserted] = slotByKey.try_emplace(key, slots.size());
    if (inserted) {
        slots.emplace_back(key, DirectionSlots{});
    }
    DirectionSlots& directions = slots[found->second].second;
    for (auto& [slotDirection, slotItem] : directions) {
        if (slotDirection == direction) {
            slotItem = &item;
            return;
        }
    }
    directions.emplace_back(direction, &item);
}

const ItemDefinition* PositionDirectionIndex::find(std::string_view key, Direction direction) const {
    const auto found = slotByKey.find(key);
    if (found == slotByKey.end()) {
        return nullptr;
    }
    for (const auto& [slotDirection, slotItem] : slots[found->second].second) {
        if (slotDirection == direction) {
            return slotItem;
        }
    }
    return nullptr;
}

const ItemDefinition* PositionDirectionIndex::find(double x, double y, Direction direction) const {
    return find(positionKey(x, y), direction);
}

std::vector<const ItemDefinition*> PositionDirectionIndex::inIndexOrder() const {
    std::vector<const ItemDefinition*> result;
    for (const auto& [key, directions] : slots) {
        for (const auto& [direction, item] : directions) {
            result.push_back(item);
        }
    }
    return result;
}

DoorsWallsFloors doorsWallsFloors(const RoomDefinition& room) {
    DoorsWallsFloors index;
    for (const ItemDefinition& item : room.items) {
        // The configuration alternative decides, not the item's `type`; items with other
        // configurations are left out.
        if (const auto* wall = std::get_if<WallConfig>(&item.config)) {
            index.walls.insert(item, wall->direction);
        } else if (const auto* door = std::get_if<DoorConfig>(&item.config)) {
            index.doors.insert(item, door->direction);
        } else if (std::holds_alternative<FloorConfig>(item.config)) {
            // Points at the element inside `room.items`, so adding or removing items there
            // afterwards can leave the index dangling.
            index.floors.push_back(&item);
        }
    }
    return index;
}

} // namespace tw
