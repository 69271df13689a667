// A text object of the game view (HUD figures, buttons, floating labels): one line in the game's font, centred on
// its position with the glyphs' foot at it, optionally double height or width and outlined in black, tinted in
// its colour and briefly in a flash colour when its text changes.
#pragma once

#include "render/gfx/filters.h"
#include "render/gfx/scene.h"
#include "render/text/bitmap_font.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace tw::render {

/// What a text object shows: a text as written, a number as its digits; the text "infinite" shows nothing.
using TextValue = std::variant<std::string, double>;

/// The characters a value is shown as.
std::string textOf(const TextValue& value);

struct TextContainerOptions {
    bool doubleHeight = false;
    bool doubleWidth = false;
    bool outline = false;
    /// Names the node in tree dumps.
    std::string label;
    double x = 0;
    double y = 0;
    std::uint32_t colour = 0xffffff;
    std::optional<std::uint32_t> flashColour;
    TextValue text = std::string();
    /// Target pixels per game pixel where the object is drawn, so that the outline is one game pixel wide.
    double outlineScale = 1;
};

class TextContainer : public gfx::Node {
public:
    /// Throws "Font not loaded for TC with text: " and the text as JSON when `font` is null.
    TextContainer(const BitmapFont* font, const TextContainerOptions& options);

    const std::string& text() const { return shown_; }
    /// A different text is laid out again and, with a flash colour, tinted in it for 100 ms.
    void setText(const TextValue& value);

    std::uint32_t colour() const { return colour_; }
    void setColour(std::uint32_t colour);
    std::optional<std::uint32_t> flashColour() const { return flashColour_; }
    void setFlashColour(std::optional<std::uint32_t> colour);

    /// Moves the flash on by a frame's real time.
    void tick(double deltaMs);
    bool flashing() const { return flashLeftMs_ > 0; }

    /// The drawn width in game pixels (the characters' advance times the width factor).
    double width() const;

private:
    void layOut();
    void applyTint();

    const BitmapFont* font_;
    bool doubleHeight_;
    bool doubleWidth_;
    std::shared_ptr<const gfx::Filter> outline_;
    std::string shown_;
    std::uint32_t colour_;
    std::optional<std::uint32_t> flashColour_;
    double flashLeftMs_ = 0;
    gfx::Node* glyphs_ = nullptr;
};

} // namespace tw::render
