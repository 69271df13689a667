// The index of a room's walls, doors and floors by position that room entry builds from.
#pragma once

#include "campaign/definitions.h"
#include "campaign/geometry.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

/// "x,y" of a position in blocks, numbers written shortest ("3,0", "2.5,-1").
std::string positionKey(double x, double y);

/// Definitions keyed by "x,y" and then by direction. A later definition with the same key and direction
/// replaces the earlier one in its place; iteration follows the order in which keys were first seen.
class PositionDirectionIndex {
public:
    void insert(const ItemDefinition& item, Direction direction);
    const ItemDefinition* find(std::string_view key, Direction direction) const;
    const ItemDefinition* find(double x, double y, Direction direction) const;
    /// Every definition: keys in first-seen order, then directions in first-seen order.
    std::vector<const ItemDefinition*> inIndexOrder() const;
    /// Calls `visit` with each definition in the same order until it returns true; true when it did.
    template <class Visit> bool forEachInIndexOrder(Visit&& visit) const {
        for (const auto& [key, directions] : slots) {
            for (const auto& [direction, item] : directions) {
                if (visit(*item)) {
                    return true;
                }
            }
        }
        return false;
    }
    bool empty() const { return slots.empty(); }
    /// How many definitions the index holds.
    std::size_t size() const {
        std::size_t count = 0;
        for (const auto& [key, directions] : slots) {
            count += directions.size();
        }
        return count;
    }

private:
    using DirectionSlots = std::vector<std::pair<Direction, const ItemDefinition*>>;
    std::vector<std::pair<std::string, DirectionSlots>> slots;
    std::map<std::string, std::size_t, std::less<>> slotByKey;
};

/// Points into the room definition it was built from, which must outlive it.
struct DoorsWallsFloors {
    PositionDirectionIndex walls;
    PositionDirectionIndex doors;
    /// In definition order.
    std::vector<const ItemDefinition*> floors;
};

DoorsWallsFloors doorsWallsFloors(const RoomDefinition& room);

} // namespace tw
