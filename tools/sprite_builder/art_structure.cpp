// Room structure drawn by code: floor edges, door frames and legs, moonbase screens and wall ends, and the ids
// of the floor and wall tiles (drawn in art_floors.cpp and art_walls.cpp).
#include "art.h"
#include "box_art.h"
#include "planet_names.h"
#include "room_tiles.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace tw::art {

namespace {

std::vector<std::string> splitId(const std::string& id) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true) {
        auto dot = id.find('.', start);
        words.push_back(id.substr(start, dot - start));
        if (dot == std::string::npos) {
            return words;
        }
        start = dot + 1;
    }
}

// ---- floor edges, door frames and legs ----------------------------------------------------------------------

Art floorEdgeArt(int facing, double length, const ArtStyle& style) {
    // The visible side of a floor slab: d6 is the towards side (running along x), d4 the right side (along y).
    int w = int(length);
    int h = int(length / 2) + 7;
    bool towards = facing == 6;
    Vec3 size = towards ? Vec3{length, 0.0001, 6} : Vec3{0.0001, length, 6};
    double ox = towards ? length : 0;
    // The slab is laid in dressed blocks 8 units long: a bright lip along the top, a dark joint between blocks
    // with a chamfer catching the light beside it, and a shadowed foot.
    FaceShader shader = [&style, towards](Face face, double u, double v) -> std::optional<Rgba> {
        if (face == Face::top || (towards != (face == Face::left))) {
            return std::nullopt;
        }
        if (v > 4.8) {
            return style(style.hue.light);
        }
        const double along = wrap(u, 8);
        if (along < 0.8 || v < 0.9) {
            return style(style.hue.deep);
        }
        if (v > 4.1) {
            return style(style.hue.dark);
        }
        if (along < 1.8 && v > 1.6) {
            return style(style.hue.light);
        }
        // A few pits in the stone, the same on every block so that the strips tile.
        bool pit = patternNoise(int(along), int(v * 2), 11) < 0.12 && along > 2.5;
        return style(pit ? style.hue.deep : style.hue.dark);
    };
    Art art{Canvas(w, h), CellKind::free, std::pair{int(ox), int(length / 2) + 1}, Canvas(w, h)};
    drawBox(art.image, ox, h, size, shader);
    for (int x = 0; x < w; ++x) {
        for (int y = h - 1; y >= 0; --y) {
            if (art.image.opaque(x, y)) {
                art.image.set(x, y, style(style.outline));
                break;
            }
        }
    }
    return art;
}

Art overdrawArt(const ArtStyle& style) {
    // A thin crease where the floor meets a far wall, hiding the seam between floor tiles and wall tiles.
    Art art{Canvas(16, 9), CellKind::free, std::nullopt, Canvas(16, 9)};
    for (int x = 0; x < 16; ++x) {
        int y = 8 - x / 2;
        art.image.set(x, y, style(style.thingHue.dark));
        if (y - 1 >= 0) {
            art.image.set(x, y - 1, style(style.thingHue.dark));
        }
    }
    return art;
}

/// A box-shaped part whose run axis is x (a = 0) or y (a = 2): along-run extent `along`, across `across`.
Art partArt(int a, double along, double across, double height, const FaceShader& shader,
            CellKind kind = CellKind::free) {
    Vec3 size = a == 0 ? Vec3{along, across, height} : Vec3{across, along, height};
    int w = int(std::ceil(size.x + size.y));
    int h = int(std::ceil((size.x + size.y) / 2 + height));
    double ox = size.x;
    return boxArt(kind, w, h, ox, h, size, shader, std::pair{int(ox), h});
}

FaceShader frameShader(const ArtStyle& style, bool moonbase, bool dark) {
    return [&style, moonbase, dark](Face face, double u, double v) -> std::optional<Rgba> {
        const Ramp& body = style.hue;
        const Ramp& trim = moonbase ? style.metal : style.stone;
        bool edge = wrap(v, 12) < 1 || u < 1;
        bool stripe = moonbase && std::abs(wrap(v, 12) - 6) < 1.2;
        int level = face == Face::top ? 0 : face == Face::left ? 1 : 2;
        if (dark) {
            ++level;
        }
        auto pick = [level](const Ramp& ramp) {
            return level <= 0 ? ramp.light : level == 1 ? ramp.mid : level == 2 ? ramp.dark : ramp.deep;
        };
        if (stripe) {
            return style(pick(style.gold));
        }
        if (edge && face != Face::top) {
            return style(pick(trim));
        }
        return style(pick(body));
    };
}

/// The face of a door part that runs along the doorway (the one a player looks through), as opposed to its
/// end faces and its top.
bool runFace(int a, Face face) {
    return face != Face::top && (a == 0) == (face == Face::left);
}

/// A door post (8 along the run, 48 high): a plinth and a capital in the trim colour, and down its run face a
/// sunken panel between two raised mouldings, so that the post reads as a pillar of the frame.
FaceShader postShader(const ArtStyle& style, int a, bool moonbase, FaceShader body) {
    return [&style, a, moonbase, body](Face face, double u, double v) -> std::optional<Rgba> {
        const Ramp& trim = moonbase ? style.metal : style.stone;
        bool plinth = v < 4 || (v > 43 && v < 45.5);
        if (face != Face::top && plinth) {
            return style(face == Face::left ? trim.mid : trim.dark);
        }
        if (!runFace(a, face)) {
            // Dressed stone down the jamb: courses of blocks whose joints step by half a block.
            bool joint = !moonbase && face != Face::top && wrap(u + (int(v / 12) % 2) * 6, 12) < 0.9;
            return joint ? style(face == Face::left ? trim.mid : trim.dark) : body(face, u, v);
        }
        bool moulding = (u > 1 && u < 2.2) || (u > 5.8 && u < 7);
        bool panel = u >= 2.2 && u <= 5.8 && v > 6 && v < 42;
        if (moulding) {
            return style(trim.light);
        }
        if (panel) {
            bool studs = moonbase && std::abs(wrap(v, 8) - 4) < 1 && std::abs(u - 4) < 1;
            return style(studs ? style.gold.mid : style.hue.dark);
        }
        return body(face, u, v);
    };
}

/// The lintel over the doorway (16 along the run, 24 high) with the opening cut out of its run face: a round
/// arch edged by its ring of voussoirs and a keystone, or on the moonbase a hatch with bevelled corners.
FaceShader lintelShader(const ArtStyle& style, int a, bool moonbase, FaceShader body) {
    return [&style, a, moonbase, body](Face face, double u, double v) -> std::optional<Rgba> {
        if (!runFace(a, face)) {
            return body(face, u, v);
        }
        double fromMiddle = std::abs(u - 8);
        double opening = moonbase ? (fromMiddle < 4 ? 16 : 16 - (fromMiddle - 4) * 1.5)
                                  : 10 + 8 * std::sqrt(std::max(0.0, 1 - fromMiddle * fromMiddle / 64));
        const Ramp& trim = moonbase ? style.metal : style.stone;
        if (v < opening) {
            return std::nullopt;
        }
        if (v < opening + 1.6) {
            bool joint = !moonbase && std::abs(wrap(std::atan2(v - 10, u - 8) * 8 / std::numbers::pi, 1) - 0.5) < 0.1;
            return style(joint ? style.hue.deep : trim.light);
        }
        bool keystone = !moonbase && fromMiddle < 1.6 && v < opening + 4;
        if (keystone) {
            return style(trim.light);
        }
        bool hazard = moonbase && v > opening + 2.5 && v < opening + 4.5 && wrap(u + v, 3) < 1.5;
        if (hazard) {
            return style(style.gold.mid);
        }
        return body(face, u, v);
    };
}

std::optional<Art> doorFrameArt(const std::string& planetPart, int a, const std::string& part, const ArtStyle& style) {
    bool moonbase = planetPart.rfind("moonbase", 0) == 0;
    bool dark = planetPart == "moonbase.dark";
    auto shader = frameShader(style, moonbase, dark);
    auto post = postShader(style, a, moonbase, shader);
    auto lintel = lintelShader(style, a, moonbase, shader);
    Art art;
    if (part == "near" || part == "far") {
        art = partArt(a, 8, 24, 48, post);
    } else if (part == "top") {
        art = partArt(a, 16, 24, 24, lintel);
    } else if (part == "whole") {
        // Two posts and a lintel in one picture, for the map and the editor.
        Vec3 size = a == 0 ? Vec3{32, 24, 48} : Vec3{24, 32, 48};
        int w = int(size.x + size.y);
        int h = int((size.x + size.y) / 2 + 48);
        art = Art{Canvas(w, h), CellKind::free, std::pair{int(size.x), h}, Canvas(w, h)};
        auto drawPost = [&](double offset) {
            Vec3 at = a == 0 ? Vec3{offset, 0, 0} : Vec3{0, offset, 0};
            Vec3 postSize = a == 0 ? Vec3{8, 24, 48} : Vec3{24, 8, 48};
            drawBox(art.image, size.x, h, postSize, post, at);
        };
        drawPost(24);
        Vec3 lintelAt = a == 0 ? Vec3{8, 0, 24} : Vec3{0, 8, 24};
        drawBox(art.image, size.x, h, a == 0 ? Vec3{16, 24, 24} : Vec3{24, 16, 24}, lintel, lintelAt);
        drawPost(0);
    } else {
        return std::nullopt;
    }
    art.image.outline(style(style.outline));
    return art;
}

/// The parts a door stands on, dressed to match its frame: a sill of two flagstones between kerbs (threshold),
/// a low arcade of piers (pillar) or a plinth of coursed stone (base); on the moonbase, riveted plates edged in
/// hazard stripes.
FaceShader legShader(const ArtStyle& style, int a, const std::string& name, bool moonbase, bool dark) {
    return [&style, a, name, moonbase, dark](Face face, double u, double v) -> std::optional<Rgba> {
        const Ramp& trim = moonbase ? style.metal : style.stone;
        // Only the pillars take the room's colour in every option; bases and thresholds are things.
        const Ramp& hue = name == "pillar" ? style.hue : style.thingHue;
        int level = (face == Face::top ? 0 : face == Face::left ? 1 : 2) + (dark ? 1 : 0);
        auto pick = [&style, &level](const Ramp& ramp, int darker = 0) {
            int l = level + darker;
            return style(l <= 0 ? ramp.light : l == 1 ? ramp.mid : l == 2 ? ramp.dark : ramp.deep);
        };
        // The hue ramp's middle step is its light one, so its lines drop two steps on the top face.
        int hueLine = face == Face::top ? 2 : 1;
        bool low = name == "threshold" || name == "floatingThreshold";
        if (face == Face::top) {
            double along = a == 0 ? u : v;
            double across = a == 0 ? v : u;
            if (across < 1.4 || across > 22.6) {
                return moonbase && wrap(along + across, 4) < 2 ? style(style.gold.mid) : pick(trim);
            }
            if (moonbase) {
                bool grate = low && across > 6 && across < 18 && wrap(along, 2) < 0.8;
                bool rivet = std::abs(wrap(along, 8) - 4) < 0.6 && std::abs(wrap(across, 20.2) - 2.6) < 0.6;
                return grate || rivet ? pick(hue, hueLine + 1) : pick(hue);
            }
            bool joint = wrap(along, low ? 16 : 8) < 0.7 || (!low && std::abs(across - 12) < 0.4);
            return joint ? pick(hue, hueLine) : pick(hue);
        }
        bool run = runFace(a, face);
        if (low) {
            bool joint = wrap(u, 8) < 0.7;
            return pick(trim, joint ? 1 : 0);
        }
        if (v > 10.4) {
            return pick(trim, v < 11 ? 1 : 0);
        }
        if (v < 1.4) {
            return pick(trim, 1);
        }
        if (name == "pillar" && run) {
            // Round-headed openings between the piers, dark with the shadow under the doorway.
            double d = wrap(u, 8) - 4;
            double head = 6.4 + std::sqrt(std::max(0.0, 4.4 - d * d));
            if (std::abs(d) < 2.1 && v < head) {
                return style(hue.deep);
            }
            if (std::abs(d) < 2.7 && v < head + 0.7) {
                return pick(trim);
            }
        }
        if (moonbase) {
            bool stripe = std::abs(v - 6) < 1 && wrap(u + v, 3) < 1.5;
            bool seam = wrap(u, 8) < 0.6 || std::abs(v - 6) < 1.3;
            return stripe ? style(style.gold.mid) : seam ? pick(hue, hueLine) : pick(hue);
        }
        bool course = std::abs(v - 6) < 0.45;
        bool joint = wrap(u + (v > 6 ? 4 : 0), 8) < 0.7;
        return course || joint ? pick(hue, hueLine) : pick(hue);
    };
}

std::optional<Art> doorLegsArt(const std::string& planetPart, int a, const std::string& name, const ArtStyle& style) {
    bool moonbase = planetPart.rfind("moonbase", 0) == 0;
    bool dark = planetPart == "moonbase.dark";
    auto shader = legShader(style, a, name, moonbase, dark);
    Art art;
    if (name == "threshold") {
        art = partArt(a, 32, 24, 4, shader);
    } else if (name == "pillar" || name == "base") {
        art = partArt(a, 32, 24, 12, shader);
    } else if (name == "floatingThreshold") {
        art = partArt(a, 16, 24, 4, shader);
    } else {
        return std::nullopt;
    }
    art.image.outline(style(style.outline));
    return art;
}

Art screenArt(const std::string& window, int frame, const ArtStyle& style) {
    // Little moving displays set into moonbase windows: a scope trace, a blinking readout, a radar sweep.
    Art art{Canvas(8, 12), CellKind::free, std::nullopt, Canvas(8, 12)};
    Rgba glow = style(style.blue.light);
    Rgba dim = style(style.blue.dark);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 8; ++x) {
            int sy = y - x / 2;
            if (sy < 0 || sy > 7) {
                continue;
            }
            bool lit = false;
            if (window == "window1") {
                lit = std::abs(std::sin((x + frame * 2.6) * 0.9) * 2.5 + 4 - sy) < 0.8;
            } else if (window == "window2") {
                lit = frame == 1 ? (sy % 3 == 1 && x < 6) : (sy % 3 == 1 && x < 3) || (sy == 6 && x > 4);
            } else {
                double angle = frame * 1.57;
                double dx = x - 3.5;
                double dy = sy - 3.5;
                lit = std::abs(dx * std::sin(angle) - dy * std::cos(angle)) < 0.7 &&
                      dx * std::cos(angle) + dy * std::sin(angle) >= 0;
                lit = lit || std::abs(std::hypot(dx, dy) - 3.2) < 0.5;
            }
            art.image.set(x, y, lit ? glow : dim);
        }
    }
    return art;
}

Art wallDoorTransitionArt(int facing, bool dark, bool mask, const ArtStyle& style) {
    // The bevelled end of a moonbase wall run beside a doorway; the mask says which tile pixels it replaces.
    Art art{Canvas(16, 56), CellKind::wall, std::pair{facing == 2 ? 16 : 0, 56}, Canvas(16, 56)};
    for (int y = 0; y < 56; ++y) {
        for (int x = 0; x < 16; ++x) {
            int runX = facing == 2 ? x : 15 - x;
            int slope = facing == 2 ? (15 - x) / 2 : x / 2;
            int top = 8 - slope;
            int bottom = 56 - slope;
            if (y < top || y >= bottom || runX > 5) {
                continue;
            }
            if (mask) {
                art.image.set(x, y, Rgba{255, 255, 255, 255});
                continue;
            }
            bool edge = runX == 5 || y == top;
            const Ramp& metal = style.metal;
            art.image.set(x, y,
                          style(edge       ? style.outline
                                : runX < 2 ? (dark ? metal.mid : metal.light)
                                           : (dark ? metal.dark : metal.mid)));
        }
    }
    return art;
}

} // namespace

std::optional<Art> drawStructureArt(const std::string& id, const ArtStyle& style) {
    auto words = splitId(id);
    if (id == "generic.floor.deadly" || id == "generic.dark.floor.deadly") {
        return floorArt("deadly", id == "generic.dark.floor.deadly", style);
    }
    if (words[0] == "floorEdge") {
        bool half = words[1] == "half";
        return floorEdgeArt(words.back() == "d6" ? 6 : 4, half ? 8 : 16, style);
    }
    if (id == "floorOverdraw.cornerNearWall") {
        return overdrawArt(style);
    }
    if (words[0] == "door" && words.size() == 5 && words[1] == "frame") {
        return doorFrameArt(words[2], words[3] == "d0" ? 0 : 2, words[4], style);
    }
    if (words[0] == "door" && words.size() == 6 && words[1] == "frame") {
        return doorFrameArt(words[2] + "." + words[3], words[4] == "d0" ? 0 : 2, words[5], style);
    }
    // <generic|moonbase|moonbase.dark>.door.legs.<name>.d<a> and generic.door.floatingThreshold.d<a>
    {
        std::size_t at = id.find(".door.");
        if (at != std::string::npos) {
            std::string owner = id.substr(0, at);
            auto rest = splitId(id.substr(at + 6));
            if (rest.size() == 3 && rest[0] == "legs") {
                return doorLegsArt(owner, rest[2] == "d0" ? 0 : 2, rest[1], style);
            }
            if (rest.size() == 2 && rest[0] == "floatingThreshold") {
                return doorLegsArt(owner, rest[1] == "d0" ? 0 : 2, "floatingThreshold", style);
            }
        }
    }
    if (startsWith(id, "moonbase.wall.screen.") && words.size() == 6) {
        return screenArt(words[3], std::stoi(words[5]), style);
    }
    if (startsWith(id, "moonbase.wallDoorTransition.") || startsWith(id, "moonbase.dark.wallDoorTransition.")) {
        bool dark = words[1] == "dark" || words.back() == "dark";
        bool mask = words.back() == "mask";
        int facing = id.find(".d0") != std::string::npos ? 0 : 2;
        return wallDoorTransitionArt(facing, dark, mask, style);
    }
    if (isPlanetName(words[0])) {
        bool dark = words.size() > 1 && words[1] == "dark";
        std::size_t next = dark ? 2 : 1;
        if (words.size() == next + 1 && words[next] == "floor") {
            return floorArt(words[0], dark, style);
        }
        // Wall names may contain a dash but never a dot, so the id is <planet>[.dark].wall.<name>.d<n>.
        if (words.size() == next + 3 && words[next] == "wall" && (words.back() == "d0" || words.back() == "d2")) {
            return wallArt(words[0], words[next + 1], words.back() == "d0" ? 0 : 2, dark, style);
        }
    }
    return std::nullopt;
}

} // namespace tw::art
