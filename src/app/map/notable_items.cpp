// Choosing and placing a cell's notable items.
#include "app/map/notable_items.h"

#include "campaign/sub_rooms.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <stdexcept>

namespace tw::map {

namespace {

// Picks at most three items worth showing in a map cell, names their sprites and assigns each to
// one of nine slots in a 3 by 3 grid. Items are filtered by kind, collection state and room part,
// then thinned out if too many remain. Their block positions are scaled to the node's area, so
// that they can be compared with slot points from (0, 0) to (1, 1). A search over slot
// combinations then finds the closest arrangement in which no two items are adjacent. The scaling
// and the search also serve other callers that place things in a cell.
Xy slotPoint(int slot) {
    return {0.5 * (slot % 3), 0.5 * (slot / 3)};
}

// Adjacent includes diagonals and the slot itself. Consecutive numbers need not be adjacent: 2 and
// 3 are two columns apart. Slot 4, in the middle, is adjacent to all the others, so it can only be
// used by an item on its own.
bool neighbours(int a, int b) {
    return std::abs(a % 3 - b % 3) <= 1 && std::abs(a / 3 - b / 3) <= 1;
}

/// Combinations of k of the indexes from `first` on: those without the lowest index first, then those with it.
void combinations(int first, int k, std::vector<int>& chosen, std::vector<std::vector<int>>& out) {
    if (k == 0) {
        out.push_back(chosen);
        return;
    }
    // Stops when fewer indexes remain than are still to be chosen. For k = 1 the output runs {8},
    // {7} and so on down to {0}; for k = 0 it is one empty combination. The order matters because
    // slotsFor keeps the first of equally good arrangements.
    if (9 - first < k) {
        return;
    }
    combinations(first + 1, k, chosen, out);
    chosen.push_back(first);
    combinations(first + 1, k - 1, chosen, out);
    chosen.pop_back();
}

bool isNotable(const ItemDefinition& item) {
    switch (item.type) {
    case ItemType::teleporter:
    case ItemType::hushPuppy:
    case ItemType::lift:
        return true;
    case ItemType::pickup:
        return configOf<PickupConfig>(item).gives != PickupGives::scroll;
    default:
        return false;
    }
}

bool isCrown(const ItemDefinition& item) {
    return item.type == ItemType::pickup && configOf<PickupConfig>(item).gives == PickupGives::crown;
}

/// The node's area in blocks: its part's floor rectangle, or for a whole room the extent of its floors.
std::pair<Xy, Xy> nodeArea(const RoomDefinition& room, const MapNode& node) {
    if (node.subRoomId != "*" && room.meta && room.meta->subRooms) {
        auto part = room.meta->subRooms->find(node.subRoomId);
        // A part without a physical position falls through to the extent of the whole room's
        // floors.
        if (part != room.meta->subRooms->end() && part->second.physicalPosition) {
            return {part->second.physicalPosition->from, part->second.physicalPosition->to};
        }
    }
    // Starting from infinities lets the first floor set all four limits. If there is no floor,
    // `from` stays infinite, which the check after the loop turns into an empty area at the
    // origin.
    Xy from{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    Xy to{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const auto* floor : itemsOfTypes(room, {ItemType::floor})) {
        const auto& times = configOf<FloorConfig>(*floor).times;
        from = {std::min(from.x, floor->position.x), std::min(from.y, floor->position.y)};
        to = {std::max(to.x, floor->position.x + times.x), std::max(to.y, floor->position.y + times.y)};
    }
    if (!std::isfinite(from.x)) {
        return {{0, 0}, {0, 0}};
    }
    return {from, to};
}

double normalised(double value, double from, double to) {
    // An area without extent cannot be divided by, so a value on it counts as the middle and
    // others as infinitely far to one side. Otherwise the result is linear and not clamped: 4.5
    // between 2 and 10 gives 0.3125, and a value outside the area falls below 0 or above 1.
    if (to == from) {
        return value == from ? 0.5 : (value > from ? 1 : -1) * std::numeric_limits<double>::infinity();
    }
    return (value - from) / (to - from);
}

std::string crownPlanet(const PickupConfig& config) {
    if (config.planet) {
        switch (*config.planet) {
        case Planet::grimhold:
            return "grimhold";
        case Planet::sandmere:
            return "sandmere";
        case Planet::penitentiary:
            return "penitentiary";
        case Planet::safari:
            return "safari";
        default:
            break;
        }
    }
    // Serves both a crown with no planet set and one whose planet is not among the cases above.
    return "inkdeep";
}

} // namespace

Xy normalisedPosition(const RoomDefinition& room, const MapNode& node, Xy blocks) {
    const auto [from, to] = nodeArea(room, node);
    return {normalised(blocks.x, from.x, to.x), normalised(blocks.y, from.y, to.y)};
}

std::string notableItemTexture(const ItemDefinition& item) {
    switch (item.type) {
    case ItemType::teleporter:
        return "teleporter";
    case ItemType::hushPuppy:
        return "hushPuppy";
    case ItemType::lift:
        return "lift.static";
    case ItemType::pickup:
        break;
    default:
        return "block.organic";
    }
    const auto& config = configOf<PickupConfig>(item);
    switch (config.gives) {
    case PickupGives::extraLife:
        return "whiteRabbit.extra-life";
    case PickupGives::fast:
        return "whiteRabbit.fast";
    case PickupGives::jumps:
        return "whiteRabbit.jumps";
    case PickupGives::shield:
        return "whiteRabbit.shield";
    case PickupGives::doughnuts:
        return "doughnuts";
    case PickupGives::hooter:
        return "hooter";
    case PickupGives::bag:
        return "bag";
    case PickupGives::reincarnation:
        return "fish";
    case PickupGives::crown:
        return "crown." + crownPlanet(config);
    case PickupGives::scroll:
        break;
    }
    return "block.organic";
}

// Element i of the result is the slot for positions[i]. The ids are used only in the error
// message. Three items mean at most 84 combinations with 6 orders each, so trying them all is
// cheap.
std::vector<int> slotsFor(const std::vector<Xy>& positions, const std::vector<std::string>& itemIds) {
    const int count = static_cast<int>(positions.size());
    if (count > 3) {
        std::string names;
        for (const auto& id : itemIds) {
            names += (names.empty() ? "" : ", ") + id;
        }
        throw std::invalid_argument("roomItemPositions supports up to 3 items, but got " + std::to_string(count) +
                                    ": " + names);
    }
    std::vector<std::vector<int>> candidates;
    std::vector<int> chosen;
    combinations(0, count, chosen, candidates);
    double best = std::numeric_limits<double>::infinity();
    std::vector<int> bestSlots;
    for (auto& combination : candidates) {
        bool apart = true;
        for (int i = 0; i < count && count > 1; ++i) {
            for (int j = i + 1; j < count; ++j) {
                apart = apart && !neighbours(combination[i], combination[j]);
            }
        }
        if (!apart) {
            continue;
        }
        // next_permutation visits all orders only when it starts from the ascending one.
        std::sort(combination.begin(), combination.end());
        do {
            // The cost is the sum of squared distances between items and their slots. Items at
            // (0.1, 0.5) and (0.9, 0.5) get slots 3 and 5 at a cost of 0.01 + 0.01 = 0.02; the
            // swapped order costs far more.
            double cost = 0;
            for (int i = 0; i < count; ++i) {
                Xy slot = slotPoint(combination[i]);
                cost += (positions[i].x - slot.x) * (positions[i].x - slot.x) +
                        (positions[i].y - slot.y) * (positions[i].y - slot.y);
            }
            // The empty check accepts the first valid arrangement even when its cost is infinite,
            // as happens for positions off an area without extent. After that only a strictly
            // lower cost replaces it, so ties go to the earlier one.
            if (cost < best || bestSlots.empty()) {
                best = cost;
                bestSlots = combination;
            }
        } while (std::next_permutation(combination.begin(), combination.end()));
    }
    return bestSlots;
}

std::vector<NotableItem> notableItems(const RoomDefinition& room, const MapNode& node,
                                      const PickupCollected& collected) {
    std::vector<const ItemDefinition*> kept;
    bool haveHushPuppy = false;
    bool haveCrown = false;
    for (const auto& item : room.items) {
        if (!isNotable(item) || collected(room.id, item.id) || !itemIsInSubRoom(item.position, node.subRoomId, room)) {
            continue;
        }
        bool hushPuppy = item.type == ItemType::hushPuppy;
        // Only the first hush puppy and the first crown of a cell are kept. The flags are set
        // after filtering, so a collected crown does not keep out a later one.
        if ((hushPuppy && haveHushPuppy) || (isCrown(item) && haveCrown)) {
            continue;
        }
        haveHushPuppy = haveHushPuppy || hushPuppy;
        haveCrown = haveCrown || isCrown(item);
        kept.push_back(&item);
    }
    if (kept.size() > 3) {
        std::vector<std::pair<ItemType, std::vector<const ItemDefinition*>>> groups;
        for (const auto* item : kept) {
            ItemType type = item->type;
            auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == type; });
            if (group == groups.end()) {
                groups.push_back({type, {item}});
            } else {
                group->second.push_back(item);
            }
        }
        std::vector<const ItemDefinition*> taken;
        // Takes one item of each type per round, with types in order of first appearance, so one
        // frequent type does not crowd out the rest. Pickups P1, P2, P3 and teleporters T1, T2
        // yield P1, T1, P2. The loop is sure to end because more than three items are available
        // here.
        for (size_t round = 0; taken.size() < 3; ++round) {
            for (auto& [type, items] : groups) {
                if (round < items.size() && taken.size() < 3) {
                    taken.push_back(items[round]);
                }
            }
        }
        kept = taken;
    }
    std::vector<Xy> positions;
    std::vector<std::string> ids;
    for (const auto* item : kept) {
        // Half a block is added to measure from the middle of the item's block instead of its
        // corner.
        positions.push_back(normalisedPosition(room, node, {item->position.x + 0.5, item->position.y + 0.5}));
        ids.push_back(item->id);
    }
    std::vector<int> slots = slotsFor(positions, ids);
    std::vector<NotableItem> result;
    for (size_t i = 0; i < kept.size(); ++i) {
        // Positions, ids and slots were all built in the order of `kept`, so the same index refers
        // to the same item throughout.
        result.push_back({kept[i]->id, notableItemTexture(*kept[i]), slots[i]});
    }
    return result;
}

} // namespace tw::map
