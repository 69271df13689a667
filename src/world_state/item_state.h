// The mutable state of an item in play: the fields every item has, the free-item part, and one part per type.
//
// Layout. The fields common to every item live directly in ItemState, so the tick reaches `state.box` or
// `state.stoodOnBy` with no indirection. Items of the free types (they fall, are pushed and stand on things)
// also carry a FreeItemState in `free`; everything else has it empty. The type-specific fields are one
// alternative of TypeState, chosen by the item's type when it is made (initialItemState). Velocities are a
// fixed array indexed by VelocityKind with a presence mask: lifts and fired doughnuts have velocities without
// being free items, and the engine sums them every sub-step, so no map and no name lookup is involved.
//
// Names. Every field also has its name as written in saved games and in `stateDelta`/`leftState`/`rightState`
// records; those names live in one field table per state struct (item_state_fields.h), used only by saving,
// loading and merging named records, never by the tick.
#pragma once

#include "campaign/definition_configs.h"
#include "campaign/definition_enums.h"
#include "campaign/geometry.h"
#include "world_state/item_ref.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tw {

struct ItemInPlay;

/// The named velocity components an item moves by; the tick adds up the ones present.
enum class VelocityKind { walking, gravity, movingFloor, lift, sliding, fired };
inline constexpr int velocityKindCount = 6;

template <> struct EnumNames<VelocityKind> {
    static constexpr std::array<std::string_view, velocityKindCount> names{"walking", "gravity", "movingFloor",
                                                                           "lift",    "sliding", "fired"};
};

class Vels {
public:
    bool has(VelocityKind kind) const { return (present >> static_cast<int>(kind)) & 1u; }
    /// Zero when the component is absent.
    const Xyz& get(VelocityKind kind) const { return components[static_cast<std::size_t>(kind)]; }
    void set(VelocityKind kind, const Xyz& velocity) {
        components[static_cast<std::size_t>(kind)] = velocity;
        present |= static_cast<std::uint8_t>(1u << static_cast<int>(kind));
    }
    bool empty() const { return present == 0; }
    /// The sum of the components present, in VelocityKind order.
    Xyz sum() const {
        Xyz total;
        for (int k = 0; k < velocityKindCount; ++k) {
            if ((present >> k) & 1u) {
                total = total + components[static_cast<std::size_t>(k)];
            }
        }
        return total;
    }
    friend bool operator==(const Vels&, const Vels&) = default;

private:
    std::array<Xyz, velocityKindCount> components{};
    std::uint8_t present = 0;
};

/// Who moved or touched the item during the sub-step at `roomTime`, and along which axes.
struct ActedOnAt {
    double roomTime = neverTime;
    ItemRefSet by;
    bool actedInXY = false;
    bool actedInZ = false;
    friend bool operator==(const ActedOnAt&, const ActedOnAt&) = default;
};

/// The items collided with during the sub-step at `roomTime`.
struct CollidedWith {
    double roomTime = neverTime;
    ItemRefSet by;
    friend bool operator==(const CollidedWith&, const CollidedWith&) = default;
};

/// Movement inherited from a support that was moving.
struct LatentMovement {
    double startAtRoomTime = 0;
    double endAtRoomTime = 0;
    Xyz velocity;
    ItemRef fromStandingOn;
    friend bool operator==(const LatentMovement&, const LatentMovement&) = default;
};

/// The fields of the items that fall, are pushed and stand on things (isFreeItemType).
struct FreeItemState {
    std::vector<LatentMovement> latentMovement;
    CollidedWith collidedWith;
    double controlledWithJoystickAtRoomTime = neverTime;
    /// Saved as "standingOnItemId".
    ItemRef standingOn;
    double standingOnUntilRoomTime = neverTime;
    /// Saved as "previousStandingOnItemId".
    ItemRef previousStandingOn;
    /// Present (false) only for the portable types the bag-carrier could pick up; true marks its next pick.
    std::optional<bool> wouldPickUpNext;
};

// Characters.

enum class CharacterAction { idle, moving, jumping, falling, death };
enum class TeleportPhase { out, in };

template <> struct EnumNames<CharacterAction> {
    static constexpr std::array<std::string_view, 5> names{"idle", "moving", "jumping", "falling", "death"};
};
template <> struct EnumNames<TeleportPhase> { static constexpr std::array<std::string_view, 2> names{"out", "in"}; };

struct Teleporting {
    TeleportPhase phase = TeleportPhase::out;
    std::string otherRoom;
    double startRoomTime = 0;
    friend bool operator==(const Teleporting&, const Teleporting&) = default;
};

/// Lives and doughnuts may be "infinite": held as +infinity, so adding keeps it infinite and it compares
/// larger than any number. Saved as the text "infinite".
using Count = double;
inline constexpr double infiniteCount = std::numeric_limits<double>::infinity();

/// Owns a copy of the item wendle carries in the bag; copying the state copies the carried item too.
class CarriedItem {
public:
    CarriedItem() = default;
    explicit CarriedItem(ItemInPlay item);
    CarriedItem(const CarriedItem& other);
    CarriedItem& operator=(const CarriedItem& other);
    CarriedItem(CarriedItem&&) noexcept = default;
    CarriedItem& operator=(CarriedItem&&) noexcept = default;
    ~CarriedItem();

    explicit operator bool() const { return item != nullptr; }
    ItemInPlay& operator*() const { return *item; }
    ItemInPlay* operator->() const { return item.get(); }
    ItemInPlay* get() const { return item.get(); }
    /// Gives up the carried item, leaving the bag empty.
    ItemInPlay release();
    void reset() { item.reset(); }

private:
    std::unique_ptr<ItemInPlay> item;
};

/// What each of "tibbit" and "wendle" keeps of its own.
struct CharacterFields {
    Count lives = 8;
    double gameTime = 0;
    double lastDiedAt = neverTime;
    double switchedToAt = neverTime;
    double shieldCollectedAt = neverTime;
};

/// "tibbit"'s own fields, also the `tibbit` record of "tibbitWendle".
struct TibbitFields : CharacterFields {
    bool hasHooter = false;
    Count doughnuts = 0;
    double gameWalkDistance = 0;
    double fastStepsStartedAtDistance = neverTime;
};

/// "wendle"'s own fields, also the `wendle` record of "tibbitWendle".
struct WendleFields : CharacterFields {
    bool hasBag = false;
    CarriedItem carrying;
    Count bigJumps = 0;
};

/// Fields all three playable characters have.
struct PlayableFields {
    CharacterAction action = CharacterAction::idle;
    bool jumped = false;
    double jumpStartZ = 0;
    std::optional<Teleporting> teleporting;
    bool autoWalk = false;
    Xyz facing = directionVector(Direction::towards);
    Xyz visualFacingVector = directionVector(Direction::towards);
    Xyz walkStartFacing = directionVector(Direction::towards);
    double walkDistance = 0;
    std::optional<double> stoppedWalkingAtGameTime;
    std::optional<double> stoppedWalkingSpeed;
};

struct TibbitState {
    PlayableFields playable;
    TibbitFields tibbit;
};

struct WendleState {
    PlayableFields playable;
    WendleFields wendle;
    bool isBigJump = false;
};

struct TibbitWendleState {
    PlayableFields playable;
    TibbitFields tibbit;
    WendleFields wendle;
};

// Creatures and mechanisms.

struct MonsterState {
    bool activated = false;
    bool everActivated = false;
    /// A true minus infinity (not neverTime): no direction change has ever happened.
    double timeOfLastDirectionChange = -std::numeric_limits<double>::infinity();
    Xyz facing = directionVector(Direction::towards);
    std::optional<bool> busyLickingDoughnutsOffFace;
    std::optional<double> durationOfTouch;
};

struct MovingPlatformState {
    bool activated = false;
    bool everActivated = false;
    Xyz facing = directionVector(Direction::towards);
    /// Contact time gathered before the next turn; platforms turn on contact as monsters do.
    std::optional<double> durationOfTouch;
};

struct CharlesState {
    Xyz facing = directionVector(Direction::towards);
    bool activated = true;
};

struct SwitchState {
    Setting setting = Setting::left;
    double lastToggledAtRoomTime = neverTime;
};

struct ButtonState {
    bool pressed = false;
};

struct TimerState {
    double period = 0;
    double delay = 0;
    Setting initialSetting = Setting::left;
    double lastFiredAtRoomTime = 0;
    Setting setting = Setting::left;
    bool activated = true;
};

enum class LiftDirection { up, down };
template <> struct EnumNames<LiftDirection> { static constexpr std::array<std::string_view, 2> names{"up", "down"}; };

/// The lift's velocity is `vels` lift, in the common fields.
struct LiftState {
    double bottom = 0;
    double top = 0;
    LiftDirection direction = LiftDirection::up;
};

/// Both "teleporter" and "portableTeleporter" (the latter has no `activatedOnStoreValue` or `times`).
struct TeleporterState {
    std::string toRoom;
    std::optional<std::string> toItemId;
    std::optional<Xyz> toPosition;
    std::optional<std::string> activatedOnStoreValue;
    std::optional<Times> times;
};

struct JoystickState {
    std::optional<Xyz> lastPushDirection;
};

struct ConveyorState {
    Xyz direction = directionVector(Direction::away);
    double speed = 1;
    Times times;
    bool disabled = false;
};

struct EmitterState {
    EmittedDefinition emits;
    double period = 0;
    double delay = 0;
    std::optional<double> maximum;
    std::optional<double> maximumAtOnce;
    double lastEmittedAtRoomTime = 0;
    double quantityEmitted = 0;
    std::optional<double> playerInsideAtRoomTime;
};

struct LampState {
    bool activated = true;
    ItemRef firstBeam;
};

enum class BeamEnd { none, terminus, reflectLeft, reflectRight };
template <> struct EnumNames<BeamEnd> {
    static constexpr std::array<std::string_view, 4> names{"none", "terminus", "reflect-left", "reflect-right"};
};

struct LightBeamState {
    BeamEnd end = BeamEnd::none;
    ItemRef next;
};

enum class FlipDirection { clockwise, anticlockwise };
template <> struct EnumNames<FlipDirection> {
    static constexpr std::array<std::string_view, 2> names{"clockwise", "anticlockwise"};
};

struct MirrorState {
    /// awayLeft or awayRight.
    Direction orientation = Direction::awayLeft;
    double lastFlippedAtRoomTime = neverTime;
    std::optional<FlipDirection> flipDirection;
    std::optional<double> flippedAtRoomTime;
};

struct DeadlyBlockState {
    bool disabled = false;
};

struct SoundEffectState {
    bool played = false;
};

/// The type-specific part; monostate for types with none (walls, floors, blocks, door parts, ...).
using TypeState = std::variant<std::monostate, TibbitState, WendleState, TibbitWendleState, MonsterState,
                               MovingPlatformState, CharlesState, SwitchState, ButtonState, TimerState, LiftState,
                               TeleporterState, JoystickState, ConveyorState, EmitterState, LampState, LightBeamState,
                               MirrorState, DeadlyBlockState, SoundEffectState>;

struct ItemState {
    Box box;
    /// The room's `progression` at the item's last move, resize or addition.
    std::int64_t movedOrResizedOnProgression = 0;
    /// Room time after which the item is removed; none for items that stay.
    std::optional<double> expires;
    ItemRefSet stoodOnBy;
    /// Set for items nothing may stand on (walls, door frames, door portals, the blocker above a door, stop
    /// markers): adding a stander fails.
    bool stoodOnByReadOnly = false;
    std::optional<Disappearing> disappearing;
    double switchedAtRoomTime = neverTime;
    std::optional<Setting> switchedSetting;
    double stoodOnUntilRoomTime = neverTime;
    ActedOnAt actedOnAt;
    Vels vels;
    /// The emitter that made this item, for emitters that limit how many exist at once.
    ItemRef createdByEmitter;
    std::optional<FreeItemState> free;
    TypeState typeState;
};

} // namespace tw
