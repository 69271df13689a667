// The context every behaviour of the simulation runs in: the game state, the campaign, the event sink and
// the scratch space that keeps the tick free of heap allocation.
#pragma once

#include "campaign/campaign.h"
#include "engine/game_events.h"
#include "engine/physics_constants.h"
#include "world_state/game_state.h"
#include "world_state/room_entry.h"

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace tw {

/// Reusable buffers of the tick. Each keeps its capacity between sub-steps, so the steady state allocates
/// nothing. Movement recurses along push chains, so it takes one touched list per depth.
struct TickScratch {
    /// Room from the start for the deepest push chains (with a corner nudge at each end) and a crowd of items
    /// touched at every depth: a room that first reaches them minutes into play then allocates nothing.
    TickScratch() {
        touchedByDepth.resize(pushChainDepth + 4);
        for (auto& touched : touchedByDepth) {
            touched.reserve(32);
        }
        pushChain.reserve(2 * pushChainDepth);
        candidates.reserve(32);
        spareIds.reserve(spareIdCount);
    }

    /// Kept from one sub-step to the next while the room's items stay the same (RoomItems::revision).
    std::vector<ItemInPlay*> tickOrder;
    std::uint64_t tickOrderRevision = 0;
    std::vector<std::pair<ItemInPlay*, Box>> boxesBefore;
    /// A deque so that growing it for a deeper move leaves the shallower lists where they are.
    std::deque<std::vector<ItemInPlay*>> touchedByDepth;
    std::vector<const ItemInPlay*> pushChain;
    std::vector<ItemInPlay*> standersToRefresh;
    std::vector<ItemInPlay*> candidates;
    std::vector<ItemInPlay*> expired;
    std::size_t moveDepth = 0;
    /// The id strings of items that left the room, kept for the ids of the items made during play: a particle's
    /// id ("particle.tibbit.12") is too long to live inside the string, and taking a buffer from here instead of
    /// the heap keeps a room that sheds particles from allocating.
    static constexpr std::size_t spareIdCount = 32;
    std::vector<std::string> spareIds;
};

struct Simulation {
    GameState& gameState;
    const Campaign& campaign;
    GameEvents& events;
    /// The settings room entry reads when rooms are built during play.
    RoomEntrySettings roomEntrySettings;
    /// The store's progress record as far as the engine reads it; the application keeps it current.
    GameProgress progress;
    TickScratch scratch;
    /// Numbers particles across the whole run so that their ids never repeat.
    std::uint64_t particleCounter = 0;

    void dispatch(const GameEvent& event) { events.dispatch(event); }
};

} // namespace tw
