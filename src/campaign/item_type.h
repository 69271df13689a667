// Every item type: the definition types of campaign files and the types that exist only in play.
#pragma once

#include <optional>
#include <string_view>

namespace tw {

enum class ItemType {
    // Definition types, as written in campaign files.
    ball,
    barrier,
    block,
    bubbles,
    button,
    charles,
    conveyor,
    deadlyBlock,
    door,
    emitter,
    firedDoughnut,
    floatingText,
    floor,
    hushPuppy,
    joystick,
    lamp,
    lift,
    mirror,
    monster,
    moveableDeadly,
    movingPlatform,
    pickup,
    player,
    portableBlock,
    portableTeleporter,
    pushableBlock,
    sceneryCrown,
    sceneryPlayer,
    slidingBlock,
    slidingDeadly,
    spikes,
    spring,
    switchItem, // "switch"
    teleporter,
    wall,
    timer,
    // Types that exist only in play.
    tibbit,
    wendle,
    tibbitWendle,
    doorFrame,
    doorLegs,
    portal,
    stopAutowalk,
    blocker,
    lightBeam,
    particle,
    soundEffect,
    outOfBounds,
};

inline constexpr int itemTypeCount = static_cast<int>(ItemType::outOfBounds) + 1;

/// The type's name as written in files and messages ("switch" for ItemType::switchItem).
std::string_view itemTypeName(ItemType type);
std::optional<ItemType> parseItemType(std::string_view name);
/// True for the 36 types a campaign file may use.
bool isDefinitionType(ItemType type);
/// The prefix used when an id must be invented for an item of this type ("b" for block, "lb" for lightBeam).
std::string_view itemIdPrefix(ItemType type);

} // namespace tw
