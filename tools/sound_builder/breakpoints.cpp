// Evaluating breakpoint curves.
#include "breakpoints.h"

#include <algorithm>
#include <cmath>

namespace tw::sound {

// Finds a curve's value by holding the end values outside the points and blending between the two
// neighbours inside. It needs at least one point, and rising times for the binary search.
double Breakpoints::at(double seconds, bool exponential) const {
    if (seconds <= points.front().first) {
        return points.front().second;
    }
    if (seconds >= points.back().first) {
        return points.back().second;
    }
    // This is the first point later than the given time. The two checks above guarantee that it
    // exists and has a predecessor.
    auto after = std::upper_bound(points.begin(), points.end(), seconds,
                                  [](double t, const std::pair<double, double>& point) { return t < point.first; });
    auto before = after - 1;
    double span = after->first - before->first;
    double fraction = span > 0.0 ? (seconds - before->first) / span : 1.0;
    // Ratios need positive values, so other pairs glide linearly. Halfway from 100 to 400 is 200
    // here, against 250 linearly.
    if (exponential && before->second > 0.0 && after->second > 0.0) {
        return before->second * std::pow(after->second / before->second, fraction);
    }
    return before->second + (after->second - before->second) * fraction;
}

bool Breakpoints::isConstant() const {
    return std::all_of(points.begin(), points.end(), [&](const auto& point) { return point.second == firstValue(); });
}

void Breakpoints::scale(double factor) {
    for (auto& point : points) {
        point.second *= factor;
    }
}

} // namespace tw::sound
