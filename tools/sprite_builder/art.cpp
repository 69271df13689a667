// Dispatch from a texture id to the family of drawing code that makes it.
#include "art.h"

#include "model_library.h"

#include <cstdint>

namespace tw::art {

// Finds the picture for a texture id by asking one family of drawing code after another until one
// answers. The order in drawArt matters, since an earlier family wins an id that two of them know.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.starts_with(prefix);
}
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.ends_with(suffix);
}

double patternNoise(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow, so negative coordinates hash predictably too.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Dividing 24 bits by 2^24 keeps the result below 1, so scaling by 4 and truncating gives 0 to
    // 3.
    return double(h & 0xFFFFFF) / double(0x1000000);
}

std::optional<Art> drawArt(const std::string& id, const ArtStyle& style) {
    // Shadow ids stop here, even when drawShadowArt returns nothing.
    if (startsWith(id, "shadow.") || startsWith(id, "shadowMask.")) {
        return drawShadowArt(id, style);
    }
    if (style.models != nullptr) {
        if (auto art = style.models->drawFrame(id, style)) {
            return art;
        }
    }
    if (auto art = drawBlockArt(id, style)) {
        return art;
    }
    if (auto art = drawSceneryArt(id, style)) {
        return art;
    }
    if (auto art = drawStructureArt(id, style)) {
        return art;
    }
    if (auto art = drawCreatureArt(id, style)) {
        return art;
    }
    return drawThingArt(id, style);
}

} // namespace tw::art
