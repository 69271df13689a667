// Cast shadows (grey levels: red 0 is a full shadow) and the shadow masks of receiving surfaces.
#include "art.h"
#include "iso_render.h"

#include <cmath>
#include <map>

namespace tw::art {

namespace {

/// Shadow darkness for a footprint: full inside, a one-pixel dithered fringe at its edge.
Rgba shadowLevel(bool inside, bool fringe, int x, int y) {
    if (inside) {
        return grey(0);
    }
    if (fringe && (x + y) % 2 == 0) {
        return grey(0);
    }
    return {};
}

/// A shadow on the ground of a footprint given in world units (inside(x, y)), drawn with the footprint's
/// near corner at (ox, oy).
Art groundShadow(CellKind kind, int w, int h, double ox, double oy,
                 const std::function<double(double, double)>& inside) {
    Art art{Canvas(w, h), kind, std::nullopt, Canvas(1, 1)};
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            double sx = px + 0.5 - ox;
            double sy = py + 0.5 - oy;
            double x = (-2 * sy - sx) / 2;
            double y = (-2 * sy + sx) / 2;
            double d = inside(x, y);
            Rgba level = shadowLevel(d <= 0, d > 0 && d < 1.2, px, py);
            if (level.a != 0) {
                art.image.set(px, py, level);
            }
        }
    }
    return art;
}

std::function<double(double, double)> rectangle(double x0, double y0, double x1, double y1) {
    return [=](double x, double y) { return std::max({x0 - x, x - x1, y0 - y, y - y1}); };
}

std::function<double(double, double)> disc(double cx, double cy, double r) {
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; };
}

/// Which art's upper surface a `shadowMask.` id stands for.
std::optional<std::string> maskSource(const std::string& name) {
    static const std::map<std::string, std::string> sources = {
        {"smallBlock", "cube"},
        {"fullBlock", "block.artificial"},
        {"conveyor", "conveyor.d0.1"},
        {"teleporter", "teleporter"},
        {"teleporter.flashing", "teleporter.flashing.1"},
        {"portableTeleporter", "portableTeleporter"},
        {"portableTeleporter.flashing", "portableTeleporter.flashing.1"},
        {"artificial", "block.artificial"},
        {"organic", "block.organic"},
        {"tower", "tower"},
        {"book", "book.d2"},
        {"lamp", "lamp.off.d0"},
        {"stepStool", "stepStool"},
        {"sandwich", "sandwich"},
        {"hushPuppy", "hushPuppy"},
        {"drum", "drum"},
        {"smallRound", "ball"},
        {"volcano", "volcano.disabled"},
        {"toaster", "toaster.disabled"},
        {"spikes", "spikes"},
        {"switch", "switch.left"},
        {"buttonInGame", "buttonInGame"},
        {"scroll", "scroll"},
        {"doughnuts", "doughnuts"},
        {"whiteRabbit", "whiteRabbit.fast"},
        {"ball", "ball"},
        {"dalek", "dalek.1"},
        {"turtle.d2", "turtle.d2.1"},
        {"turtle.d4", "turtle.d4.1"},
        {"skiHead.d2", "skiHead.greenAndPink.d2"},
        {"skiHead.d4", "skiHead.greenAndPink.d4"},
        {"charles.d2", "charles.d2"},
        {"charles.d4", "charles.d4"},
        {"joystick", "joystick.stick"},
        {"barrier.d2", "barrier.d2"},
        {"spring.released", "spring.released"},
        {"spring.compressed", "spring.compressed"},
        {"spring.moreCompressed", "spring.moreCompressed"},
        {"door.floatingThreshold.double.d2", "generic.door.floatingThreshold.d2"},
        {"door.legs.threshold.double.d2", "generic.door.legs.threshold.d2"},
    };
    if (auto found = sources.find(name); found != sources.end()) {
        return found->second;
    }
    // Heroes: shadowMask.<c>.d<n> and shadowMask.<c>.falling.d<n>.
    for (const std::string who : {"tibbit", "wendle"}) {
        if (name.starts_with(who + ".falling.d")) {
            return who + ".falling." + name.substr(who.size() + 9);
        }
        if (name.starts_with(who + ".d")) {
            return who + ".standing." + name.substr(who.size() + 1);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Art> drawShadowArt(const std::string& id, const ArtStyle& style) {
    if (id.starts_with("shadowMask.")) {
        auto source = maskSource(id.substr(11));
        if (!source) {
            return std::nullopt;
        }
        auto art = drawArt(*source, style);
        if (!art) {
            return std::nullopt;
        }
        Art mask{art->topMask, art->kind, art->pivot, Canvas(1, 1)};
        return mask;
    }
    std::string name = id.substr(7);
    if (name == "smallBlock") {
        return groundShadow(CellKind::small, 24, 24, 12, 24, rectangle(0, 0, 12, 12));
    }
    if (name == "fullBlock") {
        return groundShadow(CellKind::floor, 32, 16, 16, 16, rectangle(0, 0, 16, 16));
    }
    if (name == "smallRound" || name == "playable") {
        double r = name == "playable" ? 4.5 : 5.5;
        return groundShadow(CellKind::small, 24, 24, 12, 24, disc(6, 6, r));
    }
    if (name == "scroll") {
        return groundShadow(CellKind::small, 24, 24, 12, 24, rectangle(0, 4, 16, 8));
    }
    if (name.starts_with("lift.")) {
        // The platform's shadow breathes slightly as the lift's lights run round.
        double grow = (name.back() - '1') * 0.25;
        return groundShadow(CellKind::small, 24, 24, 12, 24, rectangle(-grow, -grow, 12 + grow, 12 + grow));
    }
    if (name == "wallCorner") {
        // Fills the inside corner between two walls' bands of shade: the 12 x 12 corner with its far tip cut
        // off along the diagonal, so it meets both bands without a square edge of its own.
        const auto square = rectangle(0, 0, 12, 12);
        return groundShadow(CellKind::small, 24, 24, 12, 24, [square](double x, double y) {
            return std::max(square(x, y), (x + y - 18) / std::sqrt(2.0));
        });
    }
    if (name == "wall.d2") {
        // A wall along x throws a band of shade one block deep onto the floor in front of it.
        return groundShadow(CellKind::floor, 32, 16, 16, 16, rectangle(0, 8, 16, 16));
    }
    if (name == "doorFrame.top.d2") {
        return groundShadow(CellKind::free, 40, 20, 24, 20, rectangle(0, 0, 24, 16));
    }
    if (name == "barrier.d2") {
        return groundShadow(CellKind::floor, 32, 16, 16, 16, rectangle(6, 0, 10, 16));
    }
    if (name == "door.floatingThreshold.double.d2") {
        return groundShadow(CellKind::free, 56, 28, 24, 28, rectangle(0, 0, 24, 32));
    }
    return std::nullopt;
}

} // namespace tw::art
