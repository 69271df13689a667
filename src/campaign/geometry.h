// The shared geometry vocabulary: vectors, boxes, named directions and the tolerances used everywhere.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

struct Xy {
    double x = 0;
    double y = 0;
    friend bool operator==(const Xy&, const Xy&) = default;
};

struct Xyz {
    double x = 0;
    double y = 0;
    double z = 0;
    friend bool operator==(const Xyz&, const Xyz&) = default;
    Xyz operator+(const Xyz& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Xyz operator-(const Xyz& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Xyz operator*(double k) const { return {x * k, y * k, z * k}; }
};

enum class Axis { x, y, z };

double component(const Xyz& v, Axis axis);
void setComponent(Xyz& v, Axis axis, double value);

/// Minimum corner plus extents, in game units. Touching faces do not overlap.
struct Box {
    double x = 0;
    double y = 0;
    double z = 0;
    double xd = 0;
    double yd = 0;
    double zd = 0;
    friend bool operator==(const Box&, const Box&) = default;

    Xyz position() const { return {x, y, z}; }
    Xyz size() const { return {xd, yd, zd}; }
};

/// A block measures 16 x 16 x 12 game units.
inline constexpr Xyz blockSize{16, 16, 12};

/// A position or size in blocks, in game units.
inline constexpr Xyz inGameUnits(const Xyz& blocks) {
    return {blocks.x * blockSize.x, blocks.y * blockSize.y, blocks.z * blockSize.z};
}

/// The most negative safe integer of a double, used as "never" for room and game times.
inline constexpr double neverTime = -9007199254740991.0;

inline constexpr double tolerance = 1e-4;

Box boxAt(const Xyz& position, const Xyz& size);
double farEnd(const Box& box, Axis axis);
double start(const Box& box, Axis axis);
double extent(const Box& box, Axis axis);
bool boxesOverlap(const Box& a, const Box& b);
bool approxEqual(double a, double b);
/// Replaces each coordinate within the tolerance of an integer by that integer; true when anything changed.
bool snapBox(Box& box);

/// Horizontal and vertical direction names with their unit vectors, diagonals normalised.
enum class Direction { left, awayLeft, away, awayRight, right, towardsRight, towards, towardsLeft, up, down };

/// The eight horizontal directions in facing-index order d0..d7.
inline constexpr std::array<Direction, 8> eightDirections{
    Direction::left,  Direction::awayLeft,     Direction::away,    Direction::awayRight,
    Direction::right, Direction::towardsRight, Direction::towards, Direction::towardsLeft};

std::string_view directionName(Direction direction);
std::optional<Direction> parseDirection(std::string_view name);
Xyz directionVector(Direction direction);

/// "left", "right", "away" or "towards"; none when both |x| and |y| are below the tolerance.
std::optional<Direction> vectorToCardinal(const Xyz& v);
/// One of the eight horizontal names by angle.
Direction vectorToEightDirection(const Xyz& v);
/// (+-1, 0) or (0, +-1); zero counts as negative.
Xy nearestCardinal(const Xy& v);
/// x for "left"/"right", y for "away"/"towards".
Axis directionAxis(Direction direction);
Axis perpendicularAxis(Axis axis);
bool sameQuarterPlane(const Xy& a, const Xy& b);

} // namespace tw
