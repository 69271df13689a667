// Names of the direction settings as the settings store them.
#include "engine/input/input_settings.h"

#include <array>
#include <utility>

namespace tw {

namespace {

// One table serves both naming and parsing, so the two cannot drift apart. A new mode needs a row
// here and a larger array size. Changing a text makes values stored under the old one fail to
// parse.
constexpr std::array<std::pair<InputDirectionMode, std::string_view>, 3> modeNames{{
    {InputDirectionMode::fourWay, "4-way"},
    {InputDirectionMode::eightWay, "8-way"},
    {InputDirectionMode::analogue, "analogue"},
}};

constexpr std::array<std::pair<DirectionsRelativeTo, std::string_view>, 3> relativeToNames{{
    {DirectionsRelativeTo::world, "world"},
    {DirectionsRelativeTo::screen, "screen"},
    {DirectionsRelativeTo::mixed, "mixed"},
}};

// A value without a row gives an empty view instead of failing.
template <typename E, std::size_t N>
std::string_view nameIn(const std::array<std::pair<E, std::string_view>, N>& names, E value) {
    for (const auto& [entry, name] : names) {
        if (entry == value) {
            return name;
        }
    }
    return {};
}

// The comparison is exact, so "4-Way" or an empty text gives nullopt, and the caller decides what
// to fall back on.
template <typename E, std::size_t N>
std::optional<E> parseIn(const std::array<std::pair<E, std::string_view>, N>& names, std::string_view name) {
    for (const auto& [entry, entryName] : names) {
        if (entryName == name) {
            return entry;
        }
    }
    return std::nullopt;
}

} // namespace

std::string_view inputDirectionModeName(InputDirectionMode mode) {
    return nameIn(modeNames, mode);
}

std::optional<InputDirectionMode> parseInputDirectionMode(std::string_view name) {
    return parseIn(modeNames, name);
}

std::string_view directionsRelativeToName(DirectionsRelativeTo relativeTo) {
    return nameIn(relativeToNames, relativeTo);
}

// Accepts exactly the texts that directionsRelativeToName() returns for the three enumerators.
std::optional<DirectionsRelativeTo> parseDirectionsRelativeTo(std::string_view name) {
    return parseIn(relativeToNames, name);
}

} // namespace tw
