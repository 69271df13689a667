// combinePlayables and separatePlayables: the per-character records travel; the rest starts afresh.
#include "engine/characters/combine.h"

#include "world_state/item_state_fields.h"

namespace tw {

namespace {

constexpr Xyz characterSize{12, 12, 12};
// Two characters stacked: 12 + 12 high on the same footprint, which is why separating puts tibbit
// 12 above the joined position.
constexpr Xyz joinedSize{12, 12, 24};

void copyShadowFields(ItemInPlay& to, const ItemInPlay& from) {
    to.shadowCastTexture = from.shadowCastTexture;
    to.castsWholeShadows = from.castsWholeShadows;
    to.castsShadowWhileStoodOn = from.castsShadowWhileStoodOn;
    to.shadowOffset = from.shadowOffset;
}

// The joined item can hold one record only, so the fresher one wins whole and nothing is merged:
// times 100 and 120 give the second. On a tie the first argument's record is kept.
const ActedOnAt& laterActedOn(const ItemInPlay& a, const ItemInPlay& b) {
    return b.state.actedOnAt.roomTime > a.state.actedOnAt.roomTime ? b.state.actedOnAt : a.state.actedOnAt;
}

// Same choice as laterActedOn, but both items must be free, since the record sits in the free
// state.
const CollidedWith& laterCollidedWith(const ItemInPlay& a, const ItemInPlay& b) {
    return b.state.free->collidedWith.roomTime > a.state.free->collidedWith.roomTime ? b.state.free->collidedWith
                                                                                     : a.state.free->collidedWith;
}

// Works on its own copy, so the separate item keeps its switch time. After a join through
// swopPlayables, recordSwitchTime stamps the new item afresh; joinWhereWendleStands leaves
// neverTime in place.
TibbitFields joinedTibbitRecord(TibbitFields fields) {
    fields.switchedToAt = neverTime;
    return fields;
}

WendleFields joinedWendleRecord(WendleFields fields) {
    fields.switchedToAt = neverTime;
    return fields;
}

/// What the halves take over from the joined item besides their own records.
void takeSharedFields(ItemInPlay& half, const ItemInPlay& joined) {
    // Both items must be playable, as the pointers are used unchecked. Only the fields listed here
    // pass over; others, such as the action and the jump state, keep the values of a new item.
    const PlayableFields& from = *playableFields(joined);
    PlayableFields& to = *playableFields(half);
    to.facing = from.facing;
    to.walkStartFacing = from.walkStartFacing;
    to.visualFacingVector = from.visualFacingVector;
    to.autoWalk = from.autoWalk;
    to.teleporting = from.teleporting;
    half.state.actedOnAt = joined.state.actedOnAt;
    half.state.free->collidedWith = joined.state.free->collidedWith;
    half.state.stoodOnUntilRoomTime = joined.state.stoodOnUntilRoomTime;
}

} // namespace

// Only reads the two items and returns one that is in no room yet. Callers must call this before
// removing the originals, then add the result and settle it on its support.
std::unique_ptr<ItemInPlay> combinePlayables(const ItemInPlay& tibbit, const ItemInPlay& wendle,
                                             CharacterName previousPlayable) {
    auto joined = newItemInPlay("tibbitWendle", ItemType::tibbitWendle, boxAt(wendle.state.box.position(), joinedSize));
    copyShadowFields(*joined, wendle);
    auto& state = std::get<TibbitWendleState>(joined->state.typeState);
    // The joined item faces the way the character under control did; any value other than tibbit
    // picks wendle.
    const ItemInPlay& facingFrom = previousPlayable == CharacterName::tibbit ? tibbit : wendle;
    state.playable.facing = playableFields(facingFrom)->facing;
    state.playable.visualFacingVector = playableFields(facingFrom)->visualFacingVector;
    joined->state.actedOnAt = laterActedOn(tibbit, wendle);
    joined->state.free->collidedWith = laterCollidedWith(tibbit, wendle);
    // Taken from wendle alone, without comparing times as the two records above do.
    joined->state.stoodOnUntilRoomTime = wendle.state.stoodOnUntilRoomTime;
    // The dereferences need the first argument to have a tibbit record and the second a wendle
    // record.
    state.tibbit = joinedTibbitRecord(*tibbitState(tibbit));
    state.wendle = joinedWendleRecord(*wendleState(wendle));
    return joined;
}

// For a joined item at z 36, wendle gets z 36 to 48 and tibbit 48 to 60, so the boxes meet without
// overlapping. Neither is in a room or linked to a support yet; split does both.
std::pair<std::unique_ptr<ItemInPlay>, std::unique_ptr<ItemInPlay>> separatePlayables(const ItemInPlay& tibbitWendle) {
    const Xyz position = tibbitWendle.state.box.position();
    const auto& joinedState = std::get<TibbitWendleState>(tibbitWendle.state.typeState);

    auto tibbit = newItemInPlay("tibbit", ItemType::tibbit, boxAt(position + Xyz{0, 0, 12}, characterSize));
    auto& tibbitPart = std::get<TibbitState>(tibbit->state.typeState);
    tibbitPart.tibbit = joinedState.tibbit;
    // The joined item's records may have been stamped by recordSwitchTime while it was under
    // control, so the time is cleared again here.
    tibbitPart.tibbit.switchedToAt = neverTime;
    takeSharedFields(*tibbit, tibbitWendle);
    copyShadowFields(*tibbit, tibbitWendle);

    auto wendle = newItemInPlay("wendle", ItemType::wendle, boxAt(position, characterSize));
    auto& wendlePart = std::get<WendleState>(wendle->state.typeState);
    wendlePart.wendle = joinedState.wendle;
    wendlePart.wendle.switchedToAt = neverTime;
    // This flag is kept beside wendle's record, not in it, and the joined character jumps with
    // tibbit's velocities, so there is no big jump to continue.
    wendlePart.isBigJump = false;
    takeSharedFields(*wendle, tibbitWendle);
    copyShadowFields(*wendle, tibbitWendle);
    return {std::move(tibbit), std::move(wendle)};
}

} // namespace tw
