// The two heroes, their bubbles and sparkles, and the reincarnation fish, modelled from rounded parts and
// ray-marched in every facing.
#include "art.h"
#include "box_art.h"
#include "iso_render.h"
#include "model_parts.h"

#include <cmath>
#include <numbers>

namespace tw::art {

namespace {

using Kind = Part::Kind;

/// Per-frame pose of a hero.
struct Pose {
    int walk = 2; // walking frame 1-3 (2 = legs together)
    bool falling = false;
    bool blinking = false;
    double look = 0; // pupils to the character's left (+) or right (-)
};

const double center = 6;

/// Eyes on the front of a head of radius `headR`: whites set `spread` apart and `height` above its centre,
/// pupils turned by `pose.look`; a blink shuts them into a lid-coloured line.
void addEyes(Model& model, const ArtStyle& style, Vec3 head, double headR, double spread, double height, double size,
             const Pose& pose, const Ramp& lid) {
    double glance = pose.look * 0.55;
    for (int side : {-1, 1}) {
        Vec3 eye{head.x + headR * 0.78, head.y + side * spread + glance, head.z + height};
        if (pose.blinking) {
            model.parts.push_back(ellipsoid(eye, {size * 0.75, size * 0.9, size * 0.95}, lid));
            model.parts.push_back(flatSphere(eye + Vec3{size * 0.55, 0, -size * 0.25}, size * 0.42, lid.deep));
            continue;
        }
        model.parts.push_back(
            {Kind::ellipsoid, eye, {size * 0.8, size * 0.8, size * 1.05}, 0, 0, nullptr, style.eyeWhite});
        model.parts.push_back(
            flatSphere(eye + Vec3{size * 0.62, pose.look * size * 0.45, -size * 0.05}, size * 0.55, style.pupil));
    }
}

/// One foot of a walking cycle: frame 1 puts the `side` foot forward, frame 3 back, frame 2 together.
double stride(const Pose& pose, int side, double reach) {
    return pose.walk == 1 ? side * reach : pose.walk == 3 ? -side * reach : 0;
}

Model tibbitModel(const ArtStyle& style, const Pose& pose) {
    // Nearly all head: a big round face with broad ear-flaps hanging at its sides (spread like wings to glide
    // while falling), a little curl on top and two short legs in white boots.
    Model model;
    const Ramp& skin = style.tibbitSkin;
    double bob = pose.walk == 2 ? 0 : 0.5;
    double headR = style.rounded ? 5.6 : 5.4;
    Vec3 head{center, center, 7.6 + bob};
    model.parts.push_back(sphere(head, headR, skin));
    // A pale muzzle round the mouth: the face reads from every front facing.
    model.parts.push_back(ellipsoid({center + 3.6, center, head.z - 1.6}, {1.6, 2.2, 1.4}, style.stone));
    model.parts.push_back(flatSphere({center + 5.0, center, head.z - 1.2}, 0.75, style.pink.mid));
    addEyes(model, style, head, headR, 2.1, 0.8, 1.75, pose, skin);
    for (int side : {-1, 1}) {
        if (pose.falling) {
            Vec3 ear{center - 0.6, center + side * 6.6, head.z + 2.0};
            model.parts.push_back(ellipsoid(ear, {2.6, 2.9, 0.8}, skin));
        } else {
            double flap = pose.walk == 2 ? 0 : side * stride(pose, 1, 0.5);
            Vec3 ear{center - 0.7 + flap, center + side * 5.7, head.z - 1.6};
            model.parts.push_back(ellipsoid(ear, {2.1, 1.0, 3.5}, skin));
            model.parts.push_back(ellipsoid(ear + Vec3{0.9, side * 0.1, -0.2}, {1.2, 0.75, 2.5}, style.pink));
        }
    }
    model.parts.push_back(capsule({center - 0.4, center, head.z + headR - 0.6},
                                  {center - 2.0, center, head.z + headR + 1.2}, 0.85, skin));
    model.parts.push_back(sphere({center - 1.0, center, head.z + headR + 1.9}, 1.05, skin));
    for (int side : {-1, 1}) {
        double step = stride(pose, side, 1.7);
        double dangle = pose.falling ? -0.7 : 0;
        Vec3 hip{center + step * 0.3, center + side * 1.8, 2.6 + bob};
        Vec3 foot{center + step + 0.3, center + side * 2.0, 0.95 + dangle + (step > 0 ? 0.35 : 0)};
        model.parts.push_back(capsule(hip, foot, 0.85, skin));
        model.parts.push_back(ellipsoid(foot + Vec3{0.7, 0, -0.05}, {1.8, 1.15, 0.9}, style.stone));
    }
    return model;
}

Model wendleModel(const ArtStyle& style, const Pose& pose) {
    // Long, low and sturdy: a sausage of a body on four stubby legs with big feet, a blunt snout, round ears
    // and a tufted tail held up behind.
    Model model;
    const Ramp& skin = style.wendleSkin;
    double bob = pose.walk == 2 ? 0 : 0.4;
    model.parts.push_back(ellipsoid({center - 0.6, center, 4.6 + bob}, {5.6, 3.4, 2.8}, skin));
    Vec3 head{center + 4.3, center, 7.0 + bob};
    double headR = style.rounded ? 3.4 : 3.2;
    model.parts.push_back(sphere(head, headR, skin));
    model.parts.push_back(ellipsoid({center + 7.0, center, head.z - 1.2}, {1.6, 1.9, 1.3}, style.red));
    model.parts.push_back(flatSphere({center + 8.5, center, head.z - 0.8}, 0.7, style.red.deep));
    for (int side : {-1, 1}) {
        double perk = pose.falling ? 1.2 : 0;
        model.parts.push_back(
            ellipsoid({center + 3.4, center + side * 2.6, head.z + 2.5 + perk}, {1.0, 1.1, 1.3}, skin));
    }
    addEyes(model, style, head, headR, 1.35, 0.9, 1.05, pose, skin);
    for (int front : {-1, 1}) {
        for (int side : {-1, 1}) {
            // Diagonal pairs move together, the trot of a four-legged walker.
            double step = stride(pose, front * side, 1.4);
            double splay = pose.falling ? side * 1.0 : 0;
            double dangle = pose.falling ? -0.7 : 0;
            Vec3 hip{center - 0.6 + front * 3.4, center + side * 2.2, 3.0 + bob};
            Vec3 foot{hip.x + step, hip.y + side * 0.3 + splay, 1.0 + dangle};
            model.parts.push_back(capsule(hip, foot, 1.05, skin));
            model.parts.push_back(ellipsoid(foot + Vec3{0.8, 0, -0.05}, {1.9, 1.25, 0.95}, style.red));
        }
    }
    double wag = pose.walk == 1 ? 0.8 : pose.walk == 3 ? -0.8 : 0;
    model.parts.push_back(
        capsule({center - 5.6, center, 5.4 + bob}, {center - 7.2, center + wag, 5.8 + bob}, 0.6, skin));
    model.parts.push_back(sphere({center - 7.6, center + wag, 6.0 + bob}, 1.0, style.red));
    return model;
}

Art facingModelArt(Model model, int facing, const ArtStyle& style, double lift = 0) {
    model.turn = facingTurn(facing);
    model.pivot = {center, center, 0};
    return smallModelArt(model, style, lift);
}

std::optional<Art> heroArt(const std::string& who, const std::string& action, int facing, int frame,
                           const ArtStyle& style) {
    Pose pose;
    if (action == "walking") {
        pose.walk = frame;
    } else if (action == "falling") {
        pose.falling = true;
    } else if (action == "blinking") {
        pose.blinking = true;
    } else if (action == "looking1") {
        pose.look = 1;
    } else if (action == "looking2") {
        pose.look = -1;
    } else if (action != "standing") {
        return std::nullopt;
    }
    Model model = who == "tibbit" ? tibbitModel(style, pose) : wendleModel(style, pose);
    return facingModelArt(model, facing, style, pose.falling ? 1 : 0);
}

/// Clusters of bubbles for fading heroes and bubble-riding monsters: `spread` pushes them apart.
Art bubbleArt(const Ramp& ramp, int count, double spread, double size, int seed, const ArtStyle& style,
              double rise = 0) {
    Model model;
    for (int i = 0; i < count; ++i) {
        double a = patternNoise(i, seed, 61) * 2 * std::numbers::pi;
        double d = spread * (0.4 + 0.6 * patternNoise(i, seed, 67));
        double r = size * (0.5 + 0.6 * patternNoise(i, seed, 71));
        model.parts.push_back(sphere(
            {center + std::cos(a) * d, center + std::sin(a) * d, 3 + rise + patternNoise(i, seed, 73) * 6}, r, ramp));
    }
    return smallModelArt(model, style);
}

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

Model fishModel(const ArtStyle& style, int frame, bool dead) {
    // A round-bellied fish with a forked tail that flaps between frames; dead, it lies on its side.
    Model model;
    double flap = dead ? 0 : (frame == 1 ? 1.6 : -1.6);
    double z = dead ? 2.4 : 5.0;
    model.parts.push_back(ellipsoid({center, center, z}, {4.8, 2.0, dead ? 2.0 : 3.2}, style.blue));
    model.parts.push_back(ellipsoid({center + 0.6, center, z - 1.2}, {3.4, 1.6, 1.8}, style.stone));
    for (int fork : {-1, 1}) {
        model.parts.push_back(
            capsule({center - 4.2, center, z}, {center - 6.6, center + flap, z + fork * 2.0}, 0.75, style.blue));
    }
    model.parts.push_back(ellipsoid({center - 0.6, center, z + 3.0}, {2.0, 0.5, 1.0}, style.blue));
    for (int side : {-1, 1}) {
        model.parts.push_back(flatSphere({center + 3.0, center + side * 1.4, z + 0.8}, dead ? 0.6 : 0.8,
                                         dead ? style.outline : style.eyeWhite));
        if (!dead) {
            model.parts.push_back(flatSphere({center + 3.5, center + side * 1.5, z + 0.8}, 0.45, style.pupil));
        }
    }
    if (dead) {
        // Belly up: the fins stick into the air.
        model.parts.push_back(ellipsoid({center, center, z + 1.8}, {1.4, 0.5, 1.2}, style.stone));
    }
    model.turn = -std::numbers::pi * 3 / 4;
    return model;
}

Art modelArt(Model model, const ArtStyle& style, double lift = 0) {
    if (model.turn != 0) {
        model.pivot = {center, center, 0};
    }
    return smallModelArt(model, style, lift);
}

} // namespace

std::optional<Art> drawCreatureArt(const std::string& id, const ArtStyle& style) {
    std::vector<std::string> w;
    for (std::size_t start = 0;;) {
        auto dot = id.find('.', start);
        w.push_back(id.substr(start, dot - start));
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    auto number = [](const std::string& word) { return std::atoi(word.c_str()); };
    if ((w[0] == "tibbit" || w[0] == "wendle") && w.size() >= 3) {
        int facing = facingOf(w[2]);
        if (facing < 0) {
            return std::nullopt;
        }
        return heroArt(w[0], w[1], facing, w.size() > 3 ? number(w[3]) : 2, style);
    }
    if (w[0] == "bubbles" && w.size() == 3) {
        int n = number(w[2]);
        if (w[1] == "tibbit" || w[1] == "wendle") {
            const Ramp& ramp = w[1] == "tibbit" ? style.blue : style.pink;
            return bubbleArt(ramp, 9 - n, 1.5 + n * 0.9, 3.0 - n * 0.3, n, style, n * 0.8);
        }
        if (w[1] == "white") {
            return bubbleArt(style.stone, 6, 1.5 + n * 1.2, 2.8 - n * 0.4, n + 20, style, n);
        }
        if (w[1] == "jetpack") {
            return bubbleArt(style.red, 6, 3.0, 2.0 + 0.3 * (n % 2), n + 40, style, -2 + n * 0.3);
        }
        if (w[1] == "blueGreen") {
            return bubbleArt(style.green, 7, 3.4, 2.9, n + 50, style, n * 0.5);
        }
        if (w[1] == "cold") {
            return bubbleArt(style.blue, 8, 3.6, 3.0, n + 60, style, n * 0.4);
        }
        return std::nullopt;
    }
    if ((w[0] == "shine" || w[0] == "particle") && w.size() == 3 && (w[1] == "tibbit" || w[1] == "wendle")) {
        const Ramp& ramp = w[1] == "tibbit" ? style.blue : style.pink;
        int n = number(w[2]);
        if (w[0] == "shine") {
            return sparkleArt(style, style.gold, n, 6, 6 + (n % 3));
        }
        Art art{Canvas(24, 24), CellKind::small, std::nullopt, Canvas(24, 24)};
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
    if (w[0] == "fish" && w.size() == 2) {
        return modelArt(fishModel(style, w[1] == "dead" ? 1 : number(w[1]), w[1] == "dead"), style);
    }
    return std::nullopt;
}

} // namespace tw::art
