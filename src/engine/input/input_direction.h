// The movement direction vector and the look vector, computed from the snapshot history once per frame.
#pragma once

#include "campaign/geometry.h"
#include "engine/input/action_press.h"
#include "engine/input/input_settings.h"
#include "engine/input/input_snapshot.h"

#include <array>
#include <span>

namespace tw {

/// A stick whose deflection is no longer than this contributes nothing to a vector.
inline constexpr double stickDeadZone = 0.2;

/// The presses of `left`, `right`, `away` and `towards`, in that order.
using FourWayPresses = std::array<ActionPress, 4>;

/// A newly tapped direction wins; with several held the previous direction stays, so the direction pressed last
/// stays in force. `history` is newest first.
Xyz fourWayDigitalDirection(std::span<const InputSnapshot> history, const InputAssignment& assignment,
                            const FourWayPresses& presses, const Xyz& previous);

/// Digital directions with diagonal grace (a lone direction counts only once it has been alone for the whole
/// history, so a diagonal pressed or released a few milliseconds apart never becomes a straight move) plus the
/// analogue sticks, each rotated into screen terms as `relativeTo` says.
Xyz eightWayDirection(std::span<const InputSnapshot> history, const InputAssignment& assignment,
                      DirectionsRelativeTo relativeTo);

/// The mode's final shaping: the nearest of four or eight unit directions, or for analogue input a snap onto an
/// axis within 13 degrees of it, keeping the length.
Xyz applyDirectionMode(InputDirectionMode mode, const Xyz& v);

/// Look actions and the look sticks, and while `lookShift` is held the movement inputs too; at most length 1.
Xyz lookVectorOf(std::span<const InputSnapshot> history, const InputAssignment& assignment);

/// `v` scaled down to length 1 when longer.
Xyz clampToUnitLength(const Xyz& v);

} // namespace tw
