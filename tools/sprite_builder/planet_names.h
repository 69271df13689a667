// The planets whose names appear in texture ids (crowns, planet icons, towers, walls and floors).
#pragma once

#include <array>
#include <string_view>

namespace tw::art {

inline constexpr std::array<std::string_view, 8> planetNames = {"grimhold",     "jail",   "sandmere", "inkdeep",
                                                                "penitentiary", "safari", "moonbase", "market"};

inline bool isPlanetName(std::string_view word) {
    for (std::string_view planet : planetNames) {
        if (planet == word) {
            return true;
        }
    }
    return false;
}

} // namespace tw::art
