// The sound builder's side: bad sources fail with a clear message, loops render seamlessly round their join,
// and builds repeat exactly.
#include "render.h"
#include "sound_build.h"
#include "support/error_chain.h"
#include "synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace tw::sound;

// Checks sound sources from parsing through rendering to the finished files, feeding short inline
// patches, tunes and catalogues to the library and, in one test, running the builder as a separate
// process. Failure tests go through failureOf, which flattens a whole error chain into one string,
// so a test can look for text from any level of it; if nothing is thrown, its placeholder text
// matches none of the expected messages. Rendering tests look at the samples directly. Tests that
// need files use the SourceFolder fixture and must write the catalogue and sources before loading
// or building them.
std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return tw::formatErrorChain(error);
    }
    return "(no failure)";
}

// A valid tune of four steps for the tests that need a real source file: C5 held for two steps, a
// rest, then E5.
const std::string minimalTune = "voice lead square\npattern A\nlead C5 - . E5\nsong A\n";

// The what text just labels a failing case in the output. The message is a substring to find, so
// it can start in the middle of one error and run on into its cause.
struct BadSource {
    const char* what;
    std::string source;
    const char* message;
};

TEST(SoundSources, BadPatchesFailNamingTheProblem) {
    const BadSource cases[] = {
        {"unknown waveform", R"({"description":"x","layers":[{"wave":"sawtooth","freq":100,"amp":[[0,1],[0.1,0]]}]})",
         "unknown waveform \"sawtooth\""},
        {"note out of range", R"({"description":"x","layers":[{"wave":"sine","freq":"C9","amp":[[0,1],[0.1,0]]}]})",
         "note C9 out of range (C1 to B7)"},
        {"typo in a key", R"({"description":"x","layers":[{"wave":"sine","frq":100,"amp":[[0,1],[0.1,0]]}]})",
         "unknown key \"frq\" in the layer"},
        {"times that fall", R"({"description":"x","layers":[{"wave":"sine","freq":100,"amp":[[0.2,1],[0.1,0]]}]})",
         "the times of \"amp\" must rise"},
        {"drone in a one-shot", R"({"description":"x","layers":[{"wave":"sine","freq":100,"amp":0.5}]})",
         "a steady \"amp\" number is for loops"},
        {"loop without a length", R"({"description":"x","loop":true,"layers":[{"wave":"sine","freq":100,"amp":1}]})",
         "a loop needs a \"duration\""},
        {"silence", R"({"description":"x","layers":[{"wave":"sine","freq":100,"amp":[[0,0],[0.1,0]]}]})",
         "renders as silence"},
    };
    for (const BadSource& bad : cases) {
        // Parsing and rendering sit in the same action because a bad patch may be caught at either
        // stage. The silence case, for instance, has a well-formed envelope whose values are all
        // 0.
        std::string message = failureOf([&] { renderPatch(parsePatch(tw::parseJsonText(bad.source)), 1); });
        EXPECT_NE(message.find(bad.message), std::string::npos) << bad.what << ": " << message;
    }
    // This parses without rendering, so the layer has to be named by the parser itself. Layers
    // count from 1 in messages.
    EXPECT_NE(failureOf([&] { parsePatch(tw::parseJsonText(cases[0].source)); }).find("in layer 1"), std::string::npos);
}

TEST(SoundSources, BadTunesFailNamingTheLine) {
    const BadSource cases[] = {
        {"note out of range", "voice lead square\npattern A\nlead C5 C9\nsong A\n",
         "line 3\n  note C9 out of range (C1 to B7)"},
        {"transposed out of range", "voice lead square\npattern A\nlead C5 B7\nsong A+1\n",
         "line 3: note B7 shifted by 1 semitones is out of range"},
        {"unknown waveform", "voice lead buzz\npattern A\nlead C5\nsong A\n", "line 1\n  unknown waveform \"buzz\""},
        {"unknown drum", "voice kit drums\npattern A\nkit k x\nsong A\n", "unknown drum \"x\""},
        {"uneven pattern", "voice a square\nvoice b square\npattern A\na C5 D5\nb C4\nsong A\n",
         "voice \"b\" has 1 steps but voice \"a\" has 2"},
        {"unknown pattern", "voice lead square\npattern A\nlead C5\nsong B\n", "unknown pattern \"B\""},
        {"no song", "voice lead square\npattern A\nlead C5\n", "needs a \"song\" line"},
        {"unknown word", "tempo 100\nvolume 3\n", "line 2\n  unknown word \"volume\""},
    };
    for (const BadSource& bad : cases) {
        std::string message = failureOf([&] { parseTune(bad.source); });
        EXPECT_NE(message.find(bad.message), std::string::npos) << bad.what << ": " << message;
    }
}

TEST(SoundSources, TuneStepsBecomeNotesHeldAcrossPatterns) {
    // Pattern A fills steps 0 to 3 and B fills 4 to 7. Eb5 starts on step 3 and the dash that
    // opens B holds it through step 4, so it lasts 2 steps across the boundary. The +2 on B does
    // not move it, because the note began in A. The voice's octave -1 takes 12 semitones off both
    // notes.
    Tune tune = parseTune("tempo 120 # two steps a beat\nsteps 2\nvoice lead square octave -1\n"
                          "pattern A\nlead | C#5 - . Eb5 |\npattern B\nlead - . . . \nsong A B+2\n");
    ASSERT_EQ(tune.notes.size(), 2u);
    EXPECT_EQ(tune.notes[0].note, 73 - 12);
    EXPECT_EQ(tune.notes[1].note, 75 - 12);
    EXPECT_EQ(tune.notes[0].lengthSteps, 2);
    EXPECT_EQ(tune.notes[1].startStep, 3);
    EXPECT_EQ(tune.notes[1].lengthSteps, 2);
    EXPECT_EQ(tune.totalSteps, 8);
    // 120 beats a minute at 2 steps a beat is 4 steps a second, so 8 steps last 2 seconds.
    EXPECT_DOUBLE_EQ(tune.lengthSeconds(), 2.0);
}

/// Looping the rendered buffer from loopStart to loopEnd, the step across the join is no bigger than the largest
/// step near it, and the margins repeat the loop's other end sample for sample.
void expectSeamless(const RenderedSound& sound) {
    // A failed ASSERT here returns from this helper alone, and the calling test carries on with
    // its next statement.
    ASSERT_TRUE(sound.loops);
    const std::vector<float>& x = sound.samples;
    ASSERT_EQ(sound.loopStart, loopMarginFrames);
    // The buffer is laid out as margin, loop, margin. Checking the total size first keeps the
    // reads past loopEnd below inside the buffer.
    ASSERT_EQ(sound.loopEnd + loopMarginFrames, x.size());
    // Finds the largest change between neighbouring samples over the first 48 steps of the loop
    // and its last 48. The step across the join itself is left out, since it is the one being
    // judged.
    float nearby = 0.0f;
    for (std::size_t i = 0; i < 48; ++i) {
        nearby = std::max(nearby, std::abs(x[sound.loopStart + i + 1] - x[sound.loopStart + i]));
        nearby = std::max(nearby, std::abs(x[sound.loopEnd - 2 - i] - x[sound.loopEnd - 1 - i]));
    }
    // The 5 percent allows for a join slightly steeper than its surroundings, and the 1e-4 keeps a
    // nearly silent join from failing on tiny differences.
    EXPECT_LE(std::abs(x[sound.loopStart] - x[sound.loopEnd - 1]), nearby * 1.05f + 1e-4f);
    // Equality is exact, with no tolerance, so the margins have to be copies of the loop's samples
    // and not a second rendering that comes close.
    for (std::size_t i = 0; i < loopMarginFrames; ++i) {
        ASSERT_EQ(x[i], x[sound.loopEnd - loopMarginFrames + i]) << i;
        ASSERT_EQ(x[sound.loopEnd + i], x[sound.loopStart + i]) << i;
    }
}

TEST(SoundRendering, LoopsJoinSmoothlyWhateverRunsAcrossTheEnd) {
    // A filtered drone whose pitch is not a whole number of cycles per loop, a wobble, and a note whose tail runs
    // past the end: all three cross the join.
    const char* patch = R"({"description":"x","loop":true,"duration":0.5,"layers":[
        {"wave":"saw","freq":97.3,"amp":0.5,"filter":{"type":"lowpass","cutoff":900},"tremolo":{"rate":3.3,"depth":0.5}},
        {"wave":"noise","amp":0.3,"filter":{"type":"bandpass","cutoff":1200}},
        {"wave":"square","freq":440,"start":0.45,"amp":[[0,0],[0.01,1],[0.2,0]]}]})";
    // In 0.5 seconds the saw runs 48.65 cycles and the tremolo 1.65, so neither comes back to its
    // starting phase by itself. The square note ends at 0.45 + 0.2 = 0.65 seconds, 0.15 past the
    // loop's end.
    expectSeamless(renderPatch(parsePatch(tw::parseJsonText(patch)), 7));
    // G5 and the last drum hit both fall on the final step, so any tail they have must carry over
    // the join.
    expectSeamless(renderTune(parseTune("voice lead square env 0.01 0.1 0.6 0.5\nvoice kit drums\n"
                                        "pattern A\nlead C5 - . G5\nkit k . s o\nsong A\n"),
                              7));
}

TEST(SoundRendering, OneShotsStartOnTheirFirstSoundAndEndInSilence) {
    RenderedSound sound = renderPatch(
        parsePatch(tw::parseJsonText(
            R"({"description":"x","layers":[{"wave":"sine","freq":300,"start":0.1,"amp":[[0,0],[0.002,1],[0.2,0]]}]})")),
        1);
    ASSERT_FALSE(sound.loops);
    // Two samples are summed so that a single zero sample at the very start is tolerated.
    EXPECT_GT(std::abs(sound.samples[0]) + std::abs(sound.samples[1]), 0.0f);
    // The layer starts at 0.1 seconds and its envelope lasts 0.2, so an untrimmed sound would take
    // 0.3. Staying under 0.21 shows that the silence before the layer was cut.
    EXPECT_LT(sound.samples.size(), static_cast<std::size_t>(0.21 * sampleRate));
    float peak = 0.0f;
    for (float sample : sound.samples) {
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_NEAR(peak, peakLevel, 1e-3);
    EXPECT_LT(std::abs(sound.samples.back()), 0.01f);
}

// Gives each test a temporary folder named after it, so differently named tests do not touch each
// other's files even when run at the same time. SetUp empties the folder first, in case an
// interrupted run left files behind, and creates the two subfolders that write needs, since
// opening a file does not create its parents.
class SourceFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tw_sound_sources_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "effects");
        std::filesystem::create_directories(dir / "tunes");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be read by the next one.
    void write(const std::filesystem::path& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::filesystem::path dir;
};

TEST_F(SourceFolder, CatalogueAndSourcesMustMatchBothWays) {
    write("catalogue.txt", "# id  groups\nboing requiredForGameplay\ntheme soundsLoadOnDemand\n");
    write("tunes/theme.tune", minimalTune);
    EXPECT_NE(failureOf([&] { loadCatalogue(dir); }).find("sound id \"boing\" has no source"), std::string::npos);
    // An empty object is enough as a source here, because this test loads the catalogue and never
    // builds the sound.
    write("effects/boing.json", "{}");
    EXPECT_EQ(loadCatalogue(dir).size(), 2u);
    write("effects/extra.json", "{}");
    EXPECT_NE(failureOf([&] { loadCatalogue(dir); }).find("source \"extra\" is not a sound id"), std::string::npos);
    EXPECT_NE(failureOf([] { parseCatalogue("a requiredForGameplay\na loadForMenus\n"); }).find("listed twice"),
              std::string::npos);
    EXPECT_NE(failureOf([] { parseCatalogue("a forMenus\n"); }).find("unknown load group \"forMenus\""),
              std::string::npos);
}

TEST_F(SourceFolder, BuildsRepeatExactlyAndListTheirLoops) {
    write("catalogue.txt", "theme soundsLoadOnDemand\n");
    write("tunes/theme.tune", minimalTune);
    std::vector<CatalogueEntry> entries = loadCatalogue(dir);
    // Building the same entry twice and comparing the bytes catches anything that varies between
    // runs, in the rendering or in the encoded file.
    BuiltSound first = buildSound(entries[0]);
    BuiltSound second = buildSound(entries[0]);
    EXPECT_EQ(first.opus, second.opus);
    // Ogg pages open with these four bytes.
    EXPECT_EQ(first.opus.substr(0, 4), "OggS");

    tw::Json listing = soundListing({first});
    const tw::Json& theme = listing["sounds"][0];
    EXPECT_EQ(theme["asset"], "sound/theme.opus");
    EXPECT_EQ(theme["loops"], true);
    EXPECT_EQ(theme["frames"], first.sound.samples.size());
    // The literal 960 ties the listed loop end to a fixed distance from the last frame, so a
    // change to the trailing margin shows up here.
    EXPECT_EQ(theme["loopEndFrame"].get<std::size_t>(), first.sound.samples.size() - 960);
}

TEST_F(SourceFolder, TheBuilderExitsWithTheCauseOnABadSource) {
    write("catalogue.txt", "boing requiredForGameplay\n");
    write("effects/boing.json", R"({"description":"x","layers":[{"wave":"wobble","freq":1,"amp":[[0,1],[1,0]]}]})");
    std::filesystem::path log = dir / "log.txt";
    // Error output goes to a file, since std::system hands back nothing but a status. How that
    // status encodes the exit code depends on the platform, so the test asks just for a value
    // other than 0.
    std::string command =
        std::string(TW_SOUND_BUILDER) + " " + dir.string() + " " + (dir / "out").string() + " 2> " + log.string();
    EXPECT_NE(std::system(command.c_str()), 0);
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("cannot build sound \"boing\""), std::string::npos) << text;
    EXPECT_NE(text.find("unknown waveform \"wobble\""), std::string::npos) << text;
    // The builder writes its listing last, after every sound has been built, so a failed build
    // must leave none.
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "sounds.json"));
}

} // namespace
