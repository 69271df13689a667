// The typed configuration of every definition type, with the defaults campaign files may leave out.
#pragma once

#include "campaign/definition_enums.h"
#include "campaign/geometry.h"
#include "campaign/item_type.h"
#include "support/json_fwd.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tw {

/// Repetitions along each axis; the item covers that many blocks (an axis left out counts once).
struct Times {
    double x = 1;
    double y = 1;
    double z = 1;
    friend bool operator==(const Times&, const Times&) = default;
};

/// A block, barrier or conveyor that vanishes into bubbles when stood on or touched.
struct Disappearing {
    DisappearOn on = DisappearOn::stand;
    /// When given, only items of these types make it vanish.
    std::optional<std::vector<ItemType>> byType;
};

class StatePatch;

/// One element of a switch's, button's or timer's `modifies`: which items change and how. Exactly one
/// effect field is normally given; `leftState` / `rightState` are merged into the target's state.
struct ModificationRecord {
    ItemType expectType = ItemType::block;
    std::optional<std::vector<std::string>> targets;
    std::optional<bool> flip;
    std::optional<bool> makesStable;
    std::optional<bool> activates;
    std::optional<Direction> switchedDirection;
    std::optional<bool> reverses;
    std::optional<bool> disables;
    /// As written; null when not given.
    std::shared_ptr<const Json> leftState;
    std::shared_ptr<const Json> rightState;
    /// `leftState` / `rightState` read for targets of `expectType`, so that applying them parses nothing. Item
    /// state belongs to the live world, which reads them into an item's own copy of the config when it makes
    /// the item (readStatePatches); null in the definitions themselves.
    std::shared_ptr<const StatePatch> leftPatch;
    std::shared_ptr<const StatePatch> rightPatch;
};

// Structure of the room.

struct WallConfig {
    Direction direction = Direction::away;
    /// One tile per block along the wall; empty only when the wall still has `times` (normalised campaigns).
    std::vector<WallTile> tiles;
    std::optional<Times> times;
};

struct FloorConfig {
    FloorType floorType = FloorType::standable;
    /// Which planet's floor pattern is drawn; given for "standable" floors.
    std::optional<Planet> scenery;
    Times times;
};

struct DoorConfig {
    Direction direction = Direction::away;
    /// A room id, or "$$final" for the way out of the campaign.
    std::string toRoom;
    std::optional<std::string> toDoor;
    /// Map only: "left", "right" or "middle", the part of a multi-cell destination the door joins.
    std::optional<std::string> toSubRoom;
    /// `oneWay`: there is no way back: the destination's door back (which every door needs, as the place where
    /// a character arrives) is not a way out. Read by the room graph only; play ignores it.
    bool oneWay = false;
};

// Still scenery and obstacles.

struct BlockConfig {
    BlockStyle style = BlockStyle::organic;
    Times times;
    std::optional<Disappearing> disappearing;
};

struct DeadlyBlockConfig {
    DeadlyBlockStyle style = DeadlyBlockStyle::volcano;
    Times times;
    bool disabled = false;
};

struct BarrierConfig {
    /// x or y.
    Axis axis = Axis::x;
    Times times;
    std::optional<Disappearing> disappearing;
};

struct SpikesConfig {
    Times times;
};

struct HushPuppyConfig {
    Times times;
};

struct SceneryPlayerConfig {
    SceneryCharacter which = SceneryCharacter::tibbit;
    Direction startDirection = Direction::towards;
};

struct SceneryCrownConfig {
    Planet planet = Planet::grimhold;
};

// Movable objects.

struct PortableBlockConfig {
    PortableBlockStyle style = PortableBlockStyle::cube;
};

struct PushableBlockConfig {};

struct SlidingBlockConfig {
    SlidingBlockStyle style = SlidingBlockStyle::book;
};

struct SlidingDeadlyConfig {
    SlidingDeadlyStyle style = SlidingDeadlyStyle::spikyBall;
    /// 1 or 2.
    int startingPhase = 1;
};

struct MoveableDeadlyConfig {
    MoveableDeadlyStyle style = MoveableDeadlyStyle::deadFish;
};

struct BallConfig {};

struct SpringConfig {};

// Mechanisms.

struct ConveyorConfig {
    Direction direction = Direction::away;
    Times times;
    std::optional<Disappearing> disappearing;
    double speed = 1;
};

struct LiftConfig {
    /// Lowest and highest z of travel, in blocks.
    double bottom = 0;
    double top = 0;
};

struct MovingPlatformConfig {
    Activation activated = Activation::on;
    Movement movement = Movement::clockwise;
    Direction startDirection = Direction::towards;
};

struct TeleporterConfig {
    std::string toRoom;
    std::optional<std::string> toItemId;
    /// Blocks; takes precedence over `toItemId`.
    std::optional<Xyz> toPosition;
    /// A path into the game-in-play record ("planetsLiberated.safari"); the teleporter works only while it is truthy.
    std::optional<std::string> activatedOnStoreValue;
    Times times;
};

struct PortableTeleporterConfig {
    std::string toRoom;
    std::optional<std::string> toItemId;
    std::optional<Xyz> toPosition;
};

struct SwitchConfig {
    SwitchScope type = SwitchScope::inRoom;
    Setting initialSetting = Setting::left;
    /// Given for "in-room" switches; empty for "in-store" ones.
    std::vector<ModificationRecord> modifies;
    /// The boolean user setting an "in-store" switch toggles ("displaySettings.crtFilter").
    std::optional<std::string> path;
};

struct ButtonConfig {
    SwitchScope type = SwitchScope::inRoom;
    /// The store action an "in-store" button dispatches.
    std::optional<ButtonAction> action;
    /// Applied with "left" when pressed and "right" when released; empty for "in-store" buttons.
    std::vector<ModificationRecord> modifies;
};

struct JoystickConfig {};

struct CharlesConfig {
    bool activated = true;
};

struct LampConfig {
    Direction direction = Direction::away;
    bool activated = true;
    /// Only z counts: the number of beams stacked.
    Times times;
};

struct MirrorConfig {
    /// awayLeft or awayRight.
    Direction orientation = Direction::awayLeft;
};

struct TimerConfig {
    double period = 0;
    /// Time before the first firing; `period` when the file leaves it out.
    double delay = 0;
    Setting initialSetting = Setting::left;
    std::vector<ModificationRecord> modifies;
};

struct ItemDefinition;

/// What an emitter makes: a definition read once with the emitter (its typed configuration and the record as
/// written), at the origin and without an id of its own. Every copy of the emitter's config and state shares
/// it; none only in a state not yet read.
struct EmittedDefinition {
    ItemType type = ItemType::block;
    std::shared_ptr<const ItemDefinition> definition;
};

struct EmitterConfig {
    EmittedDefinition emits;
    double period = 0;
    /// Time before the first emission; `period` when the file leaves it out.
    double delay = 0;
    /// Total it will ever emit; none for no limit (null in the file).
    std::optional<double> maximum;
    /// How many of its emissions may exist at once; none for no limit.
    std::optional<double> maximumAtOnce;
    bool whenPlayerInside = false;
    /// `sound` is written as null: the emitter makes no sound (left out, it makes the usual one).
    bool silent = false;
    /// Blocks, relative to the emitter's box.
    Xyz offset;
    /// Size of the emitter's box; without it the emitter has no extent.
    std::optional<Times> times;
    /// None when absent or null.
    std::optional<std::string> sound;
};

// Creatures, collectibles, characters.

struct MonsterConfig {
    MonsterKind which = MonsterKind::dalek;
    Movement movement = Movement::forwards;
    Activation activated = Activation::on;
    /// As written; see monsterStartFacing for the facing in play.
    std::optional<Direction> startDirection;
    std::optional<SkiHeadStyle> style;
};

struct PickupConfig {
    PickupGives gives = PickupGives::extraLife;
    /// The planet a crown liberates.
    std::optional<Planet> planet;
    /// Given for scrolls.
    std::optional<ScrollSource> source;
    /// The manual page of a "manual" scroll.
    std::optional<std::string> page;
    /// The text of an "inline" scroll, one entry per line (a single string in the file is one entry).
    std::vector<std::string> markdown;
    /// The file gave the text as a single string, not a list; the store hears it in the same form.
    bool markdownIsOneText = false;
};

struct PlayerConfig {
    PlayerCharacter which = PlayerCharacter::tibbit;
};

// Made mostly at run time.

struct FiredDoughnutConfig {
    std::optional<Direction> direction;
};

struct FloatingTextConfig {
    std::vector<std::string> textLines;
    bool sway = false;
    double appearanceRoomTime = 0;
};

struct BubblesWas {
    BubblesWasType type = BubblesWasType::disappearing;
    /// What the pickup gave, when `type` is pickup.
    std::optional<PickupGives> gives;
};

struct BubblesConfig {
    BubblesStyle style = BubblesStyle::white;
    BubblesWas was;
};

/// One alternative per definition type, in ItemType order.
using ItemConfig =
    std::variant<BallConfig, BarrierConfig, BlockConfig, BubblesConfig, ButtonConfig, CharlesConfig, ConveyorConfig,
                 DeadlyBlockConfig, DoorConfig, EmitterConfig, FiredDoughnutConfig, FloatingTextConfig, FloorConfig,
                 HushPuppyConfig, JoystickConfig, LampConfig, LiftConfig, MirrorConfig, MonsterConfig,
                 MoveableDeadlyConfig, MovingPlatformConfig, PickupConfig, PlayerConfig, PortableBlockConfig,
                 PortableTeleporterConfig, PushableBlockConfig, SceneryCrownConfig, SceneryPlayerConfig,
                 SlidingBlockConfig, SlidingDeadlyConfig, SpikesConfig, SpringConfig, SwitchConfig, TeleporterConfig,
                 WallConfig, TimerConfig>;

/// The facing a monster starts with: its `startDirection` for the kinds that honour one, else "towards".
Direction monsterStartFacing(const MonsterConfig& config);

} // namespace tw
