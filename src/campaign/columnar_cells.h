// Reading the cells of a columnar campaign the same way in both of its decoders.
#pragma once

#include "support/json_text.h"

#include <optional>
#include <string_view>

namespace tw {

/// The number a position cell written as text holds ("2.5"), or none when the text is not wholly a finite
/// number.
std::optional<double> numberFromCellText(std::string_view text);

/// Whole numbers as integers (2, not 2.0), as they were written and as messages print them.
Json numberJson(double value);

} // namespace tw
