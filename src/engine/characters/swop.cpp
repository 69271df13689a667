// swopPlayables: join when tibbit stands idle on wendle, split the joined character, or pass control over.
#include "engine/characters/swop.h"

#include "engine/characters/combine.h"
#include "engine/move_item.h"
#include "engine/simulation.h"
#include "engine/standing_maintenance.h"
#include "engine/touch_dispatcher.h"
#include "engine/vector_math.h"
#include "world_state/room_entry.h"
#include "world_state/standing.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tw {

namespace {

// Each pass moves both characters by up to 0.5, closing up to 1 unit per axis, so 50 passes cover
// 50 units when nothing is in the way.
constexpr int joinIterations = 50;
constexpr double joinStep = 0.5;

CharacterName otherCharacter(CharacterName name) {
    return name == CharacterName::tibbit ? CharacterName::wendle : CharacterName::tibbit;
}

/// Moves the item towards the target by at most half a unit on each axis, with touches.
void stepTowards(Simulation& sim, RoomState& room, ItemInPlay& item, const Xyz& target) {
    const Xyz difference = target - item.state.box.position();
    if (length(difference) < tolerance) {
        return;
    }
    // Each axis is limited separately: a difference of (3, 0.2, 0) gives a step of (0.5, 0.2, 0),
    // so the last step lands on the target instead of overshooting.
    const Xyz step{std::clamp(difference.x, -joinStep, joinStep), std::clamp(difference.y, -joinStep, joinStep),
                   std::clamp(difference.z, -joinStep, joinStep)};
    moveItem({item, step, sim, room, 0, dispatchTouch});
}

// A newly added item has no link to what it stands on, so one is looked up; in mid-air nothing is
// found and the item stays unlinked.
void settleOnSupport(Simulation& sim, RoomState& room, ItemInPlay& item) {
    if (ItemInPlay* support = findSupportInRoom(sim, room, item)) {
        startStanding(item, *support);
    }
}

// Expects canJoin to have held, so both lookups succeed. The room is taken by value: this
// reference keeps it alive while characterRooms is cleared, and is then moved into the joined
// character's slot.
void join(Simulation& sim, std::shared_ptr<RoomState> room) {
    GameState& gameState = sim.gameState;
    ItemInPlay* tibbit = room->items.find("tibbit");
    ItemInPlay* wendle = room->items.find("wendle");
    bool lined = false;
    for (int i = 0; i < joinIterations && !lined; ++i) {
        // The two approach each other in turn, wendle aiming below tibbit's new place. With tibbit
        // 4 units off in x, the first pass takes them to 3.5 and 0.5, and the gap shrinks 4, 3, 2,
        // 1, 0 over four passes.
        stepTowards(sim, *room, *tibbit, wendle->state.box.position() + Xyz{0, 0, 12});
        stepTowards(sim, *room, *wendle, tibbit->state.box.position() - Xyz{0, 0, 12});
        // The moves dispatch touches, which may have taken either character out of the room; its
        // pointer must not be used after that.
        if (!isInRoom(*room, *tibbit) || !isInRoom(*room, *wendle)) {
            return;
        }
        lined =
            std::abs(tibbit->state.box.x - wendle->state.box.x) + std::abs(tibbit->state.box.y - wendle->state.box.y) <
            tolerance;
    }
    // When something keeps the pair apart they stay two items with control unchanged, though the
    // steps already made are not undone.
    if (!lined) {
        return;
    }
    const CharacterName previous = gameState.currentCharacterName;
    // Built while both originals are still in the room, since their records are read here.
    auto joined = combinePlayables(*tibbit, *wendle, previous);
    removeItemFromRoom(*room, *tibbit);
    removeItemFromRoom(*room, *wendle);
    ItemInPlay& added = addItemToRoom(*room, std::move(joined));
    settleOnSupport(sim, *room, added);
    gameState.previousPlayable = previous;
    gameState.currentCharacterName = CharacterName::tibbitWendle;
    gameState.characterRooms = {};
    gameState.roomOf(CharacterName::tibbitWendle) = std::move(room);
}

// Runs only while the joined character is in play, since neither its room nor the item is checked.
void split(Simulation& sim, std::optional<CharacterName> which) {
    GameState& gameState = sim.gameState;
    std::shared_ptr<RoomState> room = gameState.roomOf(CharacterName::tibbitWendle);
    ItemInPlay* joined = room->items.find("tibbitWendle");
    auto [tibbitItem, wendleItem] = separatePlayables(*joined);
    removeItemFromRoom(*room, *joined);
    ItemInPlay& wendle = addItemToRoom(*room, std::move(wendleItem));
    ItemInPlay& tibbit = addItemToRoom(*room, std::move(tibbitItem));
    // wendle is settled first as the lower half; tibbit's support is known to be wendle, so it is
    // linked without a search.
    settleOnSupport(sim, *room, wendle);
    startStanding(tibbit, wendle);
    // Control goes to the one not controlled before the join, so joining and splitting as tibbit
    // ends with wendle. Without a remembered character, tibbit is assumed and wendle gets control;
    // an explicit `which` overrides both.
    const CharacterName previous = gameState.previousPlayable.value_or(CharacterName::tibbit);
    gameState.currentCharacterName = which.value_or(otherCharacter(previous));
    gameState.previousPlayable.reset();
    gameState.characterRooms = {};
    // Both slots share one RoomState, which is what canJoin compares to tell that the two are
    // together.
    gameState.roomOf(CharacterName::tibbit) = room;
    gameState.roomOf(CharacterName::wendle) = room;
}

// Each record is stamped from its own gameTime, so for the joined character both halves are
// stamped, each by its own clock.
void recordSwitchTime(GameState& gameState) {
    ItemInPlay* controlled = currentPlayable(gameState);
    if (!controlled) {
        return;
    }
    if (TibbitFields* tibbit = tibbitState(*controlled)) {
        tibbit->switchedToAt = tibbit->gameTime;
    }
    if (WendleFields* wendle = wendleState(*controlled)) {
        wendle->switchedToAt = wendle->gameTime;
    }
}

} // namespace

bool canJoin(const GameState& gameState) {
    const ItemInPlay* tibbit = playableItem(gameState, CharacterName::tibbit);
    const ItemInPlay* wendle = playableItem(gameState, CharacterName::wendle);
    if (!tibbit || !wendle || gameState.roomOf(CharacterName::tibbit) != gameState.roomOf(CharacterName::wendle)) {
        return false;
    }
    if (playableFields(*tibbit)->action != CharacterAction::idle ||
        playableFields(*wendle)->action != CharacterAction::idle) {
        return false;
    }
    // Either the recorded link or the actual position of the boxes is enough.
    return tibbit->state.free->standingOn.refersTo(*wendle) || isStandingOn(*tibbit, *wendle);
}

// Unlike a join through swopPlayables, this needs neither idle characters nor a shared room:
// tibbit is taken from wherever it is, with no stepping together.
void joinWhereWendleStands(Simulation& sim) {
    GameState& gameState = sim.gameState;
    // Copies of the pointers, so that both rooms stay alive when characterRooms is cleared below.
    const std::shared_ptr<RoomState> tibbitRoom = gameState.roomOf(CharacterName::tibbit);
    const std::shared_ptr<RoomState> wendleRoom = gameState.roomOf(CharacterName::wendle);
    ItemInPlay* tibbit = playableItem(gameState, CharacterName::tibbit);
    ItemInPlay* wendle = playableItem(gameState, CharacterName::wendle);
    // Checked before anything is changed, so a failure leaves the game state as it was.
    if (!tibbit || !wendle) {
        throw std::runtime_error("the pair can start joined only when both tibbit and wendle are in play");
    }
    auto joined = combinePlayables(*tibbit, *wendle, CharacterName::wendle);
    removeItemFromRoom(*tibbitRoom, *tibbit);
    removeItemFromRoom(*wendleRoom, *wendle);
    ItemInPlay& added = addItemToRoom(*wendleRoom, std::move(joined));
    settleOnSupport(sim, *wendleRoom, added);
    gameState.previousPlayable = CharacterName::wendle;
    gameState.currentCharacterName = CharacterName::tibbitWendle;
    gameState.characterRooms = {};
    gameState.roomOf(CharacterName::tibbitWendle) = wendleRoom;
    // A life lost later starts the pair again here, as if it had come in joined.
    gameState.entryState = {};
    gameState.entryOf(CharacterName::tibbitWendle) = entrySnapshotOf(added);
}

void swopPlayables(Simulation& sim, std::optional<CharacterName> which) {
    GameState& gameState = sim.gameState;
    const CharacterName controlled = gameState.currentCharacterName;
    // Joining comes first but gives way to a request for the other character: with tibbit
    // controlled on an idle wendle, no `which` or tibbit joins them, while wendle only passes
    // control.
    if (canJoin(gameState) && (!which || *which == controlled)) {
        join(sim, gameState.roomOf(CharacterName::tibbit));
    } else if (controlled == CharacterName::tibbitWendle) {
        split(sim, which);
    } else if ((!which || *which != controlled) && gameState.roomOf(otherCharacter(controlled))) {
        gameState.currentCharacterName = otherCharacter(controlled);
    }
    // Reached whichever branch ran, including after a join that gave up, so the character now in
    // control is stamped before the save is requested.
    recordSwitchTime(gameState);
    sim.events.saveGame();
}

} // namespace tw
