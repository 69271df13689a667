// Direction and look vectors: digital directions, diagonal grace, sticks, rotation and the mode functions.
#include "engine/input/input_direction.h"

#include "engine/input/input_pressed.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace tw {

namespace {

// Turns input snapshots, newest first, into movement and look vectors in world axes, where left is
// +x and away is +y. Eight-way movement adds pressed directions to stick deflection, using older
// snapshots only to steady key diagonals; four-way movement works from tap and hold states.
// Holding lookShift silences both and feeds the movement inputs to the look vector instead.
// applyDirectionMode reduces a vector to what a mode allows.
constexpr double zeroTolerance = 0.0001;

// Only directions within 13 degrees of an axis snap to it in analogue mode.
const double analogueSnapCosine = std::cos(13 * std::numbers::pi / 180);

// Only for direction actions: the lookup gives null for others, and the result is dereferenced
// unchecked.
Xyz unitOf(InputAction action) {
    return directionVector(findDirectionAction(action)->direction);
}

double lengthOf(const Xyz& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

bool nearZero(const Xyz& v) {
    return std::abs(v.x) <= zeroTolerance && std::abs(v.y) <= zeroTolerance;
}

/// Screen terms: a turn by -45 degrees about the vertical axis.
Xyz rotatedToScreen(const Xyz& v) {
    // Away, (0, 1), becomes about (0.71, 0.71), halfway between left and away.
    const double c = std::cos(-std::numbers::pi / 4);
    const double s = std::sin(-std::numbers::pi / 4);
    return {v.x * c - v.y * s, v.x * s + v.y * c, 0};
}

std::vector<InputAction> pressedMovement(const InputSnapshot& snapshot, const InputAssignment& assignment) {
    std::vector<InputAction> pressed;
    for (InputAction action : movementActions) {
        if (isPressed(snapshot, action, false, assignment)) {
            pressed.push_back(action);
        }
    }
    return pressed;
}

double axisSum(const GamepadState& pad, const std::vector<int>& axes) {
    double sum = 0;
    for (int axis : axes) {
        // An assigned axis that this controller lacks adds nothing.
        if (axis >= 0 && static_cast<std::size_t>(axis) < pad.axes.size()) {
            sum += pad.axes[axis];
        }
    }
    return sum;
}

/// Stick axes give +1 for right and down; world left is +x and away is +y, hence the negation.
Xyz stickVectors(const InputSnapshot& snapshot, const std::vector<int>& xAxes, const std::vector<int>& yAxes) {
    Xyz sum;
    for (const auto& slot : snapshot.gamepads) {
        if (!slot) {
            continue;
        }
        const Xyz stick{-axisSum(*slot, xAxes), -axisSum(*slot, yAxes), 0};
        // The dead zone applies to the length of each controller's whole stick, not to each axis,
        // so a slight sideways lean survives once the stick is well deflected.
        if (lengthOf(stick) > stickDeadZone) {
            sum = sum + stick;
        }
    }
    return sum;
}

/// With exactly one direction pressed now: the other half of a diagonal still (or already) held in an older
/// snapshot, or an empty press list when the lone direction has not been alone for the whole history.
std::vector<InputAction> withDiagonalGrace(std::span<const InputSnapshot> history, const InputAssignment& assignment,
                                           std::vector<InputAction> pressed) {
    // Keys of a diagonal rarely change in the same frame. On release, away after away+left still
    // yields both while the pair remains in the history. On press, left after an empty snapshot
    // yields nothing until the empty one has left the history or a second key joins. Callers must
    // pass a non-empty history, as subspan(1) requires.
    if (pressed.size() != 1) {
        return pressed;
    }
    const InputAction lone = pressed.front();
    bool anyOlderEmpty = false;
    for (const InputSnapshot& older : history.subspan(1)) {
        const auto olderPressed = pressedMovement(older, assignment);
        if (olderPressed.size() > 2) {
            break;
        }
        if (olderPressed.size() == 2 && (olderPressed[0] == lone || olderPressed[1] == lone)) {
            pressed.push_back(olderPressed[0] == lone ? olderPressed[1] : olderPressed[0]);
            return pressed;
        }
        anyOlderEmpty = anyOlderEmpty || olderPressed.empty();
    }
    if (anyOlderEmpty) {
        pressed.clear();
    }
    return pressed;
}

Xyz analogueSnap(const Xyz& v) {
    const double length = lengthOf(v);
    if (length == 0) {
        return {};
    }
    const double ax = std::abs(v.x) / length;
    const double ay = std::abs(v.y) / length;
    // Snapping keeps the length, so speed is unchanged: (0.98, 0.1) lies about 6 degrees off the
    // axis and becomes (0.985, 0), while (0.9, 0.3), at about 18 degrees, is returned as it is.
    if (ax > ay && ax >= analogueSnapCosine) {
        return {std::copysign(length, v.x), 0, 0};
    }
    if (ay >= ax && ay >= analogueSnapCosine) {
        return {0, std::copysign(length, v.y), 0};
    }
    return v;
}

} // namespace

Xyz fourWayDigitalDirection(std::span<const InputSnapshot> history, const InputAssignment& assignment,
                            const FourWayPresses& presses, const Xyz& previous) {
    if (history.empty() || isPressed(history.front(), InputAction::lookShift, false, assignment)) {
        return {};
    }
    constexpr std::array<InputAction, 4> order{InputAction::left, InputAction::right, InputAction::away,
                                               InputAction::towards};
    // `presses` must follow the order left, right, away, towards. A new tap beats directions
    // already held, and of two taps the earlier in this order wins.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (presses[i] == ActionPress::tap) {
            return unitOf(order[i]);
        }
    }
    std::optional<InputAction> only;
    int held = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (presses[i] != ActionPress::released) {
            only = order[i];
            ++held;
        }
    }
    // With several directions down and no tap, the previous result stands: tapping away while
    // holding left gives away, and it stays away once both read as held.
    if (held > 1) {
        return previous;
    }
    return held == 1 ? unitOf(*only) : Xyz{};
}

Xyz eightWayDirection(std::span<const InputSnapshot> history, const InputAssignment& assignment,
                      DirectionsRelativeTo relativeTo) {
    if (history.empty()) {
        return {};
    }
    const InputSnapshot& newest = history.front();
    if (isPressed(newest, InputAction::lookShift, false, assignment)) {
        return {};
    }
    Xyz digital;
    for (InputAction action : withDiagonalGrace(history, assignment, pressedMovement(newest, assignment))) {
        digital = digital + unitOf(action);
    }
    if (relativeTo == DirectionsRelativeTo::screen) {
        digital = rotatedToScreen(digital);
    }
    Xyz analogue = stickVectors(newest, assignment.axes.x, assignment.axes.y);
    // The stick is turned for every setting except world, pressed directions for screen alone.
    if (relativeTo != DirectionsRelativeTo::world) {
        analogue = rotatedToScreen(analogue);
    }
    return digital + analogue;
}

Xyz applyDirectionMode(InputDirectionMode mode, const Xyz& v) {
    switch (mode) {
    case InputDirectionMode::fourWay:
        if (nearZero(v)) {
            return {};
        }
        // The lines y = x and y = -x divide the plane into quarters. Exact diagonals go to one
        // side: (1, 1) gives left, (-1, 1) right, and both (1, -1) and (-1, -1) towards.
        if (v.y > v.x) {
            return unitOf(v.y > -v.x ? InputAction::away : InputAction::right);
        }
        return unitOf(v.y > -v.x ? InputAction::left : InputAction::towards);
    case InputDirectionMode::eightWay:
        return nearZero(v) ? Xyz{} : directionVector(vectorToEightDirection(v));
    case InputDirectionMode::analogue:
        return analogueSnap(v);
    }
    return v;
}

Xyz lookVectorOf(std::span<const InputSnapshot> history, const InputAssignment& assignment) {
    if (history.empty()) {
        return {};
    }
    const InputSnapshot& newest = history.front();
    Xyz sum;
    for (InputAction action : lookActions) {
        if (isPressed(newest, action, false, assignment)) {
            sum = sum + unitOf(action);
        }
    }
    sum = sum + stickVectors(newest, assignment.axes.xLook, assignment.axes.yLook);
    if (isPressed(newest, InputAction::lookShift, false, assignment)) {
        // Reads the newest snapshot directly, without diagonal grace.
        for (InputAction action : pressedMovement(newest, assignment)) {
            sum = sum + unitOf(action);
        }
        sum = sum + stickVectors(newest, assignment.axes.x, assignment.axes.y);
    }
    return clampToUnitLength(sum);
}

// Shorter vectors keep their length, so a gentle deflection stays gentle; (3, 4) becomes (0.6,
// 0.8).
Xyz clampToUnitLength(const Xyz& v) {
    const double length = lengthOf(v);
    return length > 1 ? Xyz{v.x / length, v.y / length, 0} : Xyz{v.x, v.y, 0};
}

} // namespace tw
