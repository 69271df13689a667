// SoundSwitch: sequences of frame values against the sounds that should be heard after each frame.
#include "audio/sound_switch.h"
#include "engine_rig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw::audio {
namespace {

using testing::EngineRig;
using Heard = std::vector<std::string>;

// Each case feeds a list of values to a SoundSwitch one at a time, mixes some quanta after each,
// and compares the sounds audible at that point with the expected ids. Every case gets its own
// rig, gain node and switch, so nothing playing in one case reaches the next, while within a case
// the steps build on each other. The tests after the table cover which values count as on, the
// loop's fade-in, what destruction does to playing sounds, and a sound that is not loaded.
struct Step {
    SoundSwitchValue value;
    /// Quanta mixed after the call (1 is one ~2.7 ms frame; 30 outlasts the 50 ms start and stop sounds).
    int quanta;
    // Compared element by element with rig.audible(), so two sounds must be listed in the order
    // that call returns them, servoLoop before servoStart. An empty list means silence.
    Heard heard;
};

struct Case {
    const char* name;
    SoundSwitchBehaviour behaviour;
    std::vector<Step> steps;
};

const SoundOptions start{.soundId = "servoStart"};
// The fade-in test compares levels with fixed limits (above 0.2, or below 0.25 * 0.06 = 0.015), so
// changing this gain shifts what it measures.
const SoundOptions loop{.soundId = "servoLoop", .gain = 0.5};
const SoundOptions stop{.soundId = "servoStop"};
const SoundOptions change{.soundId = "switchClick"};

// In the restart case the list after the second true holds servoStart once, so the new start sound
// replaces the old one and does not join it.
std::vector<Case> cases() {
    return {
        {"a loop plays while on",
         {.loop = loop},
         {{false, 1, {}},
          {true, 1, {"servoLoop"}},
          {true, 1, {"servoLoop"}},
          {false, 1, {}},
          {true, 1, {"servoLoop"}}}},
        {"on in the first frame skips the start sound",
         {.start = start, .loop = loop, .stop = stop},
         {{true, 1, {"servoLoop"}}, {false, 1, {"servoStop"}}, {false, 30, {}}}},
        {"the loop follows the start sound once it has ended",
         {.start = start, .loop = loop, .stop = stop},
         {{false, 1, {}}, {true, 1, {"servoStart"}}, {true, 30, {"servoLoop"}}, {false, 1, {"servoStop"}}}},
        {"start and loop together",
         {.start = start, .loop = loop, .startAndLoopTogether = true},
         {{0.0, 1, {}}, {1.0, 1, {"servoLoop", "servoStart"}}, {1.0, 30, {"servoLoop"}}, {0.0, 1, {}}}},
        {"turned off during the start sound: it plays out, and no loop comes",
         {.start = start, .loop = loop, .stop = stop},
         {{false, 1, {}}, {true, 1, {"servoStart"}}, {false, 1, {"servoStart", "servoStop"}}, {false, 30, {}}}},
        {"turned on again during the start sound starts it afresh",
         {.start = start, .loop = loop},
         {{false, 1, {}},
          {true, 1, {"servoStart"}},
          {false, 1, {"servoStart"}},
          {true, 1, {"servoStart"}},
          {true, 30, {"servoLoop"}}}},
        {"a start sound on the first frame when asked for",
         {.start = start, .noStartOnFirstFrame = false},
         {{true, 1, {"servoStart"}}, {true, 30, {}}}},
        {"a change of value that keeps it on plays the change sound, not on the first frame",
         {.change = change},
         {{std::string("left"), 1, {}},
          {std::string("left"), 1, {}},
          {std::string("right"), 1, {"switchClick"}},
          {std::string("right"), 30, {}},
          {std::string("left"), 1, {"switchClick"}}}},
        {"edges are not changes; a change between two off values is",
         {.change = change},
         {{0.0, 1, {}},
          {2.0, 1, {}},
          {0.0, 30, {}},
          {SoundSwitchValue{}, 1, {"switchClick"}},
          {SoundSwitchValue{}, 30, {}},
          {3.0, 1, {}},
          {4.0, 1, {"switchClick"}}}},
    };
}

TEST(SoundSwitch, PlaysWhatEachSequenceOfValuesCallsFor) {
    for (const Case& c : cases()) {
        // The lengths are in seconds. servoLoop is given none, while 30 quanta of about 2.7 ms
        // make about 80 ms and so carry a step past any 0.05 s sound.
        EngineRig rig({"servoStart", "servoLoop", "servoStop", "switchClick"},
                      {{"servoStart", 0.05}, {"servoStop", 0.05}, {"switchClick", 0.05}});
        auto destination = rig.context->createGain();
        destination->connect(rig.context->output());
        // Declared last, so it is destroyed first, while the engine and the destination it was
        // given still exist.
        SoundSwitch soundSwitch(rig.engine, c.behaviour, destination);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            // The value is passed once per step however many quanta follow, so a loop that starts
            // after the start sound has to begin during mixing, without another call.
            soundSwitch(c.steps[i].value);
            rig.render(static_cast<std::size_t>(c.steps[i].quanta) * renderQuantum);
            EXPECT_EQ(rig.audible(), c.steps[i].heard) << c.name << ", after step " << i;
        }
    }
}

TEST(SoundSwitch, ValuesAreOnWhenTruthy) {
    EXPECT_FALSE(isOn(SoundSwitchValue{}));
    EXPECT_FALSE(isOn(false));
    EXPECT_FALSE(isOn(0.0));
    // NaN compares unequal to zero, so a bare comparison with zero would count it as on.
    EXPECT_FALSE(isOn(std::nan("")));
    EXPECT_FALSE(isOn(std::string()));
    EXPECT_TRUE(isOn(true));
    EXPECT_TRUE(isOn(-0.5));
    EXPECT_TRUE(isOn(std::string("right")));
}

TEST(SoundSwitch, LoopsFadeInWhenAsked) {
    for (bool fades : {false, true}) {
        EngineRig rig({"servoLoop"});
        SoundSwitch soundSwitch(rig.engine, {.loop = loop, .loopAlwaysFadesIn = fades}, rig.context->output());
        soundSwitch(true);
        const auto out = rig.render(4 * renderQuantum);
        float level = 0.0f;
        // Only the beginning of the mixed block is measured, because a fade grows louder the
        // longer it runs.
        for (std::size_t i = 0; i < 2 * renderQuantum; ++i) {
            level = std::max(level, std::abs(out[i]));
        }
        // The first ~5 ms of a 0.1 s fade stay under a twentieth of full level; without a fade the tone is there.
        if (fades) {
            EXPECT_LT(level, 0.25f * 0.06f);
        } else {
            EXPECT_GT(level, 0.2f);
        }
    }
}

TEST(SoundSwitch, DestroyingTheSwitchFadesOutItsLoopButLetsOneShotsFinish) {
    EngineRig rig({"servoStart", "servoLoop"}, {{"servoStart", 0.05}});
    {
        SoundSwitch soundSwitch(rig.engine, {.start = start, .loop = loop, .startAndLoopTogether = true},
                                rig.context->output());
        // A first frame that is already on skips the start sound, so an off frame has to come
        // first for a one-shot to be playing at destruction.
        soundSwitch(false);
        soundSwitch(true);
        rig.render(renderQuantum);
    }
    // Nothing is mixed between the destruction and this check: the loop must leave the list at
    // once, while the start sound is one quantum into its 50 ms.
    EXPECT_EQ(rig.audible(), (Heard{"servoStart"}));
    rig.render(40 * renderQuantum);
    // 40 quanta are about 107 ms, enough for the one-shot to end. The sources must be gone by
    // then, not merely silent.
    EXPECT_TRUE(rig.context->playingSources().empty());
}

TEST(SoundSwitch, ASoundThatIsNotLoadedIsReported) {
    EngineRig rig({});
    SoundSwitch soundSwitch(rig.engine, {.loop = loop}, rig.context->output());
    // The switch is built outside the expectation, so construction must succeed and the error must
    // come from turning it on.
    EXPECT_THROW(soundSwitch(true), std::runtime_error);
}

} // namespace
} // namespace tw::audio
