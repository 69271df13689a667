// Base64 coding, bit buffer at a time.
#include "support/base64.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace tw {

namespace {

// Converts between bytes and base64 text through a 32-bit buffer. Both directions shift new bits
// in at the low end, while `bits` counts those not yet written out; older bits stay above them and
// are masked off. A character's position in the string returned here is its 6-bit value, which the
// encoder indexes directly and the decoder inverts into a table.
std::string_view characters(Base64Alphabet alphabet) {
    return alphabet == Base64Alphabet::url ? "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"
                                           : "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string_view name(Base64Alphabet alphabet) {
    return alphabet == Base64Alphabet::url ? "base64url" : "base64";
}

} // namespace

std::string base64Decode(std::string_view text, Base64Alphabet alphabet) {
    const std::string_view chars = characters(alphabet);
    // One slot for every possible byte, so any input character can index it; -1 marks those
    // outside the alphabet.
    std::array<int, 256> values{};
    values.fill(-1);
    for (size_t i = 0; i < chars.size(); ++i) {
        values[static_cast<unsigned char>(chars[i])] = static_cast<int>(i);
    }
    while (!text.empty() && text.back() == '=') {
        text.remove_suffix(1);
    }
    // Four characters carry three bytes, so a remainder of 2 or 3 yields one or two more, but a
    // single character holds only 6 bits, too few for a byte.
    if (text.size() % 4 == 1) {
        throw std::runtime_error(std::string(name(alphabet)) + " text has an impossible length");
    }
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int value = values[static_cast<unsigned char>(text[i])];
        if (value < 0) {
            throw std::runtime_error("invalid " + std::string(name(alphabet)) + " character at offset " +
                                     std::to_string(i));
        }
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return bytes;
}

std::string base64Encode(std::string_view bytes, Base64Alphabet alphabet) {
    const std::string_view chars = characters(alphabet);
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : bytes) {
        buffer = (buffer << 8) | static_cast<unsigned char>(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text.push_back(chars[(buffer >> bits) & 0x3F]);
        }
    }
    // One or two bytes left over leave 2 or 4 bits, filled with zeros on the right: "M" (77) gives
    // "T", then its last bits 01 become 16, "Q", and the standard alphabet pads to "TQ==".
    if (bits > 0) {
        text.push_back(chars[(buffer << (6 - bits)) & 0x3F]);
    }
    if (alphabet == Base64Alphabet::standard) {
        while (text.size() % 4 != 0) {
            text.push_back('=');
        }
    }
    return text;
}

} // namespace tw
