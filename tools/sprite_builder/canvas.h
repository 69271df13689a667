// A small RGBA drawing surface whose colours are named by the art set's palette.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::art {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    bool operator==(const Rgba&) const = default;
};

/// Colour name to colour for one art set. Throws "colour NAME is not in the PALETTE palette" for a name
/// the art uses but the palette lacks.
class Palette {
public:
    Palette(std::string name, std::map<std::string, Rgba, std::less<>> colours);
    Rgba operator[](std::string_view colourName) const;
    bool contains(Rgba colour) const;
    const std::string& name() const { return name_; }
    const std::map<std::string, Rgba, std::less<>>& colours() const { return colours_; }

private:
    std::string name_;
    std::map<std::string, Rgba, std::less<>> colours_;
};

/// "#RRGGBB" to an opaque colour.
Rgba parseHexColour(std::string_view hex);

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Rgba get(int x, int y) const { return inside(x, y) ? pixels_[std::size_t(y) * width_ + x] : Rgba{}; }
    bool opaque(int x, int y) const { return get(x, y).a != 0; }
    void set(int x, int y, Rgba colour) {
        if (inside(x, y)) {
            pixels_[std::size_t(y) * width_ + x] = colour;
        }
    }
    void clear(int x, int y) { set(x, y, Rgba{}); }
    void fillRect(int x, int y, int w, int h, Rgba colour);

    /// Copies the opaque pixels of `source` with its top-left at (x, y), optionally mirrored left to right.
    void draw(const Canvas& source, int x, int y, bool flipX = false);
    Canvas flippedX() const;

    /// Paints every opaque pixel that touches a transparent one (or the edge) with `colour`: the outline where
    /// a shape meets the background.
    void outline(Rgba colour);

    /// Replaces each pixel whose colour is a key of `mapping`.
    void recolour(const std::map<std::uint32_t, Rgba>& mapping);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

inline std::uint32_t packColour(Rgba c) {
    return (std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a;
}

/// A grey level for shadow art: red 0 is a full shadow, 255 none.
inline Rgba grey(int level, std::uint8_t alpha = 255) {
    auto v = static_cast<std::uint8_t>(level < 0 ? 0 : level > 255 ? 255 : level);
    return {v, v, v, alpha};
}

} // namespace tw::art
