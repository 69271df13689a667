// Items that start inside one another when a room is entered.
#include "support/error_chain.h"
#include "world_state/room_entry.h"
#include "world_state/world_checks.h"

namespace tw {

namespace {

/// Markers and effects that room entry places over other things on purpose, and items with no extent.
bool overlapsByDesign(ItemType type) {
    switch (type) {
    case ItemType::portal:
    case ItemType::stopAutowalk:
    case ItemType::blocker:
    case ItemType::emitter:
    case ItemType::timer:
    case ItemType::floatingText:
    case ItemType::soundEffect:
    case ItemType::outOfBounds:
    case ItemType::lightBeam:
    case ItemType::bubbles:
    case ItemType::particle:
        return true;
    default:
        return false;
    }
}

std::string itemInMessage(const ItemInPlay& item) {
    return std::string(itemTypeName(item.type)) + " \"" + item.id + "\"";
}

} // namespace

// Enters the room for real, with a made-up progress and as a new game, then compares the boxes of
// the items that should not overlap. An empty result means no problem was found.
std::vector<std::string> entryOverlapProblems(const RoomDefinition& room) {
    GameProgress progress;
    progress.planetsLiberated.fill(true);
    RoomEntryInputs inputs;
    inputs.room = &room;
    inputs.progress = &progress;
    inputs.isNewGame = true;
    inputs.settings.soundMuted = true;
    std::shared_ptr<RoomState> entered;
    try {
        entered = enterRoom(inputs);
    } catch (const std::exception& error) {
        std::string line = "room " + room.id + " cannot be entered";
        for (const std::string& message : errorChainMessages(error)) {
            line += ": " + message;
        }
        // A failed entry is reported as the sole problem instead of thrown, with the chained
        // messages joined by colons.
        return {line};
    }
    // Plain pointers into `entered`, which owns the items and lives until the return.
    std::vector<const ItemInPlay*> solid;
    for (const auto& item : entered->items) {
        if (!overlapsByDesign(item->type)) {
            solid.push_back(item.get());
        }
    }
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < solid.size(); ++i) {
        // Starting after i tests each pair once and leaves out an item against itself.
        for (std::size_t j = i + 1; j < solid.size(); ++j) {
            // Parts made from one definition, such as a doorway's, may overlap. The first test
            // keeps two items without a definition id from counting as related.
            const bool sameDefinition = solid[i]->jsonItemId && solid[i]->jsonItemId == solid[j]->jsonItemId;
            if (!sameDefinition && boxesOverlap(solid[i]->state.box, solid[j]->state.box)) {
                problems.push_back("room " + room.id + ": " + itemInMessage(*solid[i]) + " overlaps " +
                                   itemInMessage(*solid[j]) + " on entry");
            }
        }
    }
    return problems;
}

} // namespace tw
