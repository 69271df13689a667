// What a behaviour returns for one item in one sub-step: a movement change and state fields to overwrite.
#pragma once

#include "world_state/item_state.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <new>
#include <optional>

namespace tw {

enum class MovementType { steady, vel, position };

/// The state fields a behaviour may overwrite, each applied only when set. Applied after all of the item's
/// behaviours have run, in the order they were returned, so every behaviour of a sub-step reads the state as
/// the sub-step found it.
struct StateDelta {
    std::optional<CharacterAction> action;
    std::optional<Xyz> facing;
    std::optional<Xyz> visualFacingVector;
    std::optional<Xyz> walkStartFacing;
    std::optional<double> walkDistance;
    std::optional<double> stoppedWalkingAtGameTime;
    std::optional<double> stoppedWalkingSpeed;
    std::optional<bool> jumped;
    std::optional<double> jumpStartZ;
    /// wendle's only.
    std::optional<bool> isBigJump;
    std::optional<Count> bigJumps;
    /// The tibbit record's.
    std::optional<double> gameWalkDistance;
    /// Monsters' and moving platforms'.
    std::optional<bool> activated;
    std::optional<bool> everActivated;
    /// Monsters' only.
    std::optional<double> timeOfLastDirectionChange;
};

struct MechanicResult {
    MovementType movementType = MovementType::steady;
    /// With "vel": the components to replace.
    std::array<std::optional<Xyz>, velocityKindCount> vels{};
    /// With "position": a displacement added this sub-step.
    Xyz posDelta;
    StateDelta stateDelta;

    static MechanicResult velocity(VelocityKind kind, const Xyz& value) {
        MechanicResult result;
        result.movementType = MovementType::vel;
        result.vels[static_cast<std::size_t>(kind)] = value;
        return result;
    }
    static MechanicResult position(const Xyz& delta) {
        MechanicResult result;
        result.movementType = MovementType::position;
        result.posDelta = delta;
        return result;
    }
};

/// The results of one item's behaviours in one sub-step, without heap allocation. The storage is left
/// uninitialised until a result is added: most items return none, and zeroing a dozen results for every
/// item of every sub-step would cost more than the behaviours themselves.
class MechanicResults {
public:
    static constexpr std::size_t capacity = 12;

    MechanicResults() = default;
    MechanicResults(const MechanicResults&) = delete;
    MechanicResults& operator=(const MechanicResults&) = delete;
    ~MechanicResults() {
        for (std::size_t i = 0; i < count_; ++i) {
            data()[i].~MechanicResult();
        }
    }

    void add(const MechanicResult& result) {
        assert(count_ < capacity && "an item returned more mechanic results than any behaviour list has");
        new (&storage_[count_ * sizeof(MechanicResult)]) MechanicResult(result);
        ++count_;
    }
    void add(const std::optional<MechanicResult>& result) {
        if (result) {
            add(*result);
        }
    }
    const MechanicResult* begin() const { return data(); }
    const MechanicResult* end() const { return data() + count_; }
    std::size_t size() const { return count_; }

private:
    MechanicResult* data() { return std::launder(reinterpret_cast<MechanicResult*>(storage_)); }
    const MechanicResult* data() const { return std::launder(reinterpret_cast<const MechanicResult*>(storage_)); }

    alignas(MechanicResult) std::byte storage_[capacity * sizeof(MechanicResult)];
    std::size_t count_ = 0;
};

} // namespace tw
