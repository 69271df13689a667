// The node graph mixed headlessly against buffers worked out by hand.
#include "audio/mixer_node.h"
#include "headless_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tw::audio {
namespace {

using testing::constantBuffer;
using testing::HeadlessRig;
using testing::positionBuffer;

// Small graphs of sources, gains and panners are rendered on a headless rig and their samples
// compared with expected values. Output is interleaved stereo, so frame i lies at out[2 * i] and
// out[2 * i + 1]. Constant buffers show levels; position buffers hold their own frame number on
// the left and its negative on the right, which shows where playback stands. The later tests cover
// refused connections, sources that run unheard, and nodes released while playing or kept after
// their context. Times are in seconds, and this constant converts frame counts to them.
constexpr double frame = 1.0 / sampleRate;

TEST(AudioGraph, SourceThroughGainScalesEveryFrame) {
    HeadlessRig rig;
    auto gain = rig.context->createGain(0.5f);
    gain->connect(rig.context->output());
    auto source = rig.context->createBufferSource(constantBuffer(1000, 0.8f, -0.4f));
    source->connect(gain);
    source->start();
    const auto out = rig.render(300);
    for (std::size_t i = 0; i < 300; ++i) {
        ASSERT_FLOAT_EQ(out[2 * i], 0.4f) << i;
        ASSERT_FLOAT_EQ(out[2 * i + 1], -0.2f) << i;
    }
}

TEST(AudioGraph, LinearRampReachesItsTargetAtTheGivenTimeAndHolds) {
    HeadlessRig rig;
    auto gain = rig.context->createGain(0.0f);
    gain->connect(rig.context->output());
    gain->linearRampToGain(1.0f, 0.1);
    auto source = rig.context->createBufferSource(constantBuffer(48000, 1.0f, 1.0f));
    source->connect(gain);
    source->start();
    // Whole quanta, so that the context's clock and the frames read agree.
    const auto out = rig.render(47 * renderQuantum);
    // The ramp lasts 0.1 s, which is 4800 frames: frame 1200 should be at 0.25, and from frame
    // 4800 on the gain stays at 1.
    for (std::size_t i = 0; i < 47 * renderQuantum; ++i) {
        const double expected = std::min(1.0, static_cast<double>(i) / 4800);
        ASSERT_NEAR(out[2 * i], expected, 1e-5) << i;
    }

    // A ramp asked for mid-way starts from the value reached, here 1, and falls to 0.5 over 2400 frames.
    gain->linearRampToGain(0.5f, rig.context->currentTime() + 0.05);
    const auto down = rig.render(4800);
    EXPECT_NEAR(down[0], 1.0, 1e-5);
    // Frame 1200 is halfway through the 2400, so halfway from 1 to 0.5. Frame 3000 lies past the
    // end and shows the target being held.
    EXPECT_NEAR(down[2 * 1200], 0.75, 1e-4);
    EXPECT_NEAR(down[2 * 3000], 0.5, 1e-6);
}

TEST(AudioGraph, ScheduledStartWaitsForItsFrameAndOffsetSkipsIntoTheBuffer) {
    HeadlessRig rig;
    auto source = rig.context->createBufferSource(positionBuffer(1000));
    source->connect(rig.context->output());
    // The first argument is when to start and the second how far into the buffer. Output frame 300
    // therefore plays buffer frame 40, and frame 399 plays 139.
    source->start(300 * frame, 40 * frame);
    const auto out = rig.render(400);
    for (std::size_t i = 0; i < 300; ++i) {
        ASSERT_EQ(out[2 * i], 0.0f) << i;
    }
    for (std::size_t i = 300; i < 400; ++i) {
        ASSERT_FLOAT_EQ(out[2 * i], static_cast<float>(i - 300 + 40)) << i;
        ASSERT_FLOAT_EQ(out[2 * i + 1], -static_cast<float>(i - 300 + 40)) << i;
    }
}

TEST(AudioGraph, LoopPlaysToTheLoopEndThenRepeatsTheRegion) {
    HeadlessRig rig;
    auto source = rig.context->createBufferSource(positionBuffer(100));
    // The loop end is exclusive: frame 19 is the last one played before returning to 10. Starting
    // at 5, ahead of the region, plays the lead-in once.
    source->setLoop(true, 10 * frame, 20 * frame);
    source->connect(rig.context->output());
    source->start(0.0, 5 * frame);
    const auto out = rig.render(40);
    // 5..19, then 10..19 again and again.
    for (std::size_t i = 0; i < 40; ++i) {
        // Output 15 is buffer frame 10, output 24 is 19, and output 25 is 10 again.
        const std::size_t expected = i < 15 ? 5 + i : 10 + (i - 15) % 10;
        ASSERT_FLOAT_EQ(out[2 * i], static_cast<float>(expected)) << i;
    }
    EXPECT_FALSE(source->ended());
}

TEST(AudioGraph, PlaybackRateStepsThroughTheBufferWithLinearInterpolation) {
    struct Case {
        float rate;
        std::vector<float> expected;
    };
    // Each sample equals its position, so the output is the read position itself. At rate 1.5 the
    // second frame falls midway between samples 1 and 2 and must come out as 1.5.
    const Case cases[] = {
        {2.0f, {0, 2, 4, 6, 8}},
        {0.5f, {0, 0.5f, 1, 1.5f, 2}},
        {1.5f, {0, 1.5f, 3, 4.5f, 6}},
    };
    for (const auto& c : cases) {
        HeadlessRig rig;
        auto source = rig.context->createBufferSource(positionBuffer(100));
        source->setPlaybackRate(c.rate);
        source->connect(rig.context->output());
        source->start();
        const auto out = rig.render(c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_FLOAT_EQ(out[2 * i], c.expected[i]) << "rate " << c.rate << " frame " << i;
        }
    }
    HeadlessRig rig;
    auto source = rig.context->createBufferSource(positionBuffer(10));
    EXPECT_THROW(source->setPlaybackRate(-1.0f), std::invalid_argument);
    // NaN compares false with every number, so a plain check for a negative rate would let it
    // through.
    EXPECT_THROW(source->setPlaybackRate(NAN), std::invalid_argument);
}

TEST(AudioGraph, OneShotEndsAfterItsLastFrameAndReportsOnTheGameThread) {
    HeadlessRig rig;
    auto source = rig.context->createBufferSource(positionBuffer(200), "blip");
    source->connect(rig.context->output());
    int endedCalls = 0;
    source->onEnded([&] { ++endedCalls; });
    source->start();
    // The source is listed as playing as soon as it is started, before anything is rendered.
    ASSERT_EQ(rig.context->playingSources().size(), 1u);
    const auto out = rig.render(256);
    EXPECT_FLOAT_EQ(out[2 * 199], 199.0f);
    EXPECT_EQ(out[2 * 200], 0.0f);
    EXPECT_TRUE(source->ended());
    // The callback has run by the time the render returns, and the second render below checks that
    // it does not run again.
    EXPECT_EQ(endedCalls, 1);
    EXPECT_TRUE(rig.context->playingSources().empty());
    rig.render(256);
    EXPECT_EQ(endedCalls, 1);
}

TEST(AudioGraph, StopCutsAtItsFrame) {
    HeadlessRig rig;
    auto source = rig.context->createBufferSource(constantBuffer(1000, 1.0f, 1.0f));
    source->connect(rig.context->output());
    source->start();
    // The stop frame is exclusive: 149 is the last one heard and 150 is silent.
    source->stop(150 * frame);
    const auto out = rig.render(300);
    EXPECT_EQ(out[2 * 149], 1.0f);
    EXPECT_EQ(out[2 * 150], 0.0f);
    EXPECT_TRUE(source->ended());
    // A source plays once. Starting it again is an error even after it has ended, so a replay
    // needs a new source.
    EXPECT_THROW(source->start(), std::logic_error);
}

TEST(AudioGraph, StereoPannerFollowsTheEqualPowerLaw) {
    const float left = 0.6f;
    const float right = 0.2f;
    struct Case {
        float pan;
        float outLeft;
        float outRight;
    };
    // This is both the sine and the cosine of 45 degrees, the gains at half pan. At pan 0.5 the
    // left input is split, 0.6 * 0.707 = 0.424 to each side, and the right input stays whole,
    // which gives about 0.424 and 0.624.
    const double h = std::sqrt(0.5);
    // The last case lies outside the range and must sound like a pan of 1.
    const Case cases[] = {
        {0.0f, left, right},
        {-1.0f, left + right, 0.0f},
        {1.0f, 0.0f, right + left},
        {0.5f, static_cast<float>(left * h), static_cast<float>(right + left * h)},
        {-0.5f, static_cast<float>(left + right * h), static_cast<float>(right * h)},
        {3.0f, 0.0f, right + left},
    };
    for (const auto& c : cases) {
        HeadlessRig rig;
        auto panner = rig.context->createStereoPanner();
        panner->connect(rig.context->output());
        panner->setPan(c.pan);
        auto source = rig.context->createBufferSource(constantBuffer(500, left, right));
        source->connect(panner);
        source->start();
        const auto out = rig.render(200);
        EXPECT_NEAR(out[2 * 150], c.outLeft, 1e-6) << "pan " << c.pan;
        EXPECT_NEAR(out[2 * 150 + 1], c.outRight, 1e-6) << "pan " << c.pan;
    }
}

TEST(AudioGraph, SourcesMixAndTheMasterGainScalesTheSum) {
    HeadlessRig rig;
    rig.context->output()->setGain(0.5f);
    // Each handle is dropped at the end of its turn, so a started source has to play on without
    // one. The two add up to 0.75, which the master gain halves to 0.375.
    for (float value : {0.25f, 0.5f}) {
        auto source = rig.context->createBufferSource(constantBuffer(500, value, value));
        source->connect(rig.context->output());
        source->start();
    }
    const auto out = rig.render(100);
    EXPECT_FLOAT_EQ(out[50], 0.375f);
}

TEST(AudioGraph, ConnectionsThatCannotBeMadeAreRefused) {
    HeadlessRig rig;
    auto a = rig.context->createGain();
    auto b = rig.context->createGain();
    a->connect(b);
    // Joining b back to a would close a loop, as would joining a to itself. The other refusals are
    // a source used as a destination, a node of another context, and a source without a buffer.
    EXPECT_THROW(b->connect(a), std::invalid_argument);
    EXPECT_THROW(a->connect(a), std::invalid_argument);
    auto source = rig.context->createBufferSource(positionBuffer(10));
    EXPECT_THROW(a->connect(source), std::invalid_argument);
    HeadlessRig other;
    EXPECT_THROW(a->connect(other.context->output()), std::invalid_argument);
    EXPECT_THROW(rig.context->createBufferSource(nullptr), std::invalid_argument);
}

TEST(AudioGraph, ASourceCutOffFromTheOutputStillRunsToItsEnd) {
    HeadlessRig rig;
    auto gain = rig.context->createGain();
    auto source = rig.context->createBufferSource(positionBuffer(300));
    // The gain leads nowhere, so nothing reaches the output. The source must still advance: 200 of
    // its 300 frames leave it running, and the next 200 take it past its end.
    source->connect(gain);
    source->start();
    rig.render(200);
    EXPECT_FALSE(source->ended());
    rig.render(200);
    EXPECT_TRUE(source->ended());
}

TEST(AudioGraph, DroppingNodesTheMixerStillReadsIsSafe) {
    HeadlessRig rig;
    {
        auto panner = rig.context->createStereoPanner();
        panner->connect(rig.context->output());
        auto gain = rig.context->createGain(0.5f);
        gain->connect(panner);
        auto source = rig.context->createBufferSource(constantBuffer(48000, 1.0f, 1.0f));
        source->setLoop(true);
        source->connect(gain);
        source->start();
        // Rendering while the handles still exist lets the mixer take up the whole chain before
        // they are dropped.
        rig.render(256);
    }
    // The playing source keeps its chain alive and audible, as in Web Audio.
    EXPECT_FLOAT_EQ(rig.render(256)[10], 0.5f);

    // Cut the chain and let go of the source: the mixer unlinks and the nodes are freed after it has let go.
    auto source = rig.context->playingSources().front();
    source->stop();
    source.reset();
    // Several renders give the mixer time to unlink the chain and release it, and the output must
    // be silent from the first of them.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rig.render(256)[10], 0.0f);
    }
    EXPECT_TRUE(rig.context->playingSources().empty());
}

TEST(AudioGraph, ManyChangesBeforeTheNextQuantumAreAllAppliedInOrder) {
    HeadlessRig rig;
    auto gain = rig.context->createGain();
    gain->connect(rig.context->output());
    for (int i = 0; i <= 20000; ++i) {
        gain->setGain(static_cast<float>(i) / 20000);
    }
    // The loop leaves the gain at 1, so hearing 0.25 at the end shows that this last change was
    // neither lost nor overtaken by an earlier one.
    gain->setGain(0.25f);
    auto source = rig.context->createBufferSource(constantBuffer(20000, 1.0f, 1.0f));
    source->connect(gain);
    source->start();
    // Each quantum takes what fitted the queue; `update` passes on the rest, still in order.
    for (int i = 0; i < 3; ++i) {
        rig.render(128);
    }
    EXPECT_FLOAT_EQ(rig.render(128)[0], 0.25f);
}

TEST(AudioGraph, NodesMayOutliveTheirContext) {
    std::shared_ptr<GainNode> gain;
    std::shared_ptr<BufferSourceNode> source;
    {
        HeadlessRig rig;
        gain = rig.context->createGain();
        gain->connect(rig.context->output());
        source = rig.context->createBufferSource(positionBuffer(10));
        source->connect(gain);
        source->start();
        // Only 4 of the 10 frames are rendered, so the source is still playing and connected when
        // its context goes.
        rig.render(4);
    }
    // With the context gone, changing, stopping, disconnecting and releasing the nodes must still
    // work without touching it.
    gain->setGain(0.3f);
    source->stop();
    source->disconnect();
    source.reset();
    gain.reset();
}

} // namespace
} // namespace tw::audio
