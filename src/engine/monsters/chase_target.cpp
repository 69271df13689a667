// Choosing the playable to chase: dying and recently revived characters are left alone.
#include "engine/monsters/chase_target.h"

#include "campaign/type_predicates.h"
#include "engine/characters/abilities.h"

namespace tw {

namespace {

ItemInPlay* characterInRoom(const RoomState& room, std::string_view name, ItemType type) {
    ItemInPlay* item = room.items.find(name);
    return item && item->type == type ? item : nullptr;
}

bool isCandidate(const ItemInPlay* character) {
    return character && !recentlyDied(*character) && playableFields(*character)->action != CharacterAction::death;
}

double squaredHorizontalDistance(const Box& a, const Box& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

ItemInPlay* chooseTarget(const Box& box, const RoomState& room) {
    if (ItemInPlay* joined = characterInRoom(room, "tibbitWendle", ItemType::tibbitWendle)) {
        return recentlyDied(*joined) ? nullptr : joined;
    }
    ItemInPlay* tibbit = characterInRoom(room, "tibbit", ItemType::tibbit);
    ItemInPlay* wendle = characterInRoom(room, "wendle", ItemType::wendle);
    const bool tibbitCounts = isCandidate(tibbit);
    const bool wendleCounts = isCandidate(wendle);
    if (tibbitCounts && wendleCounts) {
        return squaredHorizontalDistance(tibbit->state.box, box) < squaredHorizontalDistance(wendle->state.box, box)
                   ? tibbit
                   : wendle;
    }
    if (tibbitCounts) {
        return tibbit;
    }
    return wendleCounts ? wendle : nullptr;
}

} // namespace tw
