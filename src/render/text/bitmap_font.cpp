// The bitmap font.
#include "render/text/bitmap_font.h"

#include "render/gfx/image.h"
#include "support/asset_table.h"
#include "support/error_chain.h"
#include "support/json_text.h"

namespace tw::render {

namespace {

// Loads a glyph atlas with its JSON table and lays out a line of text as one sprite per character.
// Loading fills a map from code point to two atlas rectangles, one for single and one for double
// height. Drawing and measuring both decode the text with decodeUtf8 and step by the same fixed
// advance, so a line's measured width agrees with its layout.
constexpr std::string_view atlasAsset = "font/TibbitWendle.png";
constexpr std::string_view tableAsset = "font/TibbitWendle.json";

} // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xe  ? 3
                           : (lead >> 3) == 0x1e ? 4
                                                 : 1;
        // A byte that opens no sequence, or one whose sequence would run past the end of the text,
        // is emitted as its own value, and decoding resumes at the very next byte.
        if (length == 1 || i + length > text.size()) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // Strips the length bits from the lead byte, then each further byte adds six bits. For E2
        // 82 AC the lead leaves 0x2, the next byte makes 0x82 and the last 0x20AC, the euro sign.
        char32_t code = lead & (0x7f >> length);
        for (int k = 1; k < length; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        }
        out.push_back(code);
        i += length;
    }
    return out;
}

// Picks the shortest form by range, the inverse of the decoder's arithmetic: 0xE9 is below 0x800,
// so it becomes C3 (0xC0 with 0xE9 >> 6 = 3) and A9 (0x80 with the low six bits, 0x29).
std::string encodeUtf8(char32_t code) {
    std::string text;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    return text;
}

std::unique_ptr<BitmapFont> BitmapFont::load() {
    auto font = std::make_unique<BitmapFont>();
    try {
        font->texture_ = std::make_shared<gfx::Texture>(gfx::decodePng(loadAsset(atlasAsset)));
    } catch (const std::exception&) {
        throwWithCause("can't load the font atlas \"" + std::string(atlasAsset) + "\"");
    }
    // Separate from the atlas's block so that the error names the asset that failed.
    try {
        const Json table = Json::parse(loadAsset(tableAsset));
        font->advance_ = table.at("advance").get<double>();
        const double width = table.at("glyphWidth").get<double>();
        const double height = table.at("glyphHeight").get<double>();
        font->glyphHeight_ = height;
        for (const Json& glyph : table.at("glyphs")) {
            const double x = glyph.at("x").get<double>();
            // Double height has its own artwork in the atlas, at `doubleY` and twice as tall, so
            // it is cut out rather than stretched.
            font->glyphs_[glyph.at("codePoint").get<char32_t>()] = {
                {x, glyph.at("y").get<double>(), width, height},
                {x, glyph.at("doubleY").get<double>(), width, height * 2}};
        }
    } catch (const std::exception&) {
        throwWithCause("can't read the font table \"" + std::string(tableAsset) + "\"");
    }
    return font;
}

std::unique_ptr<gfx::Node> BitmapFont::line(std::string_view utf8, bool doubleHeight) const {
    auto line = std::make_unique<gfx::Node>(std::string(utf8));
    double x = 0;
    for (const char32_t code : decodeUtf8(utf8)) {
        auto found = glyphs_.find(code);
        if (found == glyphs_.end()) {
            // If the table lacks the question mark too, no sprite is added.
            found = glyphs_.find(U'?');
        }
        if (found != glyphs_.end()) {
            const gfx::Rect& frame = doubleHeight ? found->second.tall : found->second.single;
            auto glyph = std::make_unique<gfx::Sprite>(gfx::TextureFrame{texture_, frame, {}});
            glyph->anchor = {0, 0};
            glyph->position = {x, 0};
            line->addChild(std::move(glyph));
        }
        // Steps even when nothing was drawn, which keeps later characters in their columns.
        x += advance_;
    }
    return line;
}

// Counts code points, not bytes: with an advance of 8, a two-byte character adds 8, not 16.
double BitmapFont::width(std::string_view utf8) const {
    return static_cast<double>(decodeUtf8(utf8).size()) * advance_;
}

} // namespace tw::render
