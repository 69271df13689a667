// playSound, attachGain and stopWithFade against the decoded samples they play.
#include "engine_rig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw::audio {
namespace {

using testing::EngineRig;

/// Frames of `out` (left channel) match the buffer's from `offset` on, scaled by `gain`.
void expectPlays(const std::vector<float>& out, const AudioBuffer& buffer, std::size_t from, std::size_t offset,
                 std::size_t count, float gain = 1.0f) {
    // Both sides are interleaved stereo, so frame n's left sample is at 2n. `from` counts frames
    // in the output and `offset` frames in the buffer. A mismatch ends this helper at the first
    // bad frame, but the calling test goes on.
    for (std::size_t i = 0; i < count; ++i) {
        ASSERT_FLOAT_EQ(out[2 * (from + i)], buffer.samples[2 * (offset + i)] * gain) << "frame " << from + i;
    }
}

TEST(PlaySound, ASoundThatIsNotLoadedIsAnError) {
    EngineRig rig({"door"});
    try {
        rig.engine.playSound({.soundId = "intro"});
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "sound \"intro\" is not loaded");
    }
}

TEST(PlaySound, OneShotPlaysFromTheStartAtTheGivenRate) {
    EngineRig rig({"door"});
    auto source = rig.engine.playSound({.soundId = "door", .connectTo = rig.context->output()});
    EXPECT_FALSE(source->loop());
    EXPECT_EQ(source->playbackRate(), 1.0f);
    expectPlays(rig.render(512), *rig.cache.buffer("door"), 0, 0, 512);
}

TEST(PlaySound, LoopsKeepAMarginFromBothEndsOfBuffersLongerThan40Ms) {
    struct Case {
        double seconds;
        bool randomise;
        double random;
        std::size_t expectedOffset;
    };
    // 0.3 s is 14400 frames and the 0.02 s margin is 960, so a random value of 0.5 starts at 960 +
    // 12480 / 2 = 7200. 0.03 s is 1440 frames, under the 40 ms limit, so the whole buffer is open
    // to the random start: 0.25 × 1440 = 360.
    const Case cases[] = {
        {0.3, false, 0.5, 960},                     // m = 0.02 s
        {0.3, true, 0.5, 960 + (14400 - 1920) / 2}, // m + random × (duration − 2m)
        {0.3, true, 0.0, 960},
        {0.03, false, 0.5, 0}, // too short for a margin
        {0.03, true, 0.25, 360},
    };
    for (const auto& c : cases) {
        EngineRig rig({"conveyorLoop"}, {{"conveyorLoop", c.seconds}});
        // Has to be set before playSound, which picks the start point.
        rig.random = c.random;
        auto source = rig.engine.playSound({.soundId = "conveyorLoop",
                                            .loop = true,
                                            .randomiseStartPoint = c.randomise,
                                            .connectTo = rig.context->output()});
        EXPECT_TRUE(source->loop());
        expectPlays(rig.render(256), *rig.cache.buffer("conveyorLoop"), 0, c.expectedOffset, 256);
    }
}

TEST(PlaySound, LoopRegionEndsAMarginBeforeTheEnd) {
    EngineRig rig({"servoLoop"}, {{"servoLoop", 0.1}});
    rig.engine.playSound({.soundId = "servoLoop", .loop = true, .connectTo = rig.context->output()});
    const AudioBuffer& buffer = *rig.cache.buffer("servoLoop");
    // From 960 to 3840 (4800 − 960), then back to 960.
    const auto out = rig.render(3200);
    // The first pass lasts 3840 − 960 = 2880 frames, and the remaining 320 of the 3200 come from
    // the start of the region again.
    expectPlays(out, buffer, 0, 960, 2880);
    expectPlays(out, buffer, 2880, 960, 320);
}

TEST(PlaySound, VariedRateStaysWithinFiveHundredthsOfTheRate) {
    EngineRig rig({"door"});
    // The spread is added to the rate, not scaled by it: 2.0 − 0.05 + 0.1 × random, so 0.999 gives
    // 2.0499. A proportional spread would start at 1.9.
    for (const auto& [random, expected] : {std::pair{0.0, 1.95f}, {0.5, 2.0f}, {0.999, 2.0499f}}) {
        rig.random = random;
        auto source = rig.engine.playSound({.soundId = "door", .playbackRate = 2.0, .varyPlaybackRate = true});
        EXPECT_NEAR(source->playbackRate(), expected, 1e-4) << random;
    }
}

TEST(PlaySound, RandomDelayPutsOffTheStart) {
    EngineRig rig({"door"});
    rig.random = 0.5;
    // Half of 100 ms is 50 ms, or 2400 silent frames, which leaves 600 of the 3000 to compare with
    // the sound.
    rig.engine.playSound({.soundId = "door", .randomDelayMaxMs = 100, .connectTo = rig.context->output()});
    const auto out = rig.render(3000);
    for (std::size_t i = 0; i < 2400; ++i) {
        ASSERT_EQ(out[2 * i], 0.0f) << i;
    }
    expectPlays(out, *rig.cache.buffer("door"), 2400, 0, 600);
}

TEST(AttachGain, HoldsTheGainOrFadesInOverATenthOfASecond) {
    struct Case {
        std::optional<double> gain;
        bool fadeIn;
        bool randomise;
    };
    // No gain counts as 1. The last case asks for no fade but randomises the start, which brings
    // the fade in as well.
    const Case cases[] = {{std::nullopt, false, false}, {0.4, false, false}, {0.4, true, false}, {0.8, false, true}};
    for (const auto& c : cases) {
        EngineRig rig({"tibbitWalk"}, {{"tibbitWalk", 0.5}});
        const SoundOptions options{.soundId = "tibbitWalk", .gain = c.gain, .randomiseStartPoint = c.randomise};
        // Keeps a randomised start at frame 0, so output and buffer can be compared at the same
        // index.
        rig.random = 0.0;
        auto source = rig.engine.playSound(options);
        auto gain = rig.engine.attachGain(source, options, rig.context->output(), c.fadeIn);
        EXPECT_EQ(gain->destination(), rig.context->output());
        EXPECT_EQ(source->destination(), gain);
        const auto out = rig.render(6000);
        const AudioBuffer& buffer = *rig.cache.buffer("tibbitWalk");
        const float target = static_cast<float>(c.gain.value_or(1.0));
        // Near the start of the ramp, halfway, at its end and past it. With a gain of 0.4, frame
        // 2400 is scaled by 0.4 × 0.5 = 0.2.
        for (std::size_t i : {100u, 2400u, 4800u, 5999u}) {
            const double scale = c.fadeIn || c.randomise ? std::min(1.0, i / 4800.0) : 1.0;
            EXPECT_NEAR(out[2 * i], buffer.samples[2 * i] * target * scale, 1e-4) << i;
        }
    }
}

TEST(StopWithFade, FadesOutStopsAndDisconnectsBoth) {
    EngineRig rig({"jetpackLoop"});
    const SoundOptions options{.soundId = "jetpackLoop", .loop = true};
    auto source = rig.engine.playSound(options);
    auto gain = rig.engine.attachGain(source, options, rig.context->output(), false);
    rig.render(1024);
    rig.engine.stopWithFade(source, gain);
    EXPECT_TRUE(source->stopping());
    // The fade takes 4800 frames, a tenth of a second; the other 64 show what follows it.
    const auto out = rig.render(4864);
    float lastLevel = 1.0f;
    // Takes the peak over windows of 600 frames, because single samples swing through zero and say
    // nothing about the level. Each window may be no louder than the one before, apart from a
    // small tolerance.
    for (std::size_t i = 0; i < 4800; i += 600) {
        float level = 0.0f;
        for (std::size_t j = i; j < i + 600; ++j) {
            level = std::max(level, std::abs(out[2 * j]));
        }
        EXPECT_LE(level, lastLevel + 1e-3f) << i;
        lastLevel = level;
    }
    EXPECT_EQ(out[2 * 4800], 0.0f);
    EXPECT_TRUE(source->ended());
    EXPECT_EQ(source->destination(), nullptr);
    EXPECT_EQ(gain->destination(), nullptr);
    EXPECT_TRUE(rig.context->playingSources().empty());

    // A one-shot that has played out and been reported is let go of at once rather than left connected.
    const SoundOptions once{.soundId = "jetpackLoop"};
    auto played = rig.engine.playSound(once);
    auto playedGain = rig.engine.attachGain(played, once, rig.context->output(), false);
    // A full second, enough for the one-shot to run out, as the assertion after it confirms.
    rig.render(48000);
    ASSERT_TRUE(played->ended());
    // Nothing is rendered between this call and the checks, so both links have to be undone inside
    // the call itself.
    rig.engine.stopWithFade(played, playedGain);
    EXPECT_EQ(played->destination(), nullptr);
    EXPECT_EQ(playedGain->destination(), nullptr);
}

TEST(SoundEngine, MutingSilencesTheOutput) {
    EngineRig rig({"jetpackLoop"});
    rig.engine.playSound({.soundId = "jetpackLoop", .loop = true, .connectTo = rig.context->output()});
    rig.engine.setMuted(true);
    EXPECT_TRUE(rig.engine.muted());
    const auto out = rig.render(9600);
    // Looks near the end of the 0.2 s rendered, so the test doesn't demand that muting take hold
    // on the first frame.
    EXPECT_EQ(out[2 * 9000], 0.0f);
    rig.engine.setMuted(false);
    const auto after = rig.render(9600);
    // The loop was not started again: muting silences the output but leaves the source running.
    EXPECT_NE(after[2 * 9000], 0.0f);
}

} // namespace
} // namespace tw::audio
