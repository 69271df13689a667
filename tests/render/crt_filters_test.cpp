// Each CRT program run on a small picture through the GL driver and checked, pixel by pixel, against its formula
// worked out here in double precision on the same input pixels (sampled nearest, clamped at the edges).
#include "offscreen_gl.h"
#include "render/gfx/crt_filters.h"
#include "render/screen/crt_filter_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace tw::gfx {
namespace {

// Renders a 16 by 12 picture through a filter, reads the pixels back and compares them with the
// same formula computed on the CPU. expectMatches drives this: it builds the picture, has run draw
// it, then calls the formula once per pixel with both the pixel position and the normalised
// coordinate of its centre. The picture carries a flag that its sampling sets and expectMatches
// clears before each pixel, so that ambiguous texture reads are left out. The noise test calls run
// directly and checks value ranges, and the last test only inspects the settings of the assembled
// chain.
constexpr int width = 16;
constexpr int height = 12;

using Rgb = std::array<double, 3>;

struct Picture {
    std::array<Rgb, width * height> pixels;

    // Positions outside the picture give the nearest border pixel, so formulas can read neighbours
    // at x - 1 or y + 1 without checks: at(-1, 5) reads index 80, the start of row 5.
    Rgb at(int x, int y) const { return pixels[std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1)]; }
    /// Nearest texel at a normalised coordinate, as the GL texture samples it. A coordinate on a texel edge may
    /// fall either way on the GPU; such a pixel is not compared.
    Rgb sample(double u, double v) const {
        // Measured in texels: u = 0.25 is exactly 4 texels across, the border between columns 3
        // and 4, and counts as an edge.
        const auto onEdge = [](double texels) { return std::abs(texels - std::round(texels)) < 1e-3; };
        // The flag is only ever raised here, so one doubtful read among many marks the whole
        // pixel. The caller has to clear it.
        onTexelEdge = onTexelEdge || onEdge(u * width) || onEdge(v * height);
        return at(static_cast<int>(std::floor(u * width)), static_cast<int>(std::floor(v * height)));
    }
    // Mutable because formulas receive the picture as const, yet sampling must still report back.
    mutable bool onTexelEdge = false;
};

/// Smooth ramps with one bright corner, so that thresholds (bloom's cut-off, the mask's fade) fall inside.
Picture testPicture() {
    Picture picture;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int r = std::min(255, x * 17);
            const int g = std::min(255, y * 21);
            // Blue jumps between two levels along every fourth diagonal, which gives neighbour
            // reads hard edges to get wrong, unlike the smooth red and green ramps.
            const int b = (x + y) % 4 == 0 ? 240 : 60;
            picture.pixels[y * width + x] = {r / 255.0, g / 255.0, b / 255.0};
        }
    }
    return picture;
}

Image imageOf(const Picture& picture) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = picture.at(x, y);
            // Rounds because n / 255.0 * 255 can land just below n, and truncation would then lose
            // a step.
            const auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
            image.setRgba(x, y, byte(c[0]) << 24 | byte(c[1]) << 16 | byte(c[2]) << 8 | 0xff);
        }
    }
    return image;
}

Image run(const ShaderFilter& filter, const Picture& picture) {
    // The shared 32 by 32 surface is larger than the picture, which occupies only one corner of
    // it.
    Renderer& renderer = testing::OffscreenGl::instance(32, 32).renderer();
    Node root;
    Node* pass = root.add(std::make_unique<Node>());
    auto sprite = std::make_unique<Sprite>(wholeTexture(std::make_shared<Texture>(imageOf(picture))));
    // With the anchor at the corner, picture pixel (x, y) lands on output pixel (x, y), which the
    // comparison relies on.
    sprite->anchor = {0, 0};
    pass->add(std::move(sprite));
    pass->filters = {std::make_shared<Filter>(filter)};
    // Fixes the filtered area to the picture, so normalised coordinates run from 0 to 1 over 16 by
    // 12 pixels, just as the formulas assume.
    pass->filterArea = Rect{0, 0, width, height};
    renderer.render(root, 0x000000ff);
    return renderer.readPixels();
}

// The same curve as GLSL's smoothstep. e0 must differ from e1, or the division fails. For example,
// smoothstep(0.5, 1, 0.625) has t = 0.25 and gives 0.15625.
double smoothstep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
// An unweighted average, not the weighted grey that the colour adjustment formula uses.
double mean(const Rgb& c) {
    return (c[0] + c[1] + c[2]) / 3;
}

using Formula = std::function<Rgb(const Picture&, int x, int y, double u, double v)>;

/// The largest difference, in 0-255 steps, between the program and the formula over the whole picture.
void expectMatches(const ShaderFilter& filter, const Formula& formula, double tolerance, const char* what) {
    const Picture picture = testPicture();
    const Image out = run(filter, picture);
    double worst = 0;
    int worstX = 0;
    int worstY = 0;
    int compared = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.onTexelEdge = false;
            // Adding 0.5 gives the pixel's centre, the point at which the GPU evaluates a
            // fragment.
            const Rgb expected = formula(picture, x, y, (x + 0.5) / width, (y + 0.5) / height);
            if (picture.onTexelEdge) {
                continue;
            }
            ++compared;
            const std::uint8_t* p = out.at(x, y);
            for (int i = 0; i < 3; ++i) {
                // The formula may leave 0 to 1, but the stored pixel cannot, so the expected value
                // is clamped first. Alpha is not compared.
                const double difference = std::abs(p[i] - std::clamp(expected[i], 0.0, 1.0) * 255);
                if (difference > worst) {
                    worst = difference;
                    worstX = x;
                    worstY = y;
                }
            }
        }
    }
    EXPECT_LE(worst, tolerance) << what << " at (" << worstX << ", " << worstY << ")";
    // More than 96 of the 192 pixels must really be compared. Otherwise a formula that marked
    // every pixel as doubtful would pass with a worst difference of 0.
    EXPECT_GT(compared, width * height / 2) << what;
}

TEST(CrtFilters, EachProgramFollowsItsFormula) {
    expectMatches(
        colourAdjustmentFilter({.gamma = 1.1, .saturation = 1.35, .brightness = 1.5}),
        [](const Picture& p, int x, int y, double, double) {
            Rgb c = p.at(x, y);
            for (double& v : c) {
                v *= 1.5;
            }
            // Grey is taken after the brightness step, so the order of these loops matters.
            const double grey = c[0] * 0.299 + c[1] * 0.587 + c[2] * 0.114;
            for (double& v : c) {
                // Saturation above 1 can push a channel below zero: with grey 0.3, a channel at 0
                // becomes 0.3 - 0.3 x 1.35 = -0.105. Without the max, pow would return NaN for it.
                v = std::pow(std::max(0.0, grey + (v - grey) * 1.35), 1 / 1.1);
            }
            return c;
        },
        1.5, "colour adjustment");

    for (const double pixelHeight : {1.0, 3.0}) {
        expectMatches(
            scanlinesFilter({.pixelHeight = pixelHeight, .gapBrightness = 0.5}),
            [pixelHeight](const Picture& p, int x, int y, double, double v) {
                // Brightness softened over the four neighbours. The weights 0.5 + 4 x 0.125 add up
                // to 1.
                const double l = 0.5 * mean(p.at(x, y)) + 0.125 * (mean(p.at(x + 1, y)) + mean(p.at(x - 1, y)) +
                                                                   mean(p.at(x, y + 1)) + mean(p.at(x, y - 1)));
                const double y2 = std::fmod(v * height / pixelHeight, 2.0);
                // Distance from the middle of the current line, from 0 at the middle to 0.5 at its
                // border. With a pixel height of 3, rows 0, 1 and 2 give 1/3, 0 and 1/3. With a
                // height of 1 every row gives 0.
                const double k = std::abs(y2 - (y2 <= 1 ? 0.5 : 1.5));
                const double t = 0.5 * (1 - l);
                // Brighter surroundings mean a smaller t, hence a wider bright band but less
                // boost. At l = 0.5, t is 0.25 and the boost is 1 + (1/3) x 0.5, about 1.17. As t
                // never exceeds 0.5, the divisor stays well above zero.
                const double boost = 1 + t / (1 - t) * (1 - 0.5);
                const double band = smoothstep(t - 0.125, t + 0.125, k);
                Rgb c = p.at(x, y);
                for (double& channel : c) {
                    // Blends from the gap level (band 0) to the boosted level (band 1).
                    channel = channel * 0.5 + (channel * boost - channel * 0.5) * band;
                }
                return c;
            },
            1.5, "scanlines");
    }

    expectMatches(
        phosphorMaskFilter({.pixelWidth = 3.3, .maskBrightness = 0.6, .samples = 2, .transitionWidth = 0.2}),
        [](const Picture& p, int x, int y, double u, double) {
            const double w = 0.2 / 6;
            Rgb mask{};
            for (int i = 0; i < 2; ++i) {
                // The two samples sit a quarter pixel to the left and right of the centre, which
                // softens the stripes.
                const double at = u + ((i + 0.5) / 2 - 0.5) / width;
                const double q = at * width / 3.3 - std::floor(at * width / 3.3);
                // Red, green and blue each own a third of the 3.3-pixel period, with soft borders.
                // The two transitions do not overlap (0.367 is below 0.633), so the three weights
                // always add up to 1.
                const double weights[3] = {1 - smoothstep(1.0 / 3 - w, 1.0 / 3 + w, q),
                                           smoothstep(1.0 / 3 - w, 1.0 / 3 + w, q) *
                                               (1 - smoothstep(2.0 / 3 - w, 2.0 / 3 + w, q)),
                                           smoothstep(2.0 / 3 - w, 2.0 / 3 + w, q)};
                for (int c = 0; c < 3; ++c) {
                    mask[c] += (0.6 + (1 - 0.6) * weights[c]) / 2;
                }
            }
            const Rgb colour = p.at(x, y);
            Rgb masked;
            for (int c = 0; c < 3; ++c) {
                // Divides by the mask's average, 2.2 / 3 or about 0.733, to win back the
                // brightness the mask takes away.
                masked[c] = colour[c] * mask[c] / ((1 + 2 * 0.6) / 3);
            }
            // That division can lift a channel to about 1.36. Dividing all three by the largest
            // keeps their proportions, where clamping each alone would shift the hue.
            const double top = std::max({1.0, masked[0], masked[1], masked[2]});
            // Pale pixels fade back to their unmasked colour: not at all up to a mean of 0.5, by
            // half at 0.75, fully at 1.
            const double keep = smoothstep(0.5, 1, mean(colour));
            Rgb out;
            for (int c = 0; c < 3; ++c) {
                out[c] = masked[c] / top + (colour[c] - masked[c] / top) * keep;
            }
            return out;
        },
        1.5, "phosphor mask");

    expectMatches(
        bloomFilter({.radius = 2, .cutOff = 0.8, .intensity = 0.1, .edgeBlur = 1}),
        [](const Picture& p, int x, int y, double u, double v) {
            const double d = std::hypot(u - 0.5, v - 0.5);
            // The last factor is 1 plus the edge blur. Spread is 2 at the centre and grows to 3 in
            // the corners, where d squared is 0.5.
            const double spread = (d * d + 1) * (1 + 1);
            Rgb sum{};
            double total = 0;
            for (int i = 0; i < 12; ++i) {
                // Twelve samples: four on the axes at distance 0.7, then eight at 22.5 degrees and
                // every 45 degrees after that at distance 1. In the middle of the picture the
                // inner four reach 0.7 x 2 x 2 = 2.8 pixels out.
                const double a = i < 4 ? i * std::numbers::pi / 2 : (22.5 + (i - 4) * 45) * std::numbers::pi / 180;
                const double distance = i < 4 ? 0.7 : 1.0;
                const double offsetU = distance * std::cos(a) / width * 2 * spread;
                const double offsetV = distance * std::sin(a) / height * 2 * spread;
                const Rgb s = p.sample(u + offsetU, v + offsetV);
                // The inner samples dominate, and a sample whose brightest channel is 0.4 or less
                // adds nothing.
                const double weight = (i < 4 ? 3.5 : 0.1) * smoothstep(0.4, 0.9, std::max({s[0], s[1], s[2]}));
                for (int c = 0; c < 3; ++c) {
                    sum[c] += s[c] * weight;
                }
                total += weight;
            }
            Rgb out = p.at(x, y);
            for (int c = 0; c < 3; ++c) {
                // When all twelve samples are dark the total is 0. The lower bound avoids 0 / 0,
                // and the glow is then simply zero.
                out[c] += sum[c] / std::max(total, 0.001) * 0.1 * spread;
            }
            return out;
        },
        1.5, "bloom");

    expectMatches(
        vignetteFilter({.intensity = 0.4, .radius = 0.7}),
        [](const Picture& p, int x, int y, double u, double v) {
            // Falls from 1 at the centre to 0 at a distance of 0.35, half the radius. Beyond that,
            // corners included, every channel stays at 0.6 of its value.
            const double factor = std::clamp(1 - 2 * std::hypot(u - 0.5, v - 0.5) / 0.7, 0.0, 1.0);
            Rgb c = p.at(x, y);
            for (double& channel : c) {
                channel *= 0.6 + 0.4 * factor;
            }
            return c;
        },
        1.5, "vignette");

    expectMatches(
        curvatureFilter({.x = 0.13, .y = 0.12, .multisampling = true}),
        [](const Picture& p, int, int, double u, double v) {
            // Bends one coordinate outwards by its squared distance from the centre, then shrinks
            // it slightly. For a corner, 0.5 becomes 0.5325 and then about 0.517, which falls
            // outside the picture.
            const auto at = [&p](double pu, double pv) {
                double nx = pu - 0.5;
                double ny = pv - 0.5;
                const double r2 = nx * nx + ny * ny;
                nx = (nx + nx * 0.13 * r2) * (1 - 0.23 * 0.13) + 0.5;
                ny = (ny + ny * 0.12 * r2) * (1 - 0.23 * 0.12) + 0.5;
                // Outside the picture the result is black, so this test must come before sample,
                // whose clamping would smear the border pixels outwards.
                return nx < 0 || nx > 1 || ny < 0 || ny > 1 ? Rgb{} : p.sample(nx, ny);
            };
            const double hu = 0.5 / width;
            const double hv = 0.5 / height;
            // Each of the five points is bent on its own, half a pixel apart before bending. If
            // any one lands on a texel edge, the whole pixel is skipped.
            const Rgb samples[5] = {at(u, v), at(u + hu, v), at(u - hu, v), at(u, v + hv), at(u, v - hv)};
            Rgb out{};
            for (int s = 0; s < 5; ++s) {
                for (int c = 0; c < 3; ++c) {
                    out[c] += samples[s][c] * (s == 0 ? 0.5 : 0.125);
                }
            }
            return out;
        },
        1.5, "curvature");

    expectMatches(
        raiseBlackPointFilter({.blackPoint = 0.03}),
        [](const Picture& p, int x, int y, double, double) {
            Rgb c = p.at(x, y);
            for (double& channel : c) {
                // Black rises to 0.03 while white stays at 0.97 + 0.03 = 1, so the range is
                // squeezed and nothing clips.
                channel = channel * 0.97 + 0.03;
            }
            return c;
        },
        1.5, "black point");
}

TEST(CrtFilters, NoiseAddsOnlyStrongGrainAndMovesWithItsFrames) {
    // A grey picture: where the hash of a cell is 0.7 or more, that channel rises by up to the intensity.
    ShaderFilter noise = noiseFilter({.intensity = 0.5, .framesPerSecond = 29.97, .scale = -1});
    const auto grainAt = [&noise](double ms) {
        // The time must be set before the filter is drawn, since it decides which noise frame
        // appears.
        setNoiseTime(noise, ms);
        Picture grey;
        grey.pixels.fill({0.25, 0.25, 0.25});
        return run(noise, grey);
    };
    // A frame lasts about 33.4 ms, so 0 and 20 ms share the first one and 40 ms falls in the
    // second.
    const Image first = grainAt(0);
    const Image sameFrame = grainAt(20);
    const Image nextFrame = grainAt(40);
    int raised = 0;
    int changed = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                const int value = first.at(x, y)[c];
                // 0.25 + 0.5 x [0.7, 1): nothing in between.
                EXPECT_TRUE(value == 64 || (value >= 153 && value <= 192)) << value;
                // The untouched grey is stored as 64, since 0.25 x 255 = 63.75 rounds up. Anything
                // above that is grain.
                raised += value > 64 ? 1 : 0;
                EXPECT_EQ(sameFrame.at(x, y)[c], value) << "one noise frame lasts 1000 / 29.97 ms";
                changed += nextFrame.at(x, y)[c] != value ? 1 : 0;
            }
        }
    }
    EXPECT_GT(raised, 0);
    // Fewer than half of the 576 channel values may be raised, so the grain stays sparse.
    EXPECT_LT(raised, width * height * 3 / 2);
    EXPECT_GT(changed, 0);
}

TEST(CrtFilters, TheChainHasItsNinePassesOnlyWhenOn) {
    render::Upscale upscale;
    upscale.gameEngineUpscale = 4;
    EXPECT_TRUE(render::crtFilterChain(false, upscale).empty());
    const auto chain = render::crtFilterChain(true, upscale);
    // Fatal, because the lines below index into the chain up to 8.
    ASSERT_EQ(chain.size(), 9u);
    // These positions fix the order of the passes as well as their values. At an upscale of 4 the
    // scanline height is 4, the mask width 4.4 and the bloom radius 4 / 6. The last two have no
    // exact float form, hence the tolerant comparison.
    EXPECT_EQ(chain[2].uniforms.at("uPixelHeight"), std::vector<float>{4.0f});
    EXPECT_FLOAT_EQ(chain[3].uniforms.at("uPixelWidth")[0], 4.4f);
    EXPECT_FLOAT_EQ(chain[4].uniforms.at("uRadius")[0], 4.0f / 6);
    EXPECT_FLOAT_EQ(chain[8].uniforms.at("uBrightness")[0], 1.5f);
    EXPECT_EQ(render::maximumCanvasUpscale(true), 6);
}

} // namespace
} // namespace tw::gfx
