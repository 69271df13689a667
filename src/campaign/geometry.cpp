// Vector, box and direction helpers.
#include "campaign/geometry.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace tw {

// Small helpers for vectors, boxes and directions. Code that works on any axis goes through
// component and setComponent, and the box functions build on them. Directions rest on one table
// that links the enumerator, its name and its vector, and other functions go the opposite way,
// from a vector to the nearest direction. Comparisons that must put up with rounding noise share
// one `tolerance`.
double component(const Xyz& v, Axis axis) {
    switch (axis) {
    case Axis::x:
        return v.x;
    case Axis::y:
        return v.y;
    case Axis::z:
        return v.z;
    }
    return 0;
}

void setComponent(Xyz& v, Axis axis, double value) {
    switch (axis) {
    case Axis::x:
        v.x = value;
        break;
    case Axis::y:
        v.y = value;
        break;
    case Axis::z:
        v.z = value;
        break;
    }
}

Box boxAt(const Xyz& position, const Xyz& size) {
    return {position.x, position.y, position.z, size.x, size.y, size.z};
}

double start(const Box& box, Axis axis) {
    return component(box.position(), axis);
}
double extent(const Box& box, Axis axis) {
    return component(box.size(), axis);
}
double farEnd(const Box& box, Axis axis) {
    return start(box, axis) + extent(box, axis);
}

// The comparison is strict: values exactly `tolerance` apart do not count as equal.
bool approxEqual(double a, double b) {
    return std::abs(a - b) < tolerance;
}

namespace {
bool snapValue(double& v) {
    const double rounded = std::round(v);
    // An exactly whole value is left out so that the result means "something changed": 3 reports
    // false, while a value a hair off 3 becomes 3 and reports true.
    if (rounded != v && std::abs(rounded - v) < tolerance) {
        v = rounded;
        return true;
    }
    return false;
}
} // namespace

bool snapBox(Box& box) {
    bool changed = false;
    for (double* v : {&box.x, &box.y, &box.z, &box.xd, &box.yd, &box.zd}) {
        // snapValue stands on the left so that it runs for all six values; with `changed` first,
        // the || would skip the rest after the first change.
        changed = snapValue(*v) || changed;
    }
    return changed;
}

namespace {
// One over the square root of two, so that the diagonal vectors have length 1 like the straight
// ones.
constexpr double diagonal = 0.70710678118654752;
struct DirectionEntry {
    Direction direction;
    std::string_view name;
    Xyz vector;
};
// directionName and directionVector index this table by the enumerator's value, so the rows must
// stay in the order of the Direction enum. The first eight go round in steps of 45 degrees,
// starting at positive x.
constexpr std::array<DirectionEntry, 10> directionTable{{
    {Direction::left, "left", {1, 0, 0}},
    {Direction::awayLeft, "awayLeft", {diagonal, diagonal, 0}},
    {Direction::away, "away", {0, 1, 0}},
    {Direction::awayRight, "awayRight", {-diagonal, diagonal, 0}},
    {Direction::right, "right", {-1, 0, 0}},
    {Direction::towardsRight, "towardsRight", {-diagonal, -diagonal, 0}},
    {Direction::towards, "towards", {0, -1, 0}},
    {Direction::towardsLeft, "towardsLeft", {diagonal, -diagonal, 0}},
    {Direction::up, "up", {0, 0, 1}},
    {Direction::down, "down", {0, 0, -1}},
}};
} // namespace

std::string_view directionName(Direction direction) {
    return directionTable[static_cast<size_t>(direction)].name;
}

std::optional<Direction> parseDirection(std::string_view name) {
    for (const auto& entry : directionTable) {
        if (entry.name == name) {
            return entry.direction;
        }
    }
    return std::nullopt;
}

Xyz directionVector(Direction direction) {
    return directionTable[static_cast<size_t>(direction)].vector;
}

std::optional<Direction> vectorToCardinal(const Xyz& v) {
    // Only x and y count: a vector that points straight up, such as (0, 0, 5), has no cardinal
    // direction.
    if (std::abs(v.x) < tolerance && std::abs(v.y) < tolerance) {
        return std::nullopt;
    }
    // The two diagonals cut the plane into four quarters, and two comparisons tell which one holds
    // the vector. For (1, 3) both are true, giving away; for (3, 1) only the second is, giving
    // left. As both are strict, a vector on a diagonal falls to a fixed side: (1, 1) is left and
    // (-1, 1) is right.
    const bool aboveDiagonal = v.y > v.x;
    const bool aboveAntiDiagonal = v.y > -v.x;
    if (aboveDiagonal && aboveAntiDiagonal) {
        return Direction::away;
    }
    if (aboveDiagonal) {
        return Direction::right;
    }
    if (aboveAntiDiagonal) {
        return Direction::left;
    }
    return Direction::towards;
}

Direction vectorToEightDirection(const Xyz& v) {
    // The angle measured in eighths of a full turn: (0, 1) gives 2 and (0, -1) gives -2.
    const double turns = 8 * std::atan2(v.y, v.x) / (2 * std::numbers::pi);
    // Adding a half and taking the floor rounds to the nearest eighth, and the mask wraps negative
    // results into 0 to 7, so -2 becomes 6.
    const auto index = static_cast<long long>(std::floor(turns + 0.5)) & 7;
    return eightDirections[static_cast<size_t>(index)];
}

Xy nearestCardinal(const Xy& v) {
    // With equal sizes the y axis wins: (2, 2) gives (0, 1). A zero vector gives (0, -1), so a
    // caller that needs "no direction" must test for it first.
    if (std::abs(v.x) > std::abs(v.y)) {
        return {v.x > 0 ? 1.0 : -1.0, 0};
    }
    return {0, v.y > 0 ? 1.0 : -1.0};
}

Axis directionAxis(Direction direction) {
    switch (direction) {
    case Direction::away:
    case Direction::towards:
        return Axis::y;
    case Direction::left:
    case Direction::right:
        return Axis::x;
    default:
        // Diagonals, up and down break the precondition. Where asserts are disabled, the x axis is
        // returned for them.
        assert(false && "directionAxis needs a cardinal direction");
        return Axis::x;
    }
}

Axis perpendicularAxis(Axis axis) {
    // Stays within the floor plane: x and y swap, and z gives x.
    return axis == Axis::x ? Axis::y : Axis::x;
}

bool sameQuarterPlane(const Xy& a, const Xy& b) {
    // Makes the same two diagonal tests as vectorToCardinal and compares the outcomes: (2, 1) and
    // (1, 0) share a quarter, (2, 1) and (1, 2) do not.
    return (a.y > a.x) == (b.y > b.x) && (a.y > -a.x) == (b.y > -b.x);
}

} // namespace tw
