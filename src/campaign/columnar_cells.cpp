// Cell reading shared by the columnar campaign decoders.
#include "campaign/columnar_cells.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tw {

std::optional<double> numberFromCellText(std::string_view text) {
    const std::string copy(text);
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(copy, &used);
    } catch (const std::exception&) {
        // Text with no leading number, the empty string included, or one out of double's range
        // ("1e999") makes stod throw.
        return std::nullopt;
    }
    // stod stops at the first unusable character, so "2.5x" uses 3 of 4; it also accepts "inf" and
    // "nan".
    if (used == copy.size() && used > 0 && std::isfinite(value)) {
        return value;
    }
    return std::nullopt;
}

Json numberJson(double value) {
    constexpr double largestExactInteger = 9007199254740992.0;
    // The bound keeps infinity, which equals its own floor, from the integer cast; -0.0 becomes 0.
    if (std::floor(value) == value && std::abs(value) < largestExactInteger) {
        return static_cast<int64_t>(value);
    }
    return value;
}

} // namespace tw
