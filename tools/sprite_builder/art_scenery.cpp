// Scenery and movable blocks: drum, puck, crate, sticks, step stool, sleeping puppy, sandwich, barriers, spikes
// and the two deadly blocks (toaster, volcano).
#include "art.h"
#include "box_art.h"
#include "model_parts.h"

#include <cmath>
#include <numbers>

namespace tw::art {

namespace {

const double c = 6;   // centre of a small item
const double mid = 8; // centre of a full block
const double pi = std::numbers::pi;

/// A part in one flat colour, for slots and holes that take no light.
Part flatBox(Vec3 centre, Vec3 half, const std::string& colour) {
    // The null ramp is what makes the part flat: the colour name in the last field is used instead
    // of shaded steps. The 0.1 keeps the edges nearly square.
    return {Part::Kind::box, centre, half, 0.1, 0, nullptr, colour};
}

/// The step of `ramp` a flat face takes, `darker` steps further down.
Rgba faceColour(const ArtStyle& style, const Ramp& ramp, Face face, int darker = 0) {
    // The top face starts at the lightest step, the left face one step down and the right face
    // two, so `darker` shifts a detail while keeping the faces distinct. For example, a detail
    // with `darker` 2 is `dark` on top and `deep` on the left.
    int level = (face == Face::top ? 0 : face == Face::left ? 1 : 2) + darker;
    const std::string* steps[] = {&ramp.light, &ramp.mid, &ramp.dark, &ramp.deep};
    // On the right face `darker` 2 would give level 4, past the end of the table, so the level is
    // held at 3 and the darkest step is used again.
    return style(*steps[level > 3 ? 3 : level]);
}

Art drumArt(const ArtStyle& style) {
    // A marching drum: a red shell between gold hoops, its head stretched by zigzag cords.
    Model model;
    model.parts.push_back(cylinder({c, c, 5.2}, 4.9, 4.6, style.red));
    model.parts.push_back(cylinder({c, c, 9.9}, 4.5, 0.3, style.stone));
    model.parts.push_back(torus({c, c, 9.7}, 5.0, 0.75, style.gold));
    model.parts.push_back(torus({c, c, 0.9}, 5.0, 0.75, style.gold));
    // Each pass lays one V of cord: down from a high point to a low point an eighth of pi further
    // round, then up to the next high point. The last pass ends at a full turn, where the first
    // began, so the zigzag closes. The cords run at radius 5.1, just outside the 4.9 shell, so
    // that they stand out from it.
    for (int i = 0; i < 8; ++i) {
        double top = i * pi / 4;
        double bottom = top + pi / 8;
        Vec3 high{c + std::cos(top) * 5.1, c + std::sin(top) * 5.1, 8.9};
        Vec3 low{c + std::cos(bottom) * 5.1, c + std::sin(bottom) * 5.1, 1.7};
        Vec3 next{c + std::cos(top + pi / 4) * 5.1, c + std::sin(top + pi / 4) * 5.1, 8.9};
        model.parts.push_back(capsule(high, low, 0.4, style.stone));
        model.parts.push_back(capsule(low, next, 0.4, style.stone));
    }
    return smallModelArt(model, style);
}

Art puckArt(const ArtStyle& style) {
    // A heavy sliding disc with a white band round its rim and a gold boss on top.
    Model model;
    model.parts.push_back(cylinder({c, c, 2.2}, 5.6, 2.2, style.blue));
    model.parts.push_back(torus({c, c, 2.2}, 5.5, 0.55, style.stone));
    model.parts.push_back(cylinder({c, c, 4.5}, 2.4, 0.35, style.gold));
    model.parts.push_back(flatSphere({c, c, 4.9}, 0.7, style.gold.dark));
    return smallModelArt(model, style);
}

Art crateArt(const ArtStyle& style) {
    // A wooden crate: a frame round hue-painted planks, braced corner to corner.
    auto shader = [&style](Face face, double u, double v) -> std::optional<Rgba> {
        bool frame = u < 1.3 || u > 10.7 || v < 1.3 || v > 10.7;
        // The brace follows the diagonal where u equals v and is left off the top face, which
        // shows only its frame and planks.
        bool brace = face != Face::top && std::abs(u - v) < 0.9;
        if (frame || brace) {
            bool nail = frame && std::abs(wrap(u, 9.4) - 0.65) < 0.4 && std::abs(wrap(v, 9.4) - 0.65) < 0.4;
            return faceColour(style, style.wood, face, nail ? 2 : 0);
        }
        // On the sides v is height, so the planks lie level; on top they are divided along u. With
        // a pitch of 3.1 the joints start at 0, 3.1, 6.2 and 9.3, and the first is hidden under
        // the 1.3-wide frame.
        bool joint = wrap(face == Face::top ? u : v, 3.1) < 0.5;
        return faceColour(style, style.thingHue, face, joint ? 1 : 0);
    };
    Art art = boxArt(CellKind::small, 24, 24, 12, 24, {12, 12, 12}, shader);
    art.image.outline(style(style.outline));
    return art;
}

Art sticksArt(const ArtStyle& style) {
    // A bundle of cut branches tied with two red cords.
    Model model;
    // Each row is a stick's sideways offset and its height. Three sticks lie 3 apart, a shade more
    // than their 2.9 thickness, and two rest in the hollows between them, again about 3 from their
    // neighbours.
    const double rows[5][2] = {{-3, 1.5}, {0, 1.5}, {3, 1.5}, {-1.5, 4.1}, {1.5, 4.1}};
    int i = 0;
    for (const auto& row : rows) {
        // Every second stick is slid 0.8 along its length so that the cut ends do not line up.
        double stagger = (i++ % 2) * 0.8;
        model.parts.push_back(capsule({c - 4.8 + stagger, c + row[0], row[1]}, {c + 4.8 + stagger, c + row[0], row[1]},
                                      1.45, style.wood));
    }
    model.parts.push_back(capsule({c - 3.8, c, 6.6}, {c + 3.4, c + 0.4, 6.7}, 1.2, style.wood));
    for (double at : {-2.6, 2.6}) {
        // Each cord is a thin upright disc passing right through the bundle. Only the parts that
        // reach beyond the sticks can be seen, and they read as a binding.
        model.parts.push_back(ellipsoid({c + at, c, 3.9}, {0.5, 4.6, 4.0}, style.red));
    }
    return smallModelArt(model, style);
}

Art stepStoolArt(const ArtStyle& style) {
    // A joiner's stool: a planked seat on four splayed legs joined by stretchers.
    Model frame;
    for (double x : {2.0, 14.0}) {
        for (double y : {2.0, 14.0}) {
            // The feet are pushed 0.8 outwards from the leg tops, so a leg at 2 stands at 1.2 and
            // one at 14 stands at 14.8.
            Vec3 foot{x + (x < mid ? -0.8 : 0.8), y + (y < mid ? -0.8 : 0.8), 0.6};
            // The legs end at 9.8, slightly above the underside of the seat at 9.6, so no gap
            // opens between the two.
            frame.parts.push_back(capsule(foot, {x, y, 9.8}, 1.1, style.wood));
        }
    }
    // Stretchers are modelled only along the low x and low y sides, the two that face the viewer.
    frame.parts.push_back(capsule({1.8, 1.8, 4.2}, {14.2, 1.8, 4.2}, 0.6, style.wood));
    frame.parts.push_back(capsule({1.8, 1.8, 4.2}, {1.8, 14.2, 4.2}, 0.6, style.wood));
    ModelRender legs = renderModel(32, 28, 16, 28, frame, style);
    Art seat = boxArt(CellKind::large, 32, 28, 16, 28, {16, 16, 2.4},
                      [&style](Face face, double u, double v) -> std::optional<Rgba> {
                          // Dark lines every 4 units split the 16-unit seat into four planks.
                          bool plank = face == Face::top && wrap(v, 4) < 0.55;
                          // The pegs fall at u 2 and 14 and at v 2, 6, 10 and 14, which puts one
                          // at each end of every plank, midway between the dark lines.
                          bool peg =
                              face == Face::top && std::abs(wrap(u, 12) - 2) < 0.6 && std::abs(wrap(v, 4) - 2) < 0.6;
                          bool lip = face != Face::top && v < 0.8;
                          return faceColour(style, style.wood, face, plank || lip ? 1 : peg ? 2 : 0);
                      },
                      std::nullopt, {0, 0, 9.6});
    // The top mask comes from the seat alone, as the legs add nothing to the upper surface.
    Art art{Canvas(32, 28), CellKind::large, std::nullopt, seat.topMask};
    // The two images are layered without comparing depth, so the legs must go down first for the
    // seat to cover their upper ends. Both were made on a 32 by 28 canvas with the same anchor at
    // 16, 28, so they line up with no offset.
    art.image.draw(legs.image, 0, 0);
    art.image.draw(seat.image, 0, 0);
    // Outlining waits until both layers are in place, so the line follows the joined silhouette.
    art.image.outline(style(style.outline));
    return art;
}

Art hushPuppyArt(const ArtStyle& style) {
    // A spotted puppy curled up asleep on a buttoned cushion.
    Model model;
    model.parts.push_back(box({mid, mid, 2.0}, {7.4, 7.4, 2.0}, 1.8, style.blue));
    for (double x : {3.8, 12.2}) {
        for (double y : {3.8, 12.2}) {
            // The button centres sit just under the cushion's top at 4.0, leaving about half of
            // each showing as a low dome.
            model.parts.push_back(flatSphere({x, y, 3.95}, 0.55, style.blue.deep));
        }
    }
    model.parts.push_back(ellipsoid({7.0, 8.8, 6.6}, {5.2, 4.0, 2.8}, style.stone));
    model.parts.push_back(ellipsoid({6.0, 9.6, 8.6}, {2.4, 2.0, 1.1}, style.wood));
    model.parts.push_back(capsule({2.0, 11.2, 5.6}, {3.6, 13.6, 6.8}, 1.0, style.wood));
    model.parts.push_back(sphere({11.4, 5.8, 7.2}, 3.0, style.stone));
    model.parts.push_back(ellipsoid({13.8, 4.8, 6.4}, {1.6, 1.4, 1.2}, style.stone));
    model.parts.push_back(ellipsoid({10.0, 3.4, 7.2}, {1.6, 1.0, 2.4}, style.wood));
    model.parts.push_back(ellipsoid({12.4, 8.4, 7.6}, {1.2, 1.0, 2.0}, style.wood));
    model.parts.push_back(sphere({13.4, 8.6, 4.8}, 1.2, style.stone));
    model.parts.push_back(flatSphere({15.2, 4.2, 6.8}, 0.65, style.pupil));
    model.parts.push_back(flatSphere({13.0, 3.9, 8.3}, 0.45, style.pupil));
    return largeModelArt(model, style);
}

// Gives the colour of one point on the sandwich. On the sides the fillings are tested from the top
// down, so each test relies on the earlier ones having returned, and reordering them would change
// the layers. Every path returns a colour, so the block has no holes.
std::optional<Rgba> sandwichPixel(const ArtStyle& style, Face face, double u, double v) {
    if (face == Face::top) {
        // The top slice: a crust round the crumb, scattered with seeds.
        if (u < 1.1 || u > 14.9 || v < 1.1 || v > 14.9) {
            return style(style.wood.mid);
        }
        // The noise is looked up per 1.6 by 1.2 tile, so all points of a tile agree on whether it
        // holds a seed. The two `wrap` tests then confine the seed to one quarter of that tile.
        bool seed = patternNoise(int(u / 1.6), int(v / 1.2), 71) < 0.12 && wrap(u, 1.6) < 0.8 && wrap(v, 1.2) < 0.6;
        return style(seed ? style.stone.light : style.wood.light);
    }
    bool crumb = patternNoise(int(u * 1.5), int(v * 1.5), 73) < 0.2;
    // The upper edge of the lettuce waves between 3.6 and 4.6.
    double lettuce = 4.1 + std::sin(u * 2.1) * 0.5;
    // The row passed to the noise is fixed at 0, so a drip depends only on its 2.2-wide column and
    // runs unbroken down the side. It is 1.2 wide, centred in the column.
    bool drip = patternNoise(int(u / 2.2), 0, 79) < 0.35 && std::abs(wrap(u, 2.2) - 1.1) < 0.6;
    if (v < 2.6 || v > 8.2) {
        return faceColour(style, style.wood, face, crumb ? 1 : 0);
    }
    if (v > 7.0) {
        return faceColour(style, style.pink, face);
    }
    // Drips stop at 4.6, the highest point of the lettuce wave, so they cross the red layer but
    // never the green. At v 5, for instance, a point in a drip is gold and one beside it is red.
    if (v > 5.8 || (drip && v > 4.6)) {
        return faceColour(style, style.gold, face);
    }
    if (v > lettuce) {
        return faceColour(style, style.red, face, wrap(u, 3.3) < 0.5 ? 1 : 0);
    }
    return faceColour(style, style.green, face, wrap(u, 1.05) < 0.35 ? 1 : 0);
}

Art sandwichArt(const ArtStyle& style) {
    return largeBoxArt(style, [&style](Face face, double u, double v) { return sandwichPixel(style, face, u, v); });
}

Art barrierArt(bool alongX, bool disappearing, const ArtStyle& style) {
    // A fence of metal posts carrying two rails painted in hazard stripes.
    Vec3 size = alongX ? Vec3{15, 3.6, 12} : Vec3{3.6, 15, 12};
    // The offsets centre the fence on the block: 0.5 plus half of 15 is 8, and so is 6.2 plus half
    // of 3.6.
    Vec3 at = alongX ? Vec3{0.5, 6.2, 0} : Vec3{6.2, 0.5, 0};
    Art art = largeBoxArt(
        style,
        [&style, alongX](Face face, double u, double v) -> std::optional<Rgba> {
            // On top, u and v are the two floor directions, so the one that follows the fence has
            // to be picked; on the sides u already runs along the face.
            double along = face == Face::top ? (alongX ? u : v) : u;
            // The left face is the long one when the fence runs along x, the right face otherwise.
            // The remaining side is the narrow end, which `post` below turns into solid metal.
            bool runFace = face == Face::top || alongX == (face == Face::left);
            bool post = along < 1.6 || along > 13.4 || std::abs(along - 7.5) < 0.8 || !runFace;
            bool rail = (v > 7.6 && v < 11.2) || (v > 2.6 && v < 5.6) || face == Face::top;
            // Posts are tested before rails so that they pass in front of them. The top face is
            // left out and stays striped for its whole length.
            if (post && face != Face::top) {
                bool cap = v > 11.2;
                return faceColour(style, cap ? style.stone : style.metal, face, v < 0.8 ? 1 : 0);
            }
            // Returning no colour leaves the spaces between posts and rails open.
            if (!rail) {
                return std::nullopt;
            }
            // Adding height to the distance along the fence slants the stripes on the sides.
            bool stripe = wrap(along + v, 3.2) < 1.6;
            return faceColour(style, stripe ? style.red : style.stone, face);
        },
        size, at);
    if (disappearing) {
        fadeToGhost(art.image, style);
    }
    return art;
}

Art spikesArt(const ArtStyle& style) {
    // A riveted plate bristling with sharp cones.
    Art art = largeBoxArt(style,
                          [&style](Face face, double u, double v) -> std::optional<Rgba> {
                              // Rivets sit halfway up the 3-unit plate, at 2, 6, 10 and 14 along
                              // each side, in line with the rows of cones.
                              bool rivet =
                                  face != Face::top && std::abs(wrap(u, 4) - 2) < 0.5 && std::abs(v - 1.5) < 0.5;
                              bool rim = face == Face::top && (u < 0.8 || v < 0.8);
                              return faceColour(style, style.metal, face, rivet ? 2 : rim ? 1 : 0);
                          },
                          {16, 16, 3});
    Model model;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // The cones start at height 3, the top of the plate, so the two heights must change
            // together. A base radius of 1.7 on a 4-unit pitch leaves 0.6 of plate between
            // neighbours.
            model.parts.push_back(cone({2 + i * 4.0, 2 + j * 4.0, 3}, 1.7, 7.5, style.stone));
        }
    }
    // The anchor 16, 28 is the one the other 32 by 28 art here uses, which keeps the cones in
    // register with the plate beneath.
    drawModelOver(art, model, style, 16, 28);
    return art;
}

Art toasterArt(int frame, const ArtStyle& style) {
    // A chrome toaster; while it is live its slots glow and the toast rises (frame 1) and pops (frame 2).
    bool live = frame > 0;
    Model model;
    model.parts.push_back(box({mid, mid, 5.6}, {6.9, 5.8, 5.6}, 2.2, style.metal));
    model.parts.push_back(box({mid, mid, 0.5}, {6.2, 5.2, 0.5}, 0.4, style.stone));
    for (double y : {5.6, 10.4}) {
        // The slot is a thin slab straddling the body's top at 11.2. Any lower and the body would
        // hide it.
        model.parts.push_back(flatBox({mid, y, 11.2}, {4.6, 0.9, 0.1}, live ? style.red.mid : style.metal.deep));
        if (live) {
            // `top` is the upper edge of the toast, whose full height is 4.8. Frame 1 shows 1.2 of
            // it above the body and frame 2 shows 4.0; its lower edge is then at 10.4, still
            // inside the slot.
            double top = frame == 1 ? 12.4 : 15.2;
            model.parts.push_back(box({mid, y, top - 2.4}, {3.9, 0.85, 2.4}, 0.8, style.wood));
        }
    }
    // The lever pokes out of the low y side, which faces the viewer, and is pushed down while the
    // toaster is live.
    model.parts.push_back(box({12.0, 2.0, live ? 4.0 : 8.0}, {1.0, 0.5, 0.5}, 0.2, style.red));
    return largeModelArt(model, style);
}

Art volcanoArt(int frame, const ArtStyle& style) {
    // A squat cone of dark rock round a crater; live, lava fills the crater, runs down the lit flank and spits.
    bool live = frame > 0;
    const double height = 11.5;
    const double base = 7.8;
    Model model;
    model.parts.push_back(cone({mid, mid, 0}, base, height, style.metal));
    // This reaches up to 11.6, just over the cone's tip at 11.5, so it swallows the point and
    // leaves a blunt, coloured summit.
    model.parts.push_back(ellipsoid({mid, mid, 10.1}, {2.6, 2.6, 1.5}, live ? style.red : style.stone));
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * pi / 5 + 0.4;
        model.parts.push_back(sphere({mid + std::cos(a) * 6.6, mid + std::sin(a) * 6.6, 0.9}, 1.5, style.metal));
    }
    if (live) {
        // Finds a point on the cone's surface at height z and angle `turn`, moved out by 0.2 so
        // that the lava is not buried in the rock. At z 4.6 the cone has narrowed to 0.6 of its
        // base, so the radius is 4.68 plus 0.2.
        auto flank = [&](double z, double turn) {
            double r = base * (1 - z / height) + 0.2;
            return Vec3{mid + std::cos(turn) * r, mid + std::sin(turn) * r, z};
        };
        // The flows run down the flanks turned to the viewer, so that they are seen rather than edge-on.
        model.parts.push_back(capsule(flank(9.4, -2.0), flank(4.6, -2.2), 0.75, style.red));
        // Starts exactly where the previous flow ends, making one stream that bends and thins on
        // its way down.
        model.parts.push_back(capsule(flank(4.6, -2.2), flank(1.2, -1.9), 0.65, style.red));
        model.parts.push_back(capsule(flank(9.0, -2.9), flank(5.8, -3.1), 0.6, style.red));
        // In frame 2 the two blobs fly higher and further apart than in frame 1.
        double rise = frame == 1 ? 12.6 : 14.2;
        double spread = frame == 1 ? 0.6 : 1.8;
        model.parts.push_back(sphere({mid + spread, mid - spread, rise}, 1.3, style.red));
        model.parts.push_back(sphere({mid - spread, mid + spread * 0.5, rise - 0.8}, 1.2, style.red));
    }
    return largeModelArt(model, style);
}

} // namespace

std::optional<Art> drawSceneryArt(const std::string& id, const ArtStyle& style) {
    if (id == "drum") {
        return drumArt(style);
    }
    if (id == "puck") {
        return puckArt(style);
    }
    if (id == "cube") {
        return crateArt(style);
    }
    if (id == "sticks") {
        return sticksArt(style);
    }
    if (id == "stepStool") {
        return stepStoolArt(style);
    }
    if (id == "hushPuppy") {
        return hushPuppyArt(style);
    }
    if (id == "sandwich") {
        return sandwichArt(style);
    }
    if (id == "spikes") {
        return spikesArt(style);
    }
    if (id == "barrier.d0" || id == "barrier.d2" || id == "barrier.d0.disappearing" ||
        id == "barrier.d2.disappearing") {
        // The tests above guarantee that index 9, just after "barrier.d", holds 0 or 2, so reading
        // it cannot run past the end. 0 means the fence runs along x.
        return barrierArt(id[9] == '0', endsWith(id, ".disappearing"), style);
    }
    if (id == "toaster.1" || id == "toaster.2" || id == "toaster.disabled") {
        // The last character is turned into frame 1 or 2, which works only because the accepted
        // ids are listed in full. The disabled form becomes frame 0, which is drawn as not live.
        return toasterArt(id == "toaster.disabled" ? 0 : id.back() - '0', style);
    }
    if (id == "volcano.1" || id == "volcano.2" || id == "volcano.disabled") {
        return volcanoArt(id == "volcano.disabled" ? 0 : id.back() - '0', style);
    }
    return std::nullopt;
}

} // namespace tw::art
