// Shadow masks by receiving type, the facing masks of creatures and characters, and door legs afloat.
#include "render/items/shadow_masks.h"

#include "render/draw_order/camera_angle.h"
#include "render/draw_order/render_boxes.h"
#include "render/items/facing.h"

#include <cmath>

namespace tw::render {

namespace {

// How far a mask is raised when the receiving top is that of an item two blocks high.
constexpr double blockHeightPixels = 12;

// The index of the facing as seen on screen, before the flipped views swap it.
int onScreenIndex(const ResolvedFacing& f) {
    // Undoes the swap for a mirrored facing: 0 and 2 change places, as do 4 and 6, and 3 and 7,
    // while 1 and 5 stay. Index 0 gives 10 % 8 = 2, and index 6 gives 4.
    return f.mirrored ? (10 - f.index) % 8 : f.index;
}

// Turns the direction into the view before comparing, so the answer changes with each quarter
// turn: {1, 0} is along x for q {1, 0} but not for q {0, 1}. The sign of the direction does not
// matter, and a tie counts as not along x.
bool runsAlongXInView(const Xyz& direction, const Xy& q) {
    const Xy turned = complexProduct({direction.x, direction.y}, q);
    return std::abs(turned.x) > std::abs(turned.y);
}

// Creatures have art for two sides; the other two are those mirrored.
ShadowMask fourWayMask(const std::string& name, const Xyz& facing, const Xy& cameraAngle) {
    // Two drawings serve four facings: 2 is .d2 as drawn, 0 is .d2 flipped, 4 is .d4 as drawn and
    // 6 is .d4 flipped.
    const int index = onScreenIndex(resolvedFacingArtIndexXy4(facing, cameraAngle));
    const bool leftOrAway = index == 0 || index == 2;
    return {"shadowMask." + name + (leftOrAway ? ".d2" : ".d4"), false, !(index == 2 || index == 4)};
}

// Characters have art for five of eight facings; left, towardsLeft and towards mirror away, awayRight and right.
ShadowMask eightWayMask(const ItemRenderContext& c, const std::string& character, const Xyz& facing, bool falling) {
    // Indices 1 to 5 have their own art. The other three borrow the art of their mirror image and
    // set the flip: 0 uses 2, 7 uses 3 and 6 uses 4.
    int index = onScreenIndex(resolvedFacingArtIndexXy8(facing, c.frame.cameraAngle));
    bool mirrored = false;
    if (index == 0 || index == 6 || index == 7) {
        index = index == 0 ? 2 : index == 7 ? 3 : 4;
        mirrored = true;
    }
    const std::string d = ".d" + std::to_string(index);
    std::string id = "shadowMask." + character + d;
    // Not every character and facing need have a falling mask, so the sheet is asked first, and
    // the ordinary mask for the same facing stands in when there is none.
    if (falling && c.sheet.hasTexture("shadowMask." + character + ".falling" + d)) {
        id = "shadowMask." + character + ".falling" + d;
    }
    return {id, false, mirrored};
}

// A monster without config is taken for a dalek and one without state faces towards. The dalek and
// homingBot masks ignore the facing, and kinds not listed receive no shadows.
std::optional<ShadowMask> monsterMask(const ItemRenderContext& c) {
    const auto* config = configAs<MonsterConfig>(c.item);
    const auto* state = statePart<MonsterState>(c.item);
    const Xyz facing = state ? state->facing : directionVector(Direction::towards);
    switch (config ? config->which : MonsterKind::dalek) {
    case MonsterKind::dalek:
        return ShadowMask{"shadowMask.dalek"};
    case MonsterKind::homingBot:
        return ShadowMask{"shadowMask.smallRound"};
    case MonsterKind::turtle:
        return fourWayMask("turtle", facing, c.frame.cameraAngle);
    case MonsterKind::skiHead:
        return fourWayMask("skiHead", facing, c.frame.cameraAngle);
    default:
        return std::nullopt;
    }
}

std::optional<ShadowMask> characterMask(const ItemRenderContext& c) {
    // Scenery characters take their facing from the config, as they have no playable fields to
    // read, and are never treated as falling. They must be handled first, because their item type
    // does not name the character as the last line of this function requires.
    if (const auto* scenery = configAs<SceneryPlayerConfig>(c.item)) {
        const Xyz facing = directionVector(scenery->startDirection);
        // The pair is two blocks high and shadows land on its upper half, so it uses tibbit's mask
        // raised by one block, as the playable pair does below.
        if (scenery->which == SceneryCharacter::tibbitWendle) {
            ShadowMask mask = eightWayMask(c, "tibbit", facing, false);
            mask.raise = blockHeightPixels;
            return mask;
        }
        return eightWayMask(c, std::string(enumName(scenery->which)), facing, false);
    }
    // Without playable fields the character faces towards and is not falling.
    const PlayableFields* playable = playableFields(c.item);
    const Xyz facing = playable ? playable->visualFacingVector : directionVector(Direction::towards);
    const bool falling = playable && playable->action == CharacterAction::falling;
    if (c.item.type == ItemType::tibbitWendle) {
        // The combined character's top is tibbit, riding one block up.
        ShadowMask mask = eightWayMask(c, "tibbit", facing, falling);
        mask.raise = blockHeightPixels;
        return mask;
    }
    return eightWayMask(c, std::string(itemTypeName(c.item.type)), facing, falling);
}

std::optional<ShadowMask> pickupMask(const ItemInPlay& item) {
    const auto* config = configAs<PickupConfig>(item);
    // A pickup without config is treated as a scroll.
    switch (config ? config->gives : PickupGives::scroll) {
    case PickupGives::scroll:
        return ShadowMask{"shadowMask.scroll"};
    case PickupGives::doughnuts:
        return ShadowMask{"shadowMask.doughnuts"};
    case PickupGives::fast:
    case PickupGives::extraLife:
    case PickupGives::jumps:
    case PickupGives::shield:
        return ShadowMask{"shadowMask.whiteRabbit"};
    default:
        // The remaining pickups name a mask instead of returning nothing, because nothing would
        // mean that the item receives no shadows at all.
        return ShadowMask{"blank"};
    }
}

// Follows the same rule as teleporterActivated, which chooses the drawing. If the two differed,
// the mask would not match the art it lies on.
bool teleporterActive(const ItemInPlay& item) {
    const auto* state = statePart<TeleporterState>(item);
    return !state || !state->activatedOnStoreValue;
}

// Has to accept the same characters as the test behind the teleporter's flashing art, so that mask
// and drawing flash together.
bool playableStandsOn(const ItemInPlay& item) {
    for (const ItemRef& ref : item.state.stoodOnBy) {
        const std::string_view id = refName(item, ref);
        if (id == "tibbit" || id == "wendle" || id == "tibbitWendle") {
            return true;
        }
    }
    return false;
}

} // namespace

// Both conditions are needed: a door away from the floor's edge never floats, and one on the edge
// floats only in those views where its wall is near, so the answer can change as the camera turns.
bool doorFloatsInView(bool onFloorEdge, const Xyz& direction, const Xy& quarterAngle) {
    return onFloorEdge && isNearWall(direction, quarterAngle);
}

// Two results are easily confused: no value means that the item takes no shadows, while a mask
// with an empty id means that shadows fall on it unclipped. Most cases have a fallback for missing
// config or state, so an item lacking them still gets a mask.
std::optional<ShadowMask> shadowMaskOf(const ItemRenderContext& c) {
    const ItemInPlay& item = c.item;
    const Xy q = c.frame.quarterAngle;
    switch (item.type) {
    case ItemType::floor: {
        const FloorConfig* floor = floorConfigOf(item);
        // Only a floor known to be of type none refuses shadows; when no floor config is found the
        // shadows still fall.
        if (floor && floor->floorType == FloorType::none) {
            return std::nullopt;
        }
        return ShadowMask{};
    }
    case ItemType::block: {
        const auto* config = configAs<BlockConfig>(item);
        return ShadowMask{"shadowMask." + std::string(enumName(config ? config->style : BlockStyle::organic))};
    }
    case ItemType::lift:
        return ShadowMask{"shadowMask.smallBlock"};
    case ItemType::switchItem:
        return ShadowMask{"shadowMask.switch"};
    case ItemType::conveyor: {
        const auto* state = statePart<ConveyorState>(item);
        // One conveyor mask serves both axes by being flipped, and running the opposite way along
        // the same axis changes nothing.
        return ShadowMask{"shadowMask.conveyor", false,
                          runsAlongXInView(state ? state->direction : directionVector(Direction::away), q)};
    }
    case ItemType::doorLegs: {
        const auto* config = configAs<DoorLegsConfig>(item);
        // The same test tells whether only the floating threshold is seen, which keeps the mask to
        // the part of the door in view. Without config the legs count as not floating and are not
        // flipped.
        const bool floating = config && doorFloatsInView(config->onFloorEdge, config->direction, q);
        // The legs run across the door's direction.
        const bool runAlongY = config && runsAlongXInView(config->direction, q);
        return ShadowMask{floating ? "shadowMask.door.floatingThreshold.double.d2"
                                   : "shadowMask.door.legs.threshold.double.d2",
                          false, runAlongY};
    }
    case ItemType::teleporter:
    case ItemType::portableTeleporter: {
        // Matches the artificial block that is drawn for a teleporter not yet activated; standing
        // on it makes no difference then.
        if (!teleporterActive(item)) {
            return ShadowMask{"shadowMask.artificial"};
        }
        const std::string type(itemTypeName(item.type));
        return ShadowMask{"shadowMask." + type + (playableStandsOn(item) ? ".flashing" : "")};
    }
    case ItemType::barrier: {
        const auto* config = configAs<BarrierConfig>(item);
        // Any barrier not set to the y axis, including one without config, lies along x. Only the
        // axis matters, so a unit vector along it is enough.
        const Xyz axis = config && config->axis == Axis::y ? Xyz{0, 1, 0} : Xyz{1, 0, 0};
        return ShadowMask{"shadowMask.barrier.d2", false, runsAlongXInView(axis, q)};
    }
    case ItemType::spring:
        // The one mask here marked as animated: the spring's top moves as it bounces, so a still
        // mask would not stay on it.
        return ShadowMask{"shadowMask.spring.bounce", true};
    case ItemType::lamp:
        return ShadowMask{"shadowMask.lamp"};
    case ItemType::mirror:
        return ShadowMask{"shadowMask.artificial"};
    case ItemType::pushableBlock:
        return ShadowMask{"shadowMask.stepStool"};
    case ItemType::movingPlatform:
        return ShadowMask{"shadowMask.sandwich"};
    case ItemType::hushPuppy:
        return ShadowMask{"shadowMask.hushPuppy"};
    case ItemType::portableBlock: {
        const auto* config = configAs<PortableBlockConfig>(item);
        return ShadowMask{config && config->style == PortableBlockStyle::drum ? "shadowMask.drum"
                                                                              : "shadowMask.smallBlock"};
    }
    case ItemType::slidingBlock: {
        const auto* config = configAs<SlidingBlockConfig>(item);
        const bool book = config && config->style == SlidingBlockStyle::book;
        // The flip belongs to the book alone and does not depend on the view; every other style
        // shares the round mask.
        return ShadowMask{book ? "shadowMask.book" : "shadowMask.smallRound", false, book};
    }
    case ItemType::deadlyBlock: {
        const auto* config = configAs<DeadlyBlockConfig>(item);
        // Every style but the volcano, and a block without config, gets the toaster's mask.
        return ShadowMask{config && config->style == DeadlyBlockStyle::volcano ? "shadowMask.volcano"
                                                                               : "shadowMask.toaster"};
    }
    case ItemType::spikes:
        return ShadowMask{"shadowMask.spikes"};
    case ItemType::button:
        return ShadowMask{"shadowMask.buttonInGame"};
    case ItemType::pickup:
        return pickupMask(item);
    case ItemType::slidingDeadly:
        return ShadowMask{"shadowMask.smallRound"};
    case ItemType::ball:
        return ShadowMask{"shadowMask.ball"};
    case ItemType::joystick:
        return ShadowMask{"shadowMask.joystick"};
    case ItemType::monster:
        return monsterMask(c);
    case ItemType::charles: {
        const auto* state = statePart<CharlesState>(item);
        ShadowMask mask =
            fourWayMask("charles", state ? state->facing : directionVector(Direction::towards), c.frame.cameraAngle);
        // Charles is two blocks high, so the mask goes up by one block to reach the top.
        mask.raise = blockHeightPixels;
        return mask;
    }
    case ItemType::tibbit:
    case ItemType::wendle:
    case ItemType::tibbitWendle:
    case ItemType::sceneryPlayer:
        return characterMask(c);
    default:
        // Item types not listed above receive no shadows, so a new type needs its own case before
        // any can fall on it.
        return std::nullopt;
    }
}

} // namespace tw::render
