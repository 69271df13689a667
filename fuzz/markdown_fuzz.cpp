// Fuzzes the markdown dialect of manual pages, scroll texts and dialog texts: parsing never fails, so any text
// must give an element tree without crashing, recursing without bound or hanging.
#include "app/manual/markdown.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tw::parseMarkdown(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
