// Drawing-surface operations shared by every family of art.
#include "canvas.h"

#include <stdexcept>

namespace tw::art {

// Holds the palette lookups and the pixel operations that build on the canvas's bounds-checked get
// and set. Reads outside the canvas come back transparent and writes there are dropped, so shapes
// may hang over an edge without extra checks.
Palette::Palette(std::string name, std::map<std::string, Rgba, std::less<>> colours)
    : name_(std::move(name)), colours_(std::move(colours)) {}

Rgba Palette::operator[](std::string_view colourName) const {
    auto found = colours_.find(colourName);
    if (found == colours_.end()) {
        throw std::runtime_error("colour " + std::string(colourName) + " is not in the " + name_ + " palette");
    }
    return found->second;
}

// Alpha is left out of the comparison, so a half-transparent pixel still matches a palette colour
// with the same red, green and blue.
bool Palette::contains(Rgba colour) const {
    for (const auto& [name, value] : colours_) {
        if (value.r == colour.r && value.g == colour.g && value.b == colour.b) {
            return true;
        }
    }
    return false;
}

Rgba parseHexColour(std::string_view hex) {
    if (hex.size() != 7 || hex[0] != '#') {
        throw std::runtime_error("colour \"" + std::string(hex) + "\" is not written #RRGGBB");
    }
    auto value = std::stoul(std::string(hex.substr(1)), nullptr, 16);
    // Each cast keeps the low eight bits: #5A5870 gives 0x5A after the shift by 16, 0x58 after the
    // shift by 8 and 0x70 unshifted.
    return {std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value), 255};
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba colour) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            set(i, j, colour);
        }
    }
}

void Canvas::draw(const Canvas& source, int x, int y, bool flipX) {
    for (int j = 0; j < source.height(); ++j) {
        for (int i = 0; i < source.width(); ++i) {
            auto colour = source.get(flipX ? source.width() - 1 - i : i, j);
            if (colour.a != 0) {
                set(x + i, y + j, colour);
            }
        }
    }
}

Canvas Canvas::flippedX() const {
    Canvas result(width_, height_);
    result.draw(*this, 0, 0, true);
    return result;
}

void Canvas::outline(Rgba colour) {
    Canvas before = *this;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (!before.opaque(x, y)) {
                continue;
            }
            // Only the four direct neighbours count, so a pixel that meets the background just at
            // a corner keeps its colour. The line replaces pixels of the shape itself and never
            // widens it.
            if (!before.opaque(x - 1, y) || !before.opaque(x + 1, y) || !before.opaque(x, y - 1) ||
                !before.opaque(x, y + 1)) {
                set(x, y, colour);
            }
        }
    }
}

void Canvas::recolour(const std::map<std::uint32_t, Rgba>& mapping) {
    for (auto& pixel : pixels_) {
        // The key includes alpha in its lowest byte, so a mapping must match opacity too. Each
        // pixel is looked up once, which lets a mapping swap two colours without one change
        // undoing the other.
        if (auto found = mapping.find(packColour(pixel)); found != mapping.end()) {
            pixel = found->second;
        }
    }
}

} // namespace tw::art
