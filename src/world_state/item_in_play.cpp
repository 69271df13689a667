// Accessors of items in play and the carried item's deep copy.
#include "world_state/item_in_play.h"

namespace tw {

// Takes the item by value and moves it into a heap record of its own. make_unique goes through
// ItemInPlay's operator new, so the block comes from the item pool.
CarriedItem::CarriedItem(ItemInPlay carried) : item(std::make_unique<ItemInPlay>(std::move(carried))) {}
// Copies the whole record, so two holders never point at the same item. An empty holder copies to
// an empty one.
CarriedItem::CarriedItem(const CarriedItem& other)
    : item(other.item ? std::make_unique<ItemInPlay>(*other.item) : nullptr) {}
CarriedItem& CarriedItem::operator=(const CarriedItem& other) {
    if (this != &other) {
        // The new record is complete before the assignment frees the old one, so a copy that
        // throws leaves this holder as it was.
        item = other.item ? std::make_unique<ItemInPlay>(*other.item) : nullptr;
    }
    return *this;
}
CarriedItem::~CarriedItem() = default;

// The holder must be full, since the pointer is dereferenced unchecked. It is empty afterwards.
ItemInPlay CarriedItem::release() {
    ItemInPlay released = std::move(*item);
    item.reset();
    return released;
}

const FloorConfig* floorConfigOf(const ItemInPlay& item) {
    if (const auto* grown = std::get_if<FloorInPlayConfig>(&item.config)) {
        return &grown->floor;
    }
    return configAs<FloorConfig>(item);
}

const Box& floorNaturalFootprint(const ItemInPlay& floor) {
    const auto* grown = std::get_if<FloorInPlayConfig>(&floor.config);
    // The result refers into the item itself: for a floor that did not grow it is the live box, so
    // it changes whenever the box does.
    return grown ? grown->naturalFootprint : floor.state.box;
}

PlayableFields* playableFields(ItemInPlay& item) {
    // as_const picks the const overload; without it this function would call itself for ever.
    // Casting const away is sound because the caller's item was not const.
    return const_cast<PlayableFields*>(playableFields(std::as_const(item)));
}

const PlayableFields* playableFields(const ItemInPlay& item) {
    if (const auto* s = statePart<TibbitState>(item)) {
        return &s->playable;
    }
    if (const auto* s = statePart<WendleState>(item)) {
        return &s->playable;
    }
    if (const auto* s = statePart<TibbitWendleState>(item)) {
        return &s->playable;
    }
    return nullptr;
}

TibbitFields* tibbitState(ItemInPlay& item) {
    return const_cast<TibbitFields*>(tibbitState(std::as_const(item)));
}

const TibbitFields* tibbitState(const ItemInPlay& item) {
    if (const auto* s = statePart<TibbitState>(item)) {
        return &s->tibbit;
    }
    if (const auto* s = statePart<TibbitWendleState>(item)) {
        return &s->tibbit;
    }
    return nullptr;
}

WendleFields* wendleState(ItemInPlay& item) {
    return const_cast<WendleFields*>(wendleState(std::as_const(item)));
}

const WendleFields* wendleState(const ItemInPlay& item) {
    if (const auto* s = statePart<WendleState>(item)) {
        return &s->wendle;
    }
    if (const auto* s = statePart<TibbitWendleState>(item)) {
        return &s->wendle;
    }
    return nullptr;
}

// The pointer leads into the item's state, so writing through it turns the item. It dangles once
// the state switches to another kind.
Xyz* facingOf(ItemInPlay& item) {
    if (auto* playable = playableFields(item)) {
        return &playable->facing;
    }
    if (auto* s = statePart<MonsterState>(item)) {
        return &s->facing;
    }
    if (auto* s = statePart<MovingPlatformState>(item)) {
        return &s->facing;
    }
    if (auto* s = statePart<CharlesState>(item)) {
        return &s->facing;
    }
    return nullptr;
}

} // namespace tw
