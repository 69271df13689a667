// Menu sounds and their throttle, the room entry tune, and the room's sound output.
#include "audio/interface_sounds.h"
#include "audio/room_entry_tune.h"
#include "audio/room_sound_output.h"
#include "engine_rig.h"

#include <gtest/gtest.h>

namespace tw::audio {
namespace {

using Menus = std::vector<OpenMenuFocus>;

// Each list has the topmost menu first, and an entry pairs a menu's name with its focused item, if
// it has one. In the cases that expect scrollOpen, a markdown page is the only thing open
// afterwards; the other openings and closings expect menuSofter.
TEST(MenuSound, OpeningClosingAndMovingTheFocus) {
    struct Case {
        const char* name;
        Menus before;
        Menus after;
        // The sound's id and gain, or nothing for silence. Losing the focus is heard but gaining a
        // first one is not, and swapping one menu for another at the same depth is silent too.
        std::optional<std::pair<std::string, double>> sound;
    };
    const Case cases[] = {
        {"open a menu", {}, {{"mainMenu", "play"}}, {{"menuSofter", 0.3}}},
        {"open a manual page alone", {}, {{"markdown/intro", std::nullopt}}, {{"scrollOpen", 0.3}}},
        {"open a manual page over a menu",
         {{"mainMenu", "play"}},
         {{"markdown/intro", {}}, {"mainMenu", "play"}},
         {{"menuSofter", 0.3}}},
        {"close down to a manual page",
         {{"sound", "mute"}, {"markdown/intro", {}}},
         {{"markdown/intro", {}}},
         {{"scrollOpen", 0.3}}},
        {"close the last menu", {{"markdown/intro", {}}}, {}, {{"menuSofter", 0.3}}},
        {"move the focus", {{"mainMenu", "play"}}, {{"mainMenu", "options"}}, {{"menuSofter", 0.07}}},
        {"lose the focus", {{"mainMenu", "play"}}, {{"mainMenu", std::nullopt}}, {{"menuSofter", 0.07}}},
        {"first focus", {{"mainMenu", std::nullopt}}, {{"mainMenu", "play"}}, std::nullopt},
        {"same focus", {{"mainMenu", "play"}}, {{"mainMenu", "play"}}, std::nullopt},
        {"another menu in its place", {{"mainMenu", "play"}}, {{"options", "sound"}}, std::nullopt},
        {"nothing open", {}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto sound = menuSound(c.before, c.after);
        // Stops here on a mismatch, because the expected value is dereferenced below whenever a
        // sound came back.
        ASSERT_EQ(sound.has_value(), c.sound.has_value()) << c.name;
        if (sound) {
            EXPECT_EQ(sound->soundId, c.sound->first) << c.name;
            EXPECT_EQ(sound->gain, c.sound->second) << c.name;
        }
    }
    EXPECT_EQ(toggleSound(true).soundId, "setting1");
    EXPECT_EQ(toggleSound(false).soundId, "setting0");
}

TEST(MenuSound, AtMostOneEvery200Ms) {
    InterfaceSoundThrottle throttle;
    // The limit is inclusive: 200 passes, being exactly 200 ms after 0. Refused calls don't
    // restart the wait: 350 is turned down, yet 400 passes because it is measured from 200.
    const std::pair<double, bool> calls[] = {{0, true},   {100, false}, {199.9, false},
                                             {200, true}, {350, false}, {400, true}};
    for (const auto& [ms, allowed] : calls) {
        EXPECT_EQ(throttle.allow(ms), allowed) << ms;
    }
}

TEST(InterfaceSounds, PlayStraightToTheOutputUnlessMutedOrThrottled) {
    testing::EngineRig rig({"menuSofter", "intro"});
    InterfaceSounds sounds(rig.engine);
    auto played = sounds.play({.soundId = "menuSofter", .gain = 0.3}, 1000);
    ASSERT_NE(played, nullptr);
    ASSERT_NE(played->destination(), nullptr);
    // The source goes through one gain node, which feeds the output directly.
    EXPECT_EQ(played->destination()->destination(), rig.context->output());
    // Only 100 ms after the first sound, so the throttle refuses it.
    EXPECT_EQ(sounds.play({.soundId = "menuSofter"}, 1100), nullptr);
    rig.engine.setMuted(true);
    // 5000 is far outside the throttle's window, so it is the muting that refuses this one.
    EXPECT_EQ(sounds.play({.soundId = "menuSofter"}, 5000), nullptr);
    sounds.startTitleTune();
    // The tune was not started while muted, but the menu sound from before is still listed, since
    // muting doesn't stop what is playing.
    EXPECT_EQ(rig.audible(), (std::vector<std::string>{"menuSofter"}));

    rig.engine.setMuted(false);
    sounds.startTitleTune();
    // A second start while the tune plays adds no second source, as the single intro below shows.
    sounds.startTitleTune();
    EXPECT_EQ(rig.audible(), (std::vector<std::string>{"intro", "menuSofter"}));
    // The tune started last, so it is at the back of the playing sources; audible() lists it
    // first.
    EXPECT_TRUE(rig.context->playingSources().back()->loop());
    sounds.stopTitleTune();
    EXPECT_EQ(rig.audible(), (std::vector<std::string>{"menuSofter"}));
}

TEST(RoomEntryTune, PlaysByTheSettingAndThePlanets) {
    struct Case {
        const char* name;
        RoomEntry entry;
        std::optional<std::string> tune;
    };
    // The cases fix which rule wins. Muting beats everything, then a new game's start room gets
    // the fanfare even with the setting at never, and after that a missing previous room means
    // silence even with always. The sparse cases leave the setting out and so rely on its default.
    const Case cases[] = {
        {"muted",
         {.muted = true, .setting = RoomEntryTunes::always, .newGameStartRoom = true, .planet = "safari"},
         std::nullopt},
        {"new game start room",
         {.setting = RoomEntryTunes::never, .newGameStartRoom = true, .planet = "jail"},
         "fanfare"},
        {"no previous room", {.setting = RoomEntryTunes::always, .planet = "safari"}, std::nullopt},
        {"never", {.setting = RoomEntryTunes::never, .planet = "safari", .previousPlanet = "jail"}, std::nullopt},
        {"sparse, same planet", {.planet = "safari", .previousPlanet = "safari"}, std::nullopt},
        {"sparse, new planet", {.planet = "safari", .previousPlanet = "jail"}, "safari"},
        {"always, same planet",
         {.setting = RoomEntryTunes::always, .planet = "market", .previousPlanet = "market"},
         "market"},
        {"a planet without a tune",
         {.setting = RoomEntryTunes::always, .planet = "jail", .previousPlanet = "safari"},
         std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roomEntryTune(c.entry), c.tune) << c.name;
    }
    const SoundOptions options = roomEntrySoundOptions("market");
    EXPECT_EQ(options.playbackRate, 1.2);
    EXPECT_EQ(options.gain, 1.0);
    EXPECT_EQ(roomEntryTunesNamed("sparse"), RoomEntryTunes::sparse);
    // An unknown setting name throws, whereas loadGroupNamed answers an unknown name with nullopt.
    EXPECT_THROW(roomEntryTunesNamed("sometimes"), std::invalid_argument);
}

TEST(RoomSoundOutput, StaysConnectedFor100MsAfterTheRoomGoes) {
    testing::HeadlessRig rig;
    auto mainGain = rig.context->createGain();
    mainGain->connect(rig.context->output());
    // Held by pointer so that the test can destroy the room at a chosen moment.
    auto room = std::make_unique<RoomSoundOutput>(*rig.context, mainGain);
    // Taken before the room goes, because its connection is examined afterwards.
    const auto gain = room->gain();
    auto item = rig.context->createGain();
    connectItemSound(room.get(), item);
    EXPECT_EQ(item->destination(), gain);
    rig.render(1024);
    room.reset();
    // 100 ms is 4800 frames. After 4096 the gain must still be connected, and 1024 more make 5120,
    // which is past the limit.
    rig.render(4096);
    EXPECT_EQ(gain->destination(), mainGain);
    rig.render(1024);
    EXPECT_EQ(gain->destination(), nullptr);

    try {
        // The item is still a valid node, so the error comes from the missing room alone.
        connectItemSound(nullptr, item);
        FAIL() << "no exception";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "item renderer has sound, but room renderer does not - this probably means that "
                                   "they disagree on if the user has sound muted");
    }
}

} // namespace
} // namespace tw::audio
