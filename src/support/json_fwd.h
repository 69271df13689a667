// The JSON type's name alone, for headers that only hold or pass it by pointer or reference.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace tw {

using Json = nlohmann::ordered_json;

} // namespace tw
