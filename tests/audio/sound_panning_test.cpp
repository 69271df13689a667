// The item panning law: screen position to panner position, and what the panner does with it.
#include "audio/master_limiter.h"
#include "audio/sound_panning.h"
#include "headless_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tw::audio {
namespace {

TEST(SoundPanning, ItemPositionFollowsScreenXHeightAndDepth) {
    struct Case {
        ItemSoundPlace place;
        SoundPosition expected;
    };
    // y at floor level: n(0, -12, 120) = 24/132 - 1.
    const double floorY = 24.0 / 132 - 1;
    const Case cases[] = {
        {{0, 0, 0, 0}, {0.0, floorY, -0.3}},
        {{16, 0, 60, -16}, {-0.3, 1.0 / 11, -0.2625}}, // +x runs up-left on screen
        {{0, 16, 0, 16}, {0.3, floorY, -0.2625}},      // +y runs up-right
        {{8, 8, 120, 0}, {0.0, 1.0, -0.2625}},
        {{16, 0, 0, 16, 0, 1}, {0.3, floorY, -0.2625}}, // a quarter turn brings +x to the right
        {{64, 0, 0, -64, 1, 0, 64}, {-0.3, floorY, -0.15}},
        {{128, 128, -12, 0}, {0.0, -1.0, 0.3}},
        {{0, 0, 0, 8}, {0.15, floorY, -0.3}}, // x follows the screen position given, z the depth
    };
    for (const auto& c : cases) {
        const SoundPosition position = itemSoundPosition(c.place);
        EXPECT_NEAR(position.x, c.expected.x, 1e-12) << c.place.centreX << "," << c.place.centreY;
        EXPECT_NEAR(position.y, c.expected.y, 1e-12) << c.place.centreX << "," << c.place.centreY;
        EXPECT_NEAR(position.z, c.expected.z, 1e-12) << c.place.centreX << "," << c.place.centreY;
    }
    EXPECT_EQ(soundRoomExtent(40, 70), 70);
    EXPECT_EQ(soundRoomExtent(10, 5), 16);
}

TEST(SoundPanning, ANonFiniteHeightIsAnErrorNamingTheInputs) {
    try {
        itemSoundPosition({1, 2, NAN, 1, 1, 0, 16});
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_TRUE(message.starts_with("y position for sound rendering is not finite;")) << message;
        EXPECT_NE(message.find("nan"), std::string::npos) << message;
    }
}

TEST(SoundPanning, PannerTurnsAzimuthIntoPanAndDistanceIntoGain) {
    struct Case {
        SoundPosition position;
        float pan;
        float gain;
    };
    const Case cases[] = {
        {{0.3, 0, 0}, 1.0f, 1.0f},
        {{-0.3, 0, 0}, -1.0f, 1.0f},
        {{0, 0, -0.3}, 0.0f, 1.0f},
        {{0, 0, 0.3}, 0.0f, 1.0f},
        {{0.3, 0, -0.3}, 0.5f, 1.0f},
        {{0.3, 0, 0.3}, 0.5f, 1.0f},
        // Height does not pan; within the reference distance of 1 there is no attenuation, beyond it 1/d².
        {{-0.3, 0.9, -0.3}, -0.5f, 1.0f},
        {{0, 2, 0}, 0.0f, 0.25f},
        {{0, 0, 0}, 0.0f, 1.0f},
        {{3, 0, -4}, static_cast<float>(std::atan2(3.0, 4.0) / (std::numbers::pi / 2)), 1.0f / 25},
    };
    for (const auto& c : cases) {
        const PannerEffect effect = pannerEffect(c.position);
        EXPECT_NEAR(effect.pan, c.pan, 1e-6) << c.position.x << "," << c.position.y << "," << c.position.z;
        EXPECT_NEAR(effect.distanceGain, c.gain, 1e-6) << c.position.x << "," << c.position.y << "," << c.position.z;
    }
}

TEST(SoundPanning, SoundPannerTakesTheMonoLawForOurMonoSamples) {
    // A mono sample decoded onto two equal channels: centred it plays at cos(π/4) on each side, at a side at full
    // scale on that side only (the stereo law would give 1/1 and 2/0).
    struct Case {
        SoundPosition position;
        float left;
        float right;
    };
    const float half = static_cast<float>(std::cos(std::numbers::pi / 4)) * 0.5f;
    const Case cases[] = {{{0, 0, -0.3}, half, half}, {{0.3, 0, 0}, 0.0f, 0.5f}, {{-0.3, 0, 0}, 0.5f, 0.0f}};
    for (const auto& c : cases) {
        testing::HeadlessRig rig;
        SoundPanner panner(*rig.context);
        panner.output()->connect(rig.context->output());
        panner.place(c.position);
        auto source = rig.context->createBufferSource(testing::constantBuffer(1000, 0.5f, 0.5f));
        source->connect(panner.input());
        source->start();
        const auto out = rig.render(256);
        EXPECT_NEAR(out[200], c.left, 1e-6) << c.position.x;
        EXPECT_NEAR(out[201], c.right, 1e-6) << c.position.x;
    }
}

TEST(SoundPanning, TheLimitedOutputNeverClipsAndLeavesQuietSoundsAlone) {
    testing::HeadlessRig rig(OutputLimit::limited);
    // Four full-scale sounds at the right add up to 4; then, after they end, a quiet one plays untouched.
    std::vector<std::unique_ptr<SoundPanner>> panners;
    std::vector<std::shared_ptr<BufferSourceNode>> sources;
    for (int i = 0; i < 4; ++i) {
        auto& panner = panners.emplace_back(std::make_unique<SoundPanner>(*rig.context));
        panner->output()->connect(rig.context->output());
        panner->place({0.3, 0, 0});
        auto& source = sources.emplace_back(rig.context->createBufferSource(testing::constantBuffer(4800, 1, 1)));
        source->connect(panner->input());
        source->start();
    }
    auto quiet = rig.context->createBufferSource(testing::constantBuffer(48000, 0.2f, 0.2f));
    quiet->connect(rig.context->output());
    quiet->start(0.5);
    const auto out = rig.render(48000);
    const float loudest =
        *std::max_element(out.begin(), out.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
    EXPECT_LE(std::abs(loudest), MasterLimiter::ceiling);
    EXPECT_NEAR(out[2 * 1000 + 1], MasterLimiter::ceiling, 1e-6);
    EXPECT_NEAR(out[2 * 47000], 0.2f, 1e-4);
}

} // namespace
} // namespace tw::audio
