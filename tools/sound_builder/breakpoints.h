// Values that change over time as straight or exponential glides between timed points.
#pragma once

#include <utility>
#include <vector>

namespace tw::sound {

/// Timed points [(seconds, value)], times rising. Before the first point its value holds, after the last the last.
struct Breakpoints {
    std::vector<std::pair<double, double>> points;

    static Breakpoints constant(double value) { return Breakpoints{{{0.0, value}}}; }

    /// The value at `seconds`, gliding linearly, or exponentially (for frequencies) when `exponential`.
    double at(double seconds, bool exponential) const;

    double endTime() const { return points.empty() ? 0.0 : points.back().first; }
    bool isConstant() const;
    double firstValue() const { return points.front().second; }
    void scale(double factor);
};

} // namespace tw::sound
