// Choosing the configuration parser by definition type, and the types whose configuration is small.
#include "campaign/definition_parse.h"

#include <cassert>
#include <stdexcept>
#include <string>

namespace tw {

// Maps an item type and a reader over its config object to the matching typed configuration. Small
// configurations are built in place, larger ones by a dedicated parser, and either result converts
// to ItemConfig. Control can come back here through parseEmitterConfig, which checks the
// configuration it will emit with this same function. Nothing is shared between calls, and a bad
// field surfaces as an exception, so no partly filled configuration is returned.
ItemConfig parseItemConfig(ItemType type, const FieldReader& config) {
    switch (type) {
    case ItemType::ball:
        return BallConfig{};
    case ItemType::barrier:
        return parseBarrierConfig(config);
    case ItemType::block:
        return parseBlockConfig(config);
    case ItemType::bubbles:
        return parseBubblesConfig(config);
    case ItemType::button:
        return parseButtonConfig(config);
    case ItemType::charles:
        // An absent or null "activated" means true; only an explicit false turns it off.
        return CharlesConfig{config.booleanOr("activated", true)};
    case ItemType::conveyor:
        return parseConveyorConfig(config);
    case ItemType::deadlyBlock:
        return parseDeadlyBlockConfig(config);
    case ItemType::door:
        return parseDoorConfig(config);
    case ItemType::emitter:
        return parseEmitterConfig(config);
    case ItemType::firedDoughnut:
        // The direction may be left out, which leaves an empty optional rather than a default
        // direction.
        return FiredDoughnutConfig{config.optionalDirection("direction", DirectionNames::any)};
    case ItemType::floatingText:
        return parseFloatingTextConfig(config);
    case ItemType::floor:
        return parseFloorConfig(config);
    case ItemType::hushPuppy:
        return HushPuppyConfig{config.timesOr("times")};
    case ItemType::joystick:
        return JoystickConfig{};
    case ItemType::lamp:
        return parseLampConfig(config);
    case ItemType::lift:
        // Both fields are required and are passed by position, bottom then top. Both are numbers,
        // so swapping them would still compile.
        return LiftConfig{config.number("bottom"), config.number("top")};
    case ItemType::mirror: {
        const Direction orientation = config.direction("orientation", DirectionNames::horizontal);
        // The horizontal names admit more than a mirror can use, so the accepted set is narrowed
        // here to the two away directions. A well-formed name such as "towards" still fails, with
        // the field's path in the message.
        if (orientation != Direction::awayLeft && orientation != Direction::awayRight) {
            config.fail("orientation", "is \"" + std::string(directionName(orientation)) +
                                           "\", not one of \"awayLeft\", \"awayRight\"");
        }
        return MirrorConfig{orientation};
    }
    case ItemType::monster:
        return parseMonsterConfig(config);
    case ItemType::moveableDeadly:
        return MoveableDeadlyConfig{config.enumValue<MoveableDeadlyStyle>("style")};
    case ItemType::movingPlatform:
        return parseMovingPlatformConfig(config);
    case ItemType::pickup:
        return parsePickupConfig(config);
    case ItemType::player:
        return PlayerConfig{config.enumValue<PlayerCharacter>("which")};
    case ItemType::portableBlock:
        return PortableBlockConfig{config.enumValue<PortableBlockStyle>("style")};
    case ItemType::portableTeleporter:
        return parsePortableTeleporterConfig(config);
    case ItemType::pushableBlock:
        return PushableBlockConfig{};
    case ItemType::sceneryCrown:
        return SceneryCrownConfig{config.enumValue<Planet>("planet")};
    case ItemType::sceneryPlayer:
        return parseSceneryPlayerConfig(config);
    case ItemType::slidingBlock:
        return SlidingBlockConfig{config.enumValue<SlidingBlockStyle>("style")};
    case ItemType::slidingDeadly:
        return parseSlidingDeadlyConfig(config);
    case ItemType::spikes:
        return SpikesConfig{config.timesOr("times")};
    case ItemType::spring:
        return SpringConfig{};
    case ItemType::switchItem:
        return parseSwitchConfig(config);
    case ItemType::teleporter:
        return parseTeleporterConfig(config);
    case ItemType::wall:
        return parseWallConfig(config);
    case ItemType::timer:
        return parseTimerConfig(config);
    // This label also keeps the compiler quiet about enumerators without a case, so a new item
    // type needs its case added by hand.
    default:
        break;
    }
    // Debug builds stop here when a definition type has no case above. With NDEBUG the assert
    // vanishes and the throw below still ends the call, so the function cannot run off its end.
    assert(!isDefinitionType(type) && "every definition type has a configuration parser");
    throw std::runtime_error("\"" + std::string(itemTypeName(type)) + "\" items exist only in play");
}

} // namespace tw
