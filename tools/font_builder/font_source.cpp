// Reading the font's glyph grids.
#include "font_source.h"

#include <sstream>
#include <stdexcept>

namespace tw::font {

// Reads the font's text grids into a map ordered by code point. parseFontSource takes each header
// together with its eight rows, calling decodeUtf8 when the header holds a literal character, and
// the first malformed line ends the parse with an exception. decodeUtf8 gets a sequence's length
// from its first byte; when that byte cannot start one, or the text ends too soon, it emits U+FFFD
// and moves on by a single byte.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string result;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + std::size_t(length) > text.size()) {
            result.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits from the first byte. For C3 A9 the length is 2, so C3
        // leaves 3, and 3 shifted by 6 bits plus 29 hex gives E9.
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        }
        result.push_back(code);
        i += std::size_t(length);
    }
    return result;
}

std::map<char32_t, GlyphRows> parseFontSource(std::string_view text) {
    std::map<char32_t, GlyphRows> glyphs;
    std::istringstream stream{std::string(text)};
    std::string line;
    int number = 0;
    // Reads the current line number when it is called, so each getline below must be matched by an
    // increment.
    auto fail = [&](const std::string& message) {
        throw std::runtime_error("font source line " + std::to_string(number) + ": " + message);
    };
    while (std::getline(stream, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (!line.starts_with("glyph ")) {
            fail("expected \"glyph <character or U+XXXX>\"");
        }
        std::string name = line.substr(6);
        char32_t code = 0;
        if (name.starts_with("U+") && name.size() > 2) {
            code = char32_t(std::stoul(name.substr(2), nullptr, 16));
        } else {
            auto decoded = decodeUtf8(name);
            if (decoded.size() != 1) {
                fail("a glyph header names one character");
            }
            code = decoded[0];
        }
        // Compares code points, so a header with the letter A and one with U+0041 collide.
        if (glyphs.contains(code)) {
            fail("glyph " + name + " is defined twice");
        }
        GlyphRows rows{};
        for (int row = 0; row < 8; ++row) {
            if (!std::getline(stream, line)) {
                fail("glyph " + name + " has fewer than eight rows");
            }
            ++number;
            // The exact length also rejects trailing spaces and carriage returns.
            if (line.size() != 8 || line.find_first_not_of(".#") != std::string::npos) {
                fail("a glyph row is eight characters of '.' and '#'");
            }
            for (int x = 0; x < 8; ++x) {
                if (line[std::size_t(x)] == '#') {
                    rows[std::size_t(row)] |= std::uint8_t(0x80 >> x);
                }
            }
        }
        glyphs[code] = rows;
    }
    return glyphs;
}

} // namespace tw::font
