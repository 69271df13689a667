// Shorthands for the item definitions the engine benchmarks build their rooms from.
#pragma once

#include "support/json_text.h"

namespace tw::bench {

inline Json at(double x, double y, double z = 0) {
    return {{"x", x}, {"y", y}, {"z", z}};
}

inline Json itemOf(const char* type, Json position, Json config) {
    return {{"type", type}, {"position", std::move(position)}, {"config", std::move(config)}};
}

} // namespace tw::bench
