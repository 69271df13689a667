// The item factory: sizes, placement, shadows and initial state of the items a definition makes.
#include "support/error_chain.h"
#include "world_state/door_parts.h"
#include "world_state/hashes.h"
#include "world_state/item_state_fields.h"
#include "world_state/room_entry.h"

#include <cmath>

namespace tw {

namespace {

// Sizes in game units as x, y, z. These are for a single block's worth; makePlainItem adds the
// further blocks when a definition has `times`.
constexpr Xyz small{12, 12, 12};
constexpr Xyz full{16, 16, 12};
constexpr Xyz standard{14, 14, 12};

// Kinds that are not listed get the 12 by 12 by 12 size, so a new tall monster has to be added
// here or its collision box will be half the height of the 24-unit ones.
Xyz monsterSize(MonsterKind kind) {
    switch (kind) {
    case MonsterKind::skiHead:
        return {12, 12, 21};
    case MonsterKind::cyberman:
    case MonsterKind::elephant:
    case MonsterKind::bubbleRobot:
    case MonsterKind::emperorsGuardian:
    case MonsterKind::monkey:
    case MonsterKind::computerBot:
        return {12, 12, 24};
    default:
        return small;
    }
}

/// The size of one block's worth of the item, before `times`.
Xyz singleSize(const ItemDefinition& definition) {
    // Doors, walls, floors and players do not reach this function, because
    // appendItemsFromDefinition hands them to their own makers first. A type that is not listed
    // gets the standard size of 14 by 14 by 12.
    switch (definition.type) {
    case ItemType::spring:
    case ItemType::portableBlock:
    case ItemType::slidingDeadly:
    case ItemType::firedDoughnut:
    case ItemType::lift:
    case ItemType::switchItem:
    case ItemType::ball:
    case ItemType::bubbles:
    case ItemType::moveableDeadly: // "deadFish" is the only style
        return small;
    case ItemType::pickup:
        // A scroll is a flat sheet: 16 along x and only 4 along y, and slightly taller than other
        // pickups.
        return configOf<PickupConfig>(definition).gives == PickupGives::scroll ? Xyz{16, 4, 13} : small;
    case ItemType::slidingBlock:
        return configOf<SlidingBlockConfig>(definition).style == SlidingBlockStyle::book ? full : small;
    case ItemType::button:
        return {15, 15, 2};
    case ItemType::charles:
        return {12, 12, 24};
    case ItemType::pushableBlock:
    case ItemType::movingPlatform:
    case ItemType::spikes:
    case ItemType::conveyor:
    case ItemType::hushPuppy:
    case ItemType::lamp:
    case ItemType::mirror:
    case ItemType::teleporter:
    case ItemType::deadlyBlock:
        return full;
    case ItemType::block:
        return configOf<BlockConfig>(definition).style == BlockStyle::tower ? Xyz{11, 11, 12} : full;
    case ItemType::monster:
        return monsterSize(configOf<MonsterConfig>(definition).which);
    case ItemType::barrier:
        // The long side follows the barrier's axis: on axis y it is 4 by 15, otherwise 15 by 4.
        return configOf<BarrierConfig>(definition).axis == Axis::y ? Xyz{4, 15, 12} : Xyz{15, 4, 12};
    case ItemType::sceneryPlayer:
        return configOf<SceneryPlayerConfig>(definition).which == SceneryCharacter::tibbitWendle ? Xyz{12, 12, 24}
                                                                                                 : small;
    case ItemType::floatingText:
    case ItemType::timer:
        return {};
    case ItemType::emitter:
        // An emitter takes up space only when it has `times`. It then starts from a full block so
        // that fractions work: with a block height of 12, a z of 0.1 gives 12 + (0.1 - 1) * 12 =
        // 1.2, where a base of zero would give a negative height.
        return configOf<EmitterConfig>(definition).times ? full : Xyz{};
    default:
        return standard;
    }
}

std::optional<Times> timesOf(const ItemDefinition& definition) {
    return std::visit(
        [](const auto& config) -> std::optional<Times> {
            // Checks at compile time whether this config type has a `times` member. Types without
            // one give nullopt, as do configs whose optional `times` is not set, and makePlainItem
            // treats both as a single block.
            if constexpr (requires { config.times; }) {
                return config.times;
            } else {
                return std::nullopt;
            }
        },
        definition.config);
}

ShadowCastTexture plainShadow(const char* textureId) {
    return ShadowCastTexture{textureId, false, false, false};
}

// Nullopt means that the item has no shadow texture, as for timers, emitters and floating text.
// The texture chosen here also decides castsWholeShadows in makePlainItem, so changing a type to
// or from "shadow.fullBlock" changes that too.
std::optional<ShadowCastTexture> shadowOf(const ItemDefinition& definition) {
    switch (definition.type) {
    case ItemType::lift:
        return ShadowCastTexture{"shadow.lift", true, false, false};
    case ItemType::switchItem:
        return plainShadow("shadow.smallBlock");
    case ItemType::conveyor: {
        // Any direction name is a conveyor's direction; those not along y (up, down and the diagonals too) take
        // the shadow of a conveyor along x.
        const Direction direction = configOf<ConveyorConfig>(definition).direction;
        return ShadowCastTexture{"shadow.fullBlock", false,
                                 direction != Direction::away && direction != Direction::towards, false};
    }
    case ItemType::barrier:
        // One texture serves both orientations; the third initialiser tells a barrier along x from
        // one along y, as it does for conveyors.
        return ShadowCastTexture{"shadow.barrier.d2", false, configOf<BarrierConfig>(definition).axis == Axis::x, true};
    case ItemType::spring:
    case ItemType::firedDoughnut:
    case ItemType::slidingDeadly:
    case ItemType::ball:
    case ItemType::charles:
    case ItemType::monster:
        return plainShadow("shadow.smallRound");
    case ItemType::block:
        return plainShadow(configOf<BlockConfig>(definition).style == BlockStyle::tower ? "shadow.smallRound"
                                                                                        : "shadow.fullBlock");
    case ItemType::portableBlock:
        return plainShadow(configOf<PortableBlockConfig>(definition).style == PortableBlockStyle::drum
                               ? "shadow.smallRound"
                               : "shadow.smallBlock");
    case ItemType::pickup:
        return plainShadow(configOf<PickupConfig>(definition).gives == PickupGives::scroll ? "shadow.scroll"
                                                                                           : "shadow.smallRound");
    case ItemType::slidingBlock:
        return plainShadow(configOf<SlidingBlockConfig>(definition).style == SlidingBlockStyle::book
                               ? "shadow.fullBlock"
                               : "shadow.smallRound");
    case ItemType::pushableBlock:
    case ItemType::movingPlatform:
    case ItemType::hushPuppy:
    case ItemType::deadlyBlock:
    case ItemType::teleporter:
    case ItemType::spikes:
    case ItemType::lamp:
    case ItemType::mirror:
        return plainShadow("shadow.fullBlock");
    default:
        return std::nullopt;
    }
}

bool castsShadowWhileStoodOn(const ItemDefinition& definition) {
    switch (definition.type) {
    case ItemType::monster:
        // Both branches of the inner switch return, so a monster never falls through to the pickup
        // case below.
        switch (configOf<MonsterConfig>(definition).which) {
        case MonsterKind::emperor:
        case MonsterKind::emperorsGuardian:
        case MonsterKind::cyberman:
        case MonsterKind::turtle:
        case MonsterKind::helicopterBug:
            return true;
        default:
            return false;
        }
    case ItemType::pickup:
    case ItemType::ball:
    case ItemType::lift:
    case ItemType::pushableBlock:
    case ItemType::sceneryPlayer:
    case ItemType::slidingDeadly:
    case ItemType::spring:
        return true;
    default:
        return false;
    }
}

// The types whose touch makes the pickup disappear; initialiseFromConfig stores the list in the
// item's state. The joined character is in each list, while the bag and jumps leave out a lone
// tibbit, and doughnuts, the hooter and fast leave out a lone wendle.
std::vector<ItemType> pickupTakers(PickupGives gives) {
    switch (gives) {
    case PickupGives::bag:
    case PickupGives::jumps:
        return {ItemType::wendle, ItemType::tibbitWendle};
    case PickupGives::doughnuts:
    case PickupGives::hooter:
    case PickupGives::fast:
        return {ItemType::tibbit, ItemType::tibbitWendle};
    default:
        return {ItemType::tibbit, ItemType::wendle, ItemType::tibbitWendle};
    }
}

/// How long a timer or emitter waits before it first acts: its `delay`, or a whole `period` when the delay is
/// zero, so that one given "delay": 0 does not act at once.
template <class TimedConfig> double firstWait(const TimedConfig& config) {
    return config.delay != 0 ? config.delay : config.period;
}

/// The type-specific initial state that depends on the definition's configuration.
void initialiseFromConfig(ItemInPlay& item, const ItemDefinition& definition) {
    // Runs after fillDefaultItemState has chosen the alternative for the type. Branches that
    // assign `typeState` replace it whole, while those that use std::get change some fields and
    // rely on the alternative being there already. Config types without a branch keep their
    // defaults.
    ItemState& state = item.state;
    std::visit(
        [&](const auto& config) {
            using C = std::decay_t<decltype(config)>;
            if constexpr (std::is_same_v<C, TimerConfig>) {
                // The last firing time is set back so that one period after it falls exactly at
                // the first wait. With a period of 5 and a delay of 2 it is 2 - 5 = -3, and -3 + 5
                // = 2; with a delay of 0 the wait is the period, so it is 0 and the first firing
                // falls at 5.
                state.typeState = TimerState{config.period,         config.delay,
                                             config.initialSetting, firstWait(config) - config.period,
                                             config.initialSetting, true};
            } else if constexpr (std::is_same_v<C, LiftConfig>) {
                std::get<LiftState>(state.typeState) = LiftState{config.bottom, config.top, LiftDirection::up};
            } else if constexpr (std::is_same_v<C, TeleporterConfig>) {
                state.typeState = TeleporterState{config.toRoom, config.toItemId, config.toPosition,
                                                  config.activatedOnStoreValue, config.times};
            } else if constexpr (std::is_same_v<C, PortableTeleporterConfig>) {
                state.typeState =
                    TeleporterState{config.toRoom, config.toItemId, config.toPosition, std::nullopt, std::nullopt};
            } else if constexpr (std::is_same_v<C, ConveyorConfig>) {
                state.typeState = ConveyorState{directionVector(config.direction), config.speed, config.times, false};
                state.disappearing = config.disappearing;
            } else if constexpr (std::is_same_v<C, EmitterConfig>) {
                // Uses the same set-back start as the timer: a period of 8000 and a delay of 2000
                // give 2000 - 8000 = -6000, one period before 2000. The count of emitted items
                // starts at 0, and no time is recorded for a player inside.
                state.typeState = EmitterState{config.emits,
                                               config.period,
                                               config.delay,
                                               config.maximum,
                                               config.maximumAtOnce,
                                               firstWait(config) - config.period,
                                               0,
                                               std::nullopt};
            } else if constexpr (std::is_same_v<C, MonsterConfig>) {
                auto& monster = std::get<MonsterState>(state.typeState);
                // Only Activation::on starts the monster active; any other setting starts it
                // inactive. `everActivated` begins with the same value, so a monster that is on
                // from the start already counts as having been activated.
                monster.activated = monster.everActivated = config.activated == Activation::on;
                monster.facing = directionVector(monsterStartFacing(config));
            } else if constexpr (std::is_same_v<C, PickupConfig>) {
                state.disappearing = Disappearing{DisappearOn::touch, pickupTakers(config.gives)};
            } else if constexpr (std::is_same_v<C, MovingPlatformConfig>) {
                auto& platform = std::get<MovingPlatformState>(state.typeState);
                platform.activated = platform.everActivated = config.activated == Activation::on;
                platform.facing = directionVector(config.startDirection);
            } else if constexpr (std::is_same_v<C, SwitchConfig>) {
                std::get<SwitchState>(state.typeState).setting = config.initialSetting;
            } else if constexpr (std::is_same_v<C, BlockConfig> || std::is_same_v<C, BarrierConfig>) {
                state.disappearing = config.disappearing;
            } else if constexpr (std::is_same_v<C, LampConfig>) {
                std::get<LampState>(state.typeState).activated = config.activated;
            } else if constexpr (std::is_same_v<C, MirrorConfig>) {
                std::get<MirrorState>(state.typeState).orientation = config.orientation;
            } else if constexpr (std::is_same_v<C, CharlesConfig>) {
                std::get<CharlesState>(state.typeState).activated = config.activated;
            } else if constexpr (std::is_same_v<C, DeadlyBlockConfig>) {
                std::get<DeadlyBlockState>(state.typeState).disabled = config.disabled;
            } else if constexpr (std::is_same_v<C, FiredDoughnutConfig>) {
                // Replaces the zero from the type's defaults with the direction vector scaled by
                // 0.05. Without a direction the component stays present at zero.
                state.vels.set(VelocityKind::fired,
                               config.direction ? directionVector(*config.direction) * 0.05 : Xyz{});
            }
        },
        definition.config);
}

std::unique_ptr<ItemInPlay> makeCharacter(const ItemDefinition& definition, const RoomEntrySettings& settings) {
    const auto which = configOf<PlayerConfig>(definition).which;
    // Anything other than tibbit becomes a wendle; the joined character is not made from a
    // definition here.
    const ItemType type = which == PlayerCharacter::tibbit ? ItemType::tibbit : ItemType::wendle;
    // The item's id is the name of its type, not the definition's id, which is kept in
    // `jsonItemId`. The character stands 1 unit in from the block's corner along x and y, instead
    // of being centred as plain items are.
    auto item = newItemInPlay(std::string(itemTypeName(type)), type,
                              boxAt(inGameUnits(definition.position) + Xyz{1, 1, 0}, small));
    item->jsonItemId = definition.id;
    item->config = EmptyConfig{};
    item->position = definition.position;
    item->presentation =
        sharedPresentation({.shadowCastTexture = plainShadow("shadow.playable"), .castsShadowWhileStoodOn = true});
    // Eight lives unless the settings ask for infinite ones. Doughnuts, by contrast, start at 0
    // and exist only in the tibbit's fields.
    const Count lives = settings.infiniteLives ? infiniteCount : 8;
    if (auto* tibbit = statePart<TibbitState>(*item)) {
        tibbit->tibbit.lives = lives;
        tibbit->tibbit.doughnuts = settings.infiniteDoughnuts ? infiniteCount : 0;
    } else if (auto* wendle = statePart<WendleState>(*item)) {
        wendle->wendle.lives = lives;
    }
    return item;
}

/// Any definition not given special treatment: one item with its size, placement and initial state.
std::unique_ptr<ItemInPlay> makePlainItem(const ItemDefinition& definition, const std::string& id) {
    const Xyz single = singleSize(definition);
    const Times times = timesOf(definition).value_or(Times{});
    // Only the blocks after the first add a whole block each, so the margin of a narrow item stays
    // at its outer edges. With blocks 16 wide, a 12-wide item repeated 3 times is 12 + 2 * 16 = 44
    // wide, which leaves 2 on each side of the 48.
    const Xyz size =
        single + Xyz{(times.x - 1) * blockSize.x, (times.y - 1) * blockSize.y, (times.z - 1) * blockSize.z};
    // Integer halving that rounds towards negative infinity, as a right shift of one bit does.
    const Xyz inset{std::floor((blockSize.x - single.x) / 2), std::floor((blockSize.y - single.y) / 2), 0};
    const Xyz corner = inGameUnits(definition.position) + inset;

    auto item = newItemInPlay(id, definition.type, boxAt(corner, size));
    item->jsonItemId = definition.id;
    item->config = definition.config;
    item->rawConfig = rawConfigOf(definition);
    item->position = definition.position;
    try {
        // Works on the item's own copy of the config, so the patches end up in the item and the
        // shared definition is left unchanged. It sits inside the try so that a bad modification
        // record is reported along with the whole definition it came from.
        readStatePatches(std::get<ItemConfig>(item->config));
        initialiseFromConfig(*item, definition);
    } catch (const std::exception&) {
        const Json asJson{
            {"type", std::string(itemTypeName(definition.type))},
            {"position", {{"x", definition.position.x}, {"y", definition.position.y}, {"z", definition.position.z}}},
            {"config", definition.rawConfig ? *definition.rawConfig : Json::object()}};
        throwWithCause("loadItemFromJson: error creating initial state for jsonItem " + asJson.dump(2));
    }
    item->hash = positionHash(corner);
    ItemPresentation presentation;
    // Emitters and timers get a fixed index of -2 and floating text one of 1000; for other types
    // the field keeps its default.
    if (definition.type == ItemType::emitter || definition.type == ItemType::timer) {
        presentation.fixedZIndex = -2;
    } else if (definition.type == ItemType::floatingText) {
        presentation.fixedZIndex = 1000;
    }
    presentation.shadowCastTexture = shadowOf(definition);
    // Needs a texture that is not animated and is exactly "shadow.fullBlock". A conveyor qualifies
    // in either orientation, since the orientation flag is not tested; a lift fails both
    // conditions.
    presentation.castsWholeShadows = presentation.shadowCastTexture && !presentation.shadowCastTexture->animated &&
                                     presentation.shadowCastTexture->textureId == "shadow.fullBlock";
    presentation.castsShadowWhileStoodOn = castsShadowWhileStoodOn(definition);
    item->presentation = sharedPresentation(presentation);
    return item;
}

/// The help text over a teleporter: an emitter of "Press jump / to teleport" while the player stands inside.
ItemDefinition teleporterHelp(const ItemDefinition& teleporter, std::string_view roomId) {
    const Times times = configOf<TeleporterConfig>(teleporter).times;
    // Written as JSON and put through parseItemDefinition, so the help is checked and given
    // defaults like an emitter from a room's data. It rests on top of the teleporter and covers
    // the same area: for one at z 3 with times 2 by 2 by 1, the emitter is at z 4 and spans 2 by 2
    // by 0.1 blocks.
    const Json definition{
        {"type", "emitter"},
        {"position",
         {{"x", teleporter.position.x}, {"y", teleporter.position.y}, {"z", teleporter.position.z + times.z}}},
        {"config",
         {{"emits",
           {{"type", "floatingText"}, {"config", {{"textLines", {"Press jump", "to teleport"}}, {"sway", true}}}}},
          {"period", 8000},
          {"delay", 2000},
          {"maximum", nullptr},
          {"whenPlayerInside", true},
          {"offset", {{"z", 0.5}}},
          {"times", {{"x", times.x}, {"y", times.y}, {"z", 0.1}}},
          {"sound", nullptr}}}};
    return parseItemDefinition(teleporter.id + "-help", definition, roomId);
}

} // namespace

std::vector<std::unique_ptr<ItemInPlay>>
itemsFromDefinition(const ItemDefinition& definition, const ItemFactoryContext& context, const std::string& idSuffix) {
    std::vector<std::unique_ptr<ItemInPlay>> items;
    appendItemsFromDefinition(items, definition, context, idSuffix);
    return items;
}

void appendItemsFromDefinition(std::vector<std::unique_ptr<ItemInPlay>>& items, const ItemDefinition& definition,
                               const ItemFactoryContext& context, const std::string& idSuffix) {
    // Looks up the definition's id without the suffix, before the type is considered. Without a
    // collected set nothing is filtered out.
    if (context.pickupsCollected && context.pickupsCollected->contains(definition.id)) {
        return;
    }
    const std::string id = definition.id + idSuffix;
    const std::string_view roomId = context.room ? std::string_view(context.room->id) : std::string_view();
    const auto needIndex = [&]() -> const DoorsWallsFloors& {
        // An empty index for contexts that supply none. It is static so that the returned
        // reference stays valid after the lambda ends.
        static const DoorsWallsFloors none;
        return context.doorsWallsFloors ? *context.doorsWallsFloors : none;
    };
    switch (definition.type) {
    case ItemType::pickup: {
        const auto& pickup = configOf<PickupConfig>(definition);
        // A manual scroll whose page has been read is not made again. One without a page, from
        // another source, or in a context without progress is still made.
        if (pickup.gives == PickupGives::scroll && pickup.source == ScrollSource::manual && pickup.page &&
            context.progress && context.progress->scrollsRead.contains(*pickup.page)) {
            return;
        }
        break;
    }
    case ItemType::door:
        for (auto& part : makeDoorParts(definition, needIndex(), id)) {
            items.push_back(std::move(part));
        }
        return;
    case ItemType::player:
        items.push_back(makeCharacter(definition, context.settings));
        return;
    case ItemType::wall:
        items.push_back(makeWall(definition, id));
        return;
    case ItemType::floor:
        items.push_back(makeFloor(definition, needIndex(), id));
        return;
    case ItemType::block: {
        const auto& block = configOf<BlockConfig>(definition);
        const Times& t = block.times;
        // A disappearing block that covers several blocks is split into single ones, each an item
        // with its own state, so that they can disappear separately. The recursive call gets a
        // definition with Times{}, whose product is not above 1, and so goes on to makePlainItem
        // instead of splitting again.
        if (block.disappearing && t.x * t.y * t.z > 1) {
            for (int x = 0; x < t.x; ++x) {
                for (int y = 0; y < t.y; ++y) {
                    for (int z = 0; z < t.z; ++z) {
                        ItemDefinition single = definition;
                        single.position = definition.position + Xyz{double(x), double(y), double(z)};
                        std::get<BlockConfig>(single.config).times = Times{};
                        // The raw config has to lose its `times` as well, or the item's raw and
                        // typed configs would disagree about its size. It is changed in a fresh
                        // copy because the original is shared and const.
                        if (definition.rawConfig) {
                            Json withoutTimes = *definition.rawConfig;
                            withoutTimes.erase("times");
                            single.rawConfig = std::make_shared<const Json>(std::move(withoutTimes));
                        }
                        // The copy would otherwise carry over what was held for the whole block,
                        // `times` included.
                        single.savedRawConfig.reset();
                        // The block's coordinates are added to the suffix to keep the ids
                        // distinct: a block "b" of 2 by 1 by 1 gives "b_0_0_0" and "b_1_0_0". The
                        // definition id stays the same, so both have the same `jsonItemId`.
                        appendItemsFromDefinition(items, single, context,
                                                  idSuffix + "_" + std::to_string(x) + "_" + std::to_string(y) + "_" +
                                                      std::to_string(z));
                    }
                }
            }
            return;
        }
        break;
    }
    case ItemType::sceneryCrown: {
        const Planet planet = configOf<SceneryCrownConfig>(definition).planet;
        // Without progress there is no crown, the opposite of the scroll case above, where missing
        // progress means that the item is made.
        if (!context.progress || !context.progress->isLiberated(planet)) {
            return;
        }
        break;
    }
    default:
        break;
    }
    items.push_back(makePlainItem(definition, id));
    if (definition.type == ItemType::teleporter) {
        // The help emitter follows its teleporter in the list. It is not a teleporter itself, so
        // the recursion ends after one step.
        appendItemsFromDefinition(items, teleporterHelp(definition, roomId), context);
    }
}

} // namespace tw
