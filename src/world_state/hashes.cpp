// Position, number and text hashes.
#include "world_state/hashes.h"

#include <cmath>
#include <vector>

namespace tw {

// Turns numbers and text into repeatable 32-bit hashes and scales them to fractions. Numbers go
// through toUint32 and are chained by hashMix, so their order matters; text has its own loop with
// another multiplier. No state is kept between calls, and changing a constant or a rounding step
// changes the values drawn.
std::uint32_t toUint32(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    constexpr double twoTo32 = 4294967296.0;
    // fmod keeps the sign, so -1.5 truncates to -1 and then wraps to 4294967295.
    double wrapped = std::fmod(std::trunc(value), twoTo32);
    if (wrapped < 0) {
        wrapped += twoTo32;
    }
    return static_cast<std::uint32_t>(wrapped);
}

std::uint32_t hashMix(std::uint32_t h, std::uint32_t v) {
    h ^= v;
    h *= 16777619u;
    return h ^ (h >> 15);
}

// std::round would differ on negative halves: -2.5 gives -2 here, not -3.
double roundHalfUp(double value) {
    return std::floor(value + 0.5);
}

std::uint32_t positionHashBits(std::initializer_list<double> values) {
    std::uint32_t h = hashOffsetBasis;
    for (double v : values) {
        // Nearby values share a hash: 1 and 1.05 both become 8.
        h = hashMix(h, toUint32(roundHalfUp(v * 8)));
    }
    return h;
}

double positionHash(const Xyz& position, std::initializer_list<double> extra) {
    std::uint32_t h = positionHashBits({position.x, position.y, position.z});
    for (double v : extra) {
        h = hashMix(h, toUint32(roundHalfUp(v * 8)));
    }
    return h / 4294967296.0;
}

double numberHash(double value) {
    const double whole = std::floor(value);
    std::uint32_t h = hashMix(hashOffsetBasis, toUint32(whole));
    // For 2.25 this mixes in 1073741824, a quarter of 2^32, after the 2.
    h = hashMix(h, toUint32(std::floor((value - whole) * 4294967296.0)));
    return h / 4294967296.0;
}

namespace {
// Ids are compared by their UTF-16 code units, so the text is decoded from UTF-8 first; a malformed byte counts
// as one unit of its own value.
std::vector<std::uint16_t> utf16Units(std::string_view text) {
    std::vector<std::uint16_t> units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            units.push_back(lead);
            ++i;
            continue;
        }
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (code >= 0x10000) {
            // Splits into a surrogate pair: 0x1F600 becomes 0xD83D and 0xDE00.
            code -= 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(code));
        }
        i += length;
    }
    return units;
}
} // namespace

double textHash(std::string_view text) {
    const auto units = utf16Units(text);
    // With 12 units the hash starts at index 3; shorter texts are used whole.
    const std::size_t first = units.size() > 9 ? units.size() - 9 : 0;
    std::uint32_t h = hashOffsetBasis;
    for (std::size_t i = first; i < units.size(); ++i) {
        h ^= units[i];
        h *= 1540483477u;
        h ^= h >> 15;
    }
    // Dividing by 2^32 - 1 makes exactly 1 possible, unlike the other hashes.
    return h / 4294967295.0;
}

} // namespace tw
