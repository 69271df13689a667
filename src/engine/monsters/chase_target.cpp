// Choosing the playable to chase: dying and recently revived characters are left alone.
#include "engine/monsters/chase_target.h"

#include "engine/characters/abilities.h"
#include "world_state/type_predicates.h"

namespace tw {

namespace {

// An item found under the name but of another type also gives null, so a non-null result has the
// type asked for.
ItemInPlay* characterInRoom(const RoomState& room, CharacterName name, ItemType type) {
    ItemInPlay* item = playableWithId(room, name);
    return item && item->type == type ? item : nullptr;
}

bool isCandidate(const ItemInPlay* character) {
    // The null test must come first, as the other two dereference the pointer.
    return character && !recentlyDied(*character) && playableFields(*character)->action != CharacterAction::death;
}

// Leaves out the root, since squares order the same way; height is ignored.
double squaredHorizontalDistance(const Box& a, const Box& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

ItemInPlay* playableWithId(const RoomState& room, CharacterName name) {
    // The enum's numeric value is the lookup index, so reordering CharacterName changes which item
    // is found.
    return room.items.playable(static_cast<std::size_t>(name));
}

ItemInPlay* chooseTarget(const Box& box, const RoomState& room) {
    if (ItemInPlay* joined = characterInRoom(room, CharacterName::tibbitWendle, ItemType::tibbitWendle)) {
        // Returns either way, so a recovering joined character never leads on to the separate two.
        return recentlyDied(*joined) ? nullptr : joined;
    }
    ItemInPlay* tibbit = characterInRoom(room, CharacterName::tibbit, ItemType::tibbit);
    ItemInPlay* wendle = characterInRoom(room, CharacterName::wendle, ItemType::wendle);
    const bool tibbitCounts = isCandidate(tibbit);
    const bool wendleCounts = isCandidate(wendle);
    if (tibbitCounts && wendleCounts) {
        // Offsets (3, 4) and (5, 0) both give 25, and the strict comparison then picks wendle.
        return squaredHorizontalDistance(tibbit->state.box, box) < squaredHorizontalDistance(wendle->state.box, box)
                   ? tibbit
                   : wendle;
    }
    if (tibbitCounts) {
        return tibbit;
    }
    // Tests the flag because wendle can be non-null and still not qualify.
    return wendleCounts ? wendle : nullptr;
}

} // namespace tw
