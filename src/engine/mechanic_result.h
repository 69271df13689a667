// What an item's behaviours decide in one sub-step: velocity changes, displacements and state fields to overwrite.
#pragma once

#include "world_state/item_state.h"

#include <array>
#include <cstddef>
#include <type_traits>

namespace tw {

/// A field a behaviour may set: its value, and whether it was set. Like std::optional, but made to leave the
/// value alone until it is set: the tick makes a fresh set of results for every item of every sub-step, and
/// with std::optional fields the compiler cleared all of it (some 460 bytes) each time.
template <class T> class FieldChange {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    FieldChange() {}
    FieldChange(const FieldChange&) = delete;
    FieldChange& operator=(const FieldChange&) = delete;
    FieldChange& operator=(const T& value) {
        value_ = value;
        set_ = true;
        return *this;
    }
    explicit operator bool() const { return set_; }
    const T& operator*() const { return value_; }

private:
    union {
        T value_;
    };
    bool set_ = false;
};

/// The state fields a behaviour may overwrite, each applied only when set. Applied after all of the item's
/// behaviours have run, so every behaviour of a sub-step reads the state as the sub-step found it.
struct StateDelta {
    FieldChange<CharacterAction> action;
    FieldChange<Xyz> facing;
    FieldChange<Xyz> visualFacingVector;
    FieldChange<Xyz> walkStartFacing;
    FieldChange<double> walkDistance;
    FieldChange<double> stoppedWalkingAtGameTime;
    FieldChange<double> stoppedWalkingSpeed;
    FieldChange<bool> jumped;
    FieldChange<double> jumpStartZ;
    /// wendle's only.
    FieldChange<bool> isBigJump;
    FieldChange<Count> bigJumps;
    /// The tibbit record's.
    FieldChange<double> gameWalkDistance;
    /// Monsters' and moving platforms'.
    FieldChange<bool> activated;
    FieldChange<bool> everActivated;
    /// Monsters' only.
    FieldChange<double> timeOfLastDirectionChange;
};

/// What one item's behaviours decide in one sub-step, gathered as they run: velocity components to replace,
/// displacements to add and state fields to overwrite. The tick hands the same record to every behaviour of the
/// item in turn and applies it after the last, so a later behaviour's value for a field wins and the
/// displacements add up in the order the behaviours ran. Nothing is copied per behaviour: the record lives on
/// the tick's stack and its fields start unset.
class MechanicResults {
public:
    /// "vel": the component takes this value (on the items that move by velocity).
    void setVelocity(VelocityKind kind, const Xyz& value) { velocities_[static_cast<std::size_t>(kind)] = value; }
    /// "position": a displacement added this sub-step; any at all turns off the speed cap.
    void displace(const Xyz& delta) {
        displacement_ = displacement_ + delta;
        displaced_ = true;
    }

    const FieldChange<Xyz>& velocity(VelocityKind kind) const { return velocities_[static_cast<std::size_t>(kind)]; }
    bool displaced() const { return displaced_; }
    const Xyz& displacement() const { return displacement_; }

    StateDelta stateDelta;

private:
    std::array<FieldChange<Xyz>, velocityKindCount> velocities_;
    Xyz displacement_;
    bool displaced_ = false;
};

} // namespace tw
