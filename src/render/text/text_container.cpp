// The game view's text objects.
#include "render/text/text_container.h"

#include "render/colour/effect_filters.h"
#include "support/json_text.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace tw::render {

namespace {

// Turns a value into characters and keeps them laid out as a child node. The constructor and
// setText fill shown_, layOut rebuilds the glyph node from it, and applyTint picks the colour for
// the whole object. The flash is a countdown in flashLeftMs_: setText starts it at this length and
// tick runs it down, so without calls to tick it does not time out.
constexpr double flashMs = 100;

} // namespace

std::string textOf(const TextValue& value) {
    if (const auto* number = std::get_if<double>(&value)) {
        if (std::isnan(*number)) {
            return "NaN";
        }
        if (std::isinf(*number)) {
            return *number > 0 ? "Infinity" : "-Infinity";
        }
        char digits[32];
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3, and 100 shows
        // without a decimal point.
        std::snprintf(digits, sizeof digits, "%.15g", *number);
        return digits;
    }
    const auto& text = std::get<std::string>(value);
    return text == "infinite" ? std::string() : text;
}

TextContainer::TextContainer(const BitmapFont* font, const TextContainerOptions& options)
    : gfx::Node(options.label.empty() ? "text" : options.label), font_(font), doubleHeight_(options.doubleHeight),
      doubleWidth_(options.doubleWidth), shown_(textOf(options.text)), colour_(options.colour),
      flashColour_(options.flashColour) {
    if (!font_) {
        const Json asJson = std::holds_alternative<double>(options.text) ? Json(std::get<double>(options.text))
                                                                         : Json(std::get<std::string>(options.text));
        throw std::runtime_error("Font not loaded for TC with text: " + asJson.dump());
    }
    if (options.outline) {
        outline_ = std::make_shared<const gfx::Filter>(outlineFilter(0x000000, options.outlineScale));
    }
    position = {options.x, options.y};
    layOut();
    applyTint();
}

void TextContainer::layOut() {
    if (glyphs_) {
        // The old line goes first, or both texts would be drawn over each other. The pointer is
        // cleared because an empty text returns below without setting a new one.
        removeChild(glyphs_);
        glyphs_ = nullptr;
    }
    if (shown_.empty()) {
        return;
    }
    auto line = font_->line(shown_);
    const double widthFactor = doubleWidth_ ? 2 : 1;
    const double heightFactor = doubleHeight_ ? 2 : 1;
    line->scale = {widthFactor, heightFactor};
    // Negative offsets centre the line across and put its foot at the node's origin: five
    // characters at an advance of 8 start at -20, or at -40 in double width.
    line->position = {-std::round(font_->width(shown_) * widthFactor / 2), -font_->glyphHeight() * heightFactor};
    if (outline_) {
        // The outline goes round the scaled glyphs, so it stays one pixel wide at any size.
        auto outlined = std::make_unique<gfx::Node>("outline");
        outlined->filters = {outline_};
        outlined->addChild(std::move(line));
        glyphs_ = addChild(std::move(outlined));
    } else {
        glyphs_ = addChild(std::move(line));
    }
}

void TextContainer::applyTint() {
    tint = flashLeftMs_ > 0 && flashColour_ ? *flashColour_ : colour_;
}

void TextContainer::setText(const TextValue& value) {
    std::string next = textOf(value);
    // Setting the same text every frame must neither rebuild the glyphs nor restart the flash.
    if (next == shown_) {
        return;
    }
    shown_ = std::move(next);
    layOut();
    if (flashColour_) {
        flashLeftMs_ = flashMs;
    }
    applyTint();
}

void TextContainer::setColour(std::uint32_t colour) {
    colour_ = colour;
    applyTint();
}

void TextContainer::setFlashColour(std::optional<std::uint32_t> colour) {
    flashColour_ = colour;
    applyTint();
}

void TextContainer::tick(double deltaMs) {
    if (flashLeftMs_ > 0) {
        flashLeftMs_ = std::max(0.0, flashLeftMs_ - deltaMs);
        applyTint();
    }
}

double TextContainer::width() const {
    return font_->width(shown_) * (doubleWidth_ ? 2 : 1);
}

} // namespace tw::render
