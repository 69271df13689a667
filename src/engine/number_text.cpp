// Shortest round-trip number text for generated ids.
#include "engine/number_text.h"

#include "support/json_text.h"

#include <cmath>
#include <cstdint>

namespace tw {

std::string numberText(double value) {
    if (std::isfinite(value) && std::trunc(value) == value && std::abs(value) < 9007199254740992.0) {
        return std::to_string(static_cast<std::int64_t>(value));
    }
    return Json(value).dump();
}

} // namespace tw
