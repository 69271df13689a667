// The behaviours of every item type, by type: what runs in the item tick and which touch rules apply.
#pragma once

#include "campaign/item_type.h"
#include "engine/item_tick.h"
#include "engine/touch.h"

#include <array>
#include <cstddef>
#include <span>

namespace tw {

/// The tick behaviours of one type in the order they run.
struct TickBehaviourList {
    static constexpr std::size_t capacity = 10;
    std::array<TickBehaviour, capacity> steps{};
    std::size_t count = 0;

    std::span<const TickBehaviour> list() const { return {steps.data(), count}; }
};

const TickBehaviourList& tickBehavioursOf(ItemType type);

/// Rules of the touch dispatcher that belong to other parts of the engine (death, portals, pickups, sliding,
/// monsters, mechanisms). A rule that is null does not apply.
struct TouchRules {
    /// A character meets a deadly item.
    TouchHandler death = nullptr;
    /// A character moves into a portal.
    TouchHandler portal = nullptr;
    /// A character meets a pickup.
    TouchHandler pickup = nullptr;
    /// A sliding item was touched and starts to slide.
    TouchHandler startSliding = nullptr;
    /// A sliding item ran into something.
    TouchHandler slidingResponse = nullptr;
    /// A monster and a fired doughnut met.
    TouchHandler distractMonster = nullptr;
    /// A monster or moving platform ran into something.
    TouchHandler monsterCollision = nullptr;
    /// By the touched item's type: switches, mirrors, joysticks, the out-of-bounds item.
    std::array<TouchHandler, itemTypeCount> whenTouched{};
    /// The touched item has a `disappearing` rule (it decides whether this touch makes it vanish).
    TouchHandler vanishOnTouch = nullptr;
    /// Makes the item vanish now: used when standing meets a `disappearing` rule.
    void (*vanishNow)(Simulation& sim, RoomState& room, ItemInPlay& item) = nullptr;
    /// A character's death animation ended (it expired): it loses a life.
    void (*loseLife)(Simulation& sim, ItemInPlay& character) = nullptr;
};

const TouchRules& touchRules();

} // namespace tw
