// The heroes' sparkles and particles, drawn pixel by pixel (their models are in assets/sprites/models).
#include "art.h"

#include <cmath>
#include <numbers>

namespace tw::art {

namespace {

// Turns an id such as shine.tibbit.2 into a 24 by 24 picture: the first word picks a ring of
// twinkles or a square speck, the second a hero and the last the frame. Over six frames the ring
// turns two fifths of a circle, which is two twinkle gaps, so a seventh frame would put the
// twinkles back on the first frame's spots. An id of any other form gives nullopt.
Art sparkleArt(const ArtStyle& style, const Ramp& ramp, int frame, int frames, double radius) {
    // A ring of twinkles that turns and breathes; drawn flat, as light has no shading.
    Art art{Canvas(24, 24), CellKind::small, std::nullopt, Canvas(24, 24)};
    double t = double(frame - 1) / frames;
    for (int i = 0; i < 5; ++i) {
        double angle = (i / 5.0 + t * 0.4) * 2 * std::numbers::pi;
        int x = int(std::lround(12 + std::cos(angle) * radius));
        int y = int(std::lround(14 + std::sin(angle) * radius * 0.6 - 2));
        int arm = (frame + i) % 3 == 0 ? 2 : 1;
        for (int k = -arm; k <= arm; ++k) {
            art.image.set(x + k, y, style(k == 0 ? ramp.light : ramp.mid));
            art.image.set(x, y + k, style(k == 0 ? ramp.light : ramp.mid));
        }
    }
    return art;
}

} // namespace

std::optional<Art> drawCreatureArt(const std::string& id, const ArtStyle& style) {
    std::vector<std::string> w;
    for (std::size_t start = 0;;) {
        auto dot = id.find('.', start);
        // After the last dot the count is huge and substr stops at the end of id. Even an empty id
        // yields one word, so w[0] exists below.
        w.push_back(id.substr(start, dot - start));
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    auto number = [](const std::string& word) { return std::atoi(word.c_str()); };
    if ((w[0] == "shine" || w[0] == "particle") && w.size() == 3 && (w[1] == "tibbit" || w[1] == "wendle")) {
        const Ramp& ramp = w[1] == "tibbit" ? style.blue : style.pink;
        int n = number(w[2]);
        if (w[0] == "shine") {
            return sparkleArt(style, style.gold, n, 6, 6 + (n % 3));
        }
        Art art{Canvas(24, 24), CellKind::small, std::nullopt, Canvas(24, 24)};
        // The speck shrinks as n grows: 1 gives size 3, a 4 by 4 square over pixels 11 to 14, and
        // 4 gives size 0, one pixel that is recoloured below.
        int size = 4 - n;
        for (int y = 0; y <= size; ++y) {
            for (int x = 0; x <= size; ++x) {
                art.image.set(12 - size / 2 + x, 12 - size / 2 + y, style(x + y < size ? ramp.light : ramp.dark));
            }
        }
        if (n == 4) {
            art.image.set(12, 12, style(ramp.mid));
        }
        return art;
    }
    return std::nullopt;
}

} // namespace tw::art
