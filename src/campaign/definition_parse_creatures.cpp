// Parsing creatures, collectibles and the items mostly made in play: monsters, pickups, texts, bubbles.
#include "campaign/definition_parse.h"

namespace tw {

// Turns the `config` records of monsters, pickups, floating texts and bubbles into typed structs
// by reading them through a FieldReader. Fields that may be left out end up as empty optionals or
// defaults. For pickups, what is given decides which of the optional fields become compulsory.
// monsterStartFacing works later, on a finished MonsterConfig, and settles the facing when the
// record named none.
MonsterConfig parseMonsterConfig(const FieldReader& config) {
    return {enumWithMessage<MonsterKind>(config, "which", "unknown monster type"),
            config.enumValue<Movement>("movement"), config.enumValue<Activation>("activated"),
            config.optionalDirection("startDirection", DirectionNames::any),
            config.optionalEnum<SkiHeadStyle>("style")};
}

// Only the listed kinds heed `startDirection`; the rest face towards even when their record names
// another direction.
Direction monsterStartFacing(const MonsterConfig& config) {
    switch (config.which) {
    case MonsterKind::skiHead:
    case MonsterKind::turtle:
    case MonsterKind::elephantHead:
    case MonsterKind::computerBot:
    case MonsterKind::monkey:
    case MonsterKind::cyberman:
        return config.startDirection.value_or(Direction::towards);
    default:
        return Direction::towards;
    }
}

PickupConfig parsePickupConfig(const FieldReader& config) {
    PickupConfig pickup;
    pickup.gives = config.enumValue<PickupGives>("gives");
    pickup.planet = config.optionalEnum<Planet>("planet");
    // `planet` is optional for pickups in general, so it is read leniently first; required() is
    // then called for its failure, which names the missing field.
    if (pickup.gives == PickupGives::crown && !pickup.planet) {
        config.required("planet");
    }
    pickup.source = config.optionalEnum<ScrollSource>("source");
    if (pickup.gives == PickupGives::scroll && !pickup.source) {
        config.required("source");
    }
    pickup.page = config.optionalString("page");
    const bool scroll = pickup.gives == PickupGives::scroll;
    if (scroll && pickup.source == ScrollSource::manual && !pickup.page) {
        config.required("page");
    }
    // A lone string and a list are both accepted: "hi" is stored as a list of one with
    // `markdownIsOneText` set, while ["hi"] gives the same list without the flag.
    if (const Json* markdown = config.find("markdown"); markdown && markdown->is_string()) {
        pickup.markdown.push_back(markdown->get<std::string>());
        pickup.markdownIsOneText = true;
    } else if (markdown) {
        pickup.markdown = config.strings("markdown");
    } else if (scroll && pickup.source == ScrollSource::inlineText) {
        // Reached only when there is no markdown at all, which an inline scroll cannot do without.
        config.required("markdown");
    }
    return pickup;
}

FloatingTextConfig parseFloatingTextConfig(const FieldReader& config) {
    return {config.strings("textLines"), config.booleanOr("sway", false), config.numberOr("appearanceRoomTime", 0)};
}

BubblesConfig parseBubblesConfig(const FieldReader& config) {
    BubblesConfig bubbles;
    bubbles.style = config.enumValue<BubblesStyle>("style");
    const FieldReader was = config.record("was");
    bubbles.was.type = was.enumValue<BubblesWasType>("type");
    bubbles.was.gives = was.optionalEnum<PickupGives>("gives");
    return bubbles;
}

} // namespace tw
