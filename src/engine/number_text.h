// Numbers written into generated ids the way the original scripts printed them.
#pragma once

#include <string>

namespace tw {

/// Whole numbers without a fraction ("1234"), others in their shortest round-trip form ("1234.5").
std::string numberText(double value);

} // namespace tw
