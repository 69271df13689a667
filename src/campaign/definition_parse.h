// Parsers of item configurations, one per definition type, grouped by kind of item.
#pragma once

#include "campaign/definition_configs.h"
#include "campaign/definition_fields.h"
#include "campaign/definitions.h"
#include "campaign/item_type.h"

#include <optional>
#include <vector>

namespace tw {

/// The typed configuration of a definition type; fails with the field at fault.
ItemConfig parseItemConfig(ItemType type, const FieldReader& config);

// Room structure: wall, floor, door.
WallConfig parseWallConfig(const FieldReader& config);
FloorConfig parseFloorConfig(const FieldReader& config);
DoorConfig parseDoorConfig(const FieldReader& config);

// Scenery, obstacles and movable objects.
std::optional<Disappearing> parseDisappearing(const FieldReader& config);
BlockConfig parseBlockConfig(const FieldReader& config);
DeadlyBlockConfig parseDeadlyBlockConfig(const FieldReader& config);
BarrierConfig parseBarrierConfig(const FieldReader& config);
SceneryPlayerConfig parseSceneryPlayerConfig(const FieldReader& config);
SlidingDeadlyConfig parseSlidingDeadlyConfig(const FieldReader& config);

// Mechanisms.
ConveyorConfig parseConveyorConfig(const FieldReader& config);
MovingPlatformConfig parseMovingPlatformConfig(const FieldReader& config);
TeleporterConfig parseTeleporterConfig(const FieldReader& config);
PortableTeleporterConfig parsePortableTeleporterConfig(const FieldReader& config);
SwitchConfig parseSwitchConfig(const FieldReader& config);
ButtonConfig parseButtonConfig(const FieldReader& config);
LampConfig parseLampConfig(const FieldReader& config);
TimerConfig parseTimerConfig(const FieldReader& config);
EmitterConfig parseEmitterConfig(const FieldReader& config);

/// The `modifies` list of a switch, button or timer.
std::vector<ModificationRecord> parseModifications(const FieldReader& config, bool required);

// Creatures, collectibles, characters and run-time items.
MonsterConfig parseMonsterConfig(const FieldReader& config);
PickupConfig parsePickupConfig(const FieldReader& config);
FloatingTextConfig parseFloatingTextConfig(const FieldReader& config);
BubblesConfig parseBubblesConfig(const FieldReader& config);

} // namespace tw

namespace tw {

/// Every room field but `items` (left empty), failing with "invalid room" and the field at fault.
RoomDefinition parseRoomHeader(const Json& expandedRoom);

/// Appends an item to the room and its id index (a later item with the same id replaces the earlier one).
void addItemDefinition(RoomDefinition& room, ItemDefinition item);

} // namespace tw
