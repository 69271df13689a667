// Fuzzes sprite sheets from outside: image bytes (WebP or PNG) and the sheet's frame table. The first byte picks
// which one the rest is; either must decode or fail with an exception, and a decoded image is prepared with an
// empty frame table and a decoded table is assembled.
#include "render/sprites/frame_table.h"
#include "render/sprites/sheet_image.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        if (data[0] % 2 == 0) {
            const tw::sprites::RgbaImage image = tw::sprites::decodeImage(rest);
            tw::sprites::preparedSheet(image, tw::sprites::FrameTable{});
        } else {
            tw::sprites::assembleFrameTable(tw::sprites::parseFrameTable(rest));
        }
    } catch (const std::exception&) {
        // Rejected input is the expected outcome for most mutations.
    }
    return 0;
}
