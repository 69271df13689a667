// The sprite builder refuses broken art sources with a message that says what is wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs the sprite builder on a private copy of the art sources and checks its status and what it
// prints. SetUp makes the copy and TearDown deletes it, so tests may alter it freely through
// write, append and replace. build asks for a whole sheet with its table, look for a picture of
// one family of frames; both only put arguments together for run, which starts the builder and
// collects its output. Tests about drawing compare the picture files byte for byte before and
// after a change.
struct BuildResult {
    int status;
    std::string output;
};

class BuilderChecks : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time in separate
        // directories. An id can come round again, so whatever an earlier process left under the
        // same name is removed before the copy.
        dir = fs::temp_directory_path() / ("tw-art-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(TW_ART_SOURCES, dir / "sources", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces the whole file, or creates it if its directory exists. The stream is a temporary
    // that closes at the end of the statement, so the text is on disk before the builder starts.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / "sources" / name) << text; }
    void append(const std::string& name, const std::string& text) {
        std::ofstream(dir / "sources" / name, std::ios::app) << text;
    }

    std::string read(const std::string& name) { return fileBytes(dir / "sources" / name); }
    // Gives an empty string when the file can't be opened, so two missing files compare as equal.
    // A test that relies on a difference has to rule that out itself.
    static std::string fileBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    /// Replaces the first `from` in a source file; the test fails when the file does not hold it.
    void replace(const std::string& name, const std::string& from, const std::string& to) {
        std::string text = read(name);
        auto at = text.find(from);
        // A fatal assertion leaves only this function. The caller carries on with the file
        // unchanged, but the test is already marked as failed.
        ASSERT_NE(at, std::string::npos) << name << " lacks " << from;
        write(name, text.replace(at, from.size(), to));
    }

    /// Draws only the frames whose id starts with `family` into `png`.
    BuildResult look(const std::string& option, const std::string& family, const fs::path& png) {
        return run(" --option " + option + " --family " + family + " --contact " + png.string());
    }

    // The sheet and table go beside the sources directory, not into it, so a second build in the
    // same test reads no output of the first.
    BuildResult build(const std::string& option = "Cubewright") {
        return run(" --option " + option + " --sheet " + (dir / "out.webp").string() + " --table " +
                   (dir / "out.json").string());
    }

    // The arguments are joined straight onto the sources path, so they must begin with a space.
    // Each run overwrites the log, and the result holds the output of that run alone.
    BuildResult run(const std::string& arguments) {
        auto log = dir / "log.txt";
        // Standard output is redirected first and standard error then follows it into the log. The
        // other order would leave the errors out of the text that the tests search.
        std::string command = std::string(TW_SPRITE_BUILDER) + " --sources " + (dir / "sources").string() + arguments +
                              " > " + log.string() + " 2>&1";
        // This is the raw value from std::system, not the exit code: on Linux an exit code of 1
        // arrives as 256. Compare it only with zero.
        int status = std::system(command.c_str());
        std::ifstream in(log);
        std::ostringstream text;
        text << in.rdbuf();
        return {status, text.str()};
    }

    fs::path dir;
};

// The control for the failing tests: it shows that the sources build before anything is done to
// them.
TEST_F(BuilderChecks, UntouchedSourcesBuild) {
    auto run = build("Quince");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(dir / "out.webp"));
}

TEST_F(BuilderChecks, AFrameNoSourceDrawsFailsNamingIt) {
    // The leading newline keeps the first id from joining the file's last line if that has no line
    // end. Both ids are listed but drawn nowhere, hence the count of 2 in the message.
    append("texture_ids.txt", "\nblock.marble\nwhiteRabbit.flight\n");
    auto run = build();
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("2 frame(s) missing"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("block.marble"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("whiteRabbit.flight"), std::string::npos) << run.output;
}

TEST_F(BuilderChecks, AnAnimationWithoutItsFramesFails) {
    // The braces stand for lift.1 to lift.5, and the test relies on the art having no lift.5.
    append("animations.txt", "\nlift.broken 0.5 lift.{1..5}\n");
    auto run = build();
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("animation lift.broken uses frame lift.5"), std::string::npos) << run.output;
}

TEST_F(BuilderChecks, AColourOutsideThePaletteFails) {
    // The legend gives X one colour per option, in the order of the columns line: ss_alphaKey for
    // Cubewright and pureBlack for Quince. Only the second is missing from its palette.
    write("grids/extra.grid", "columns Cubewright Quince\nlegend\nX ss_alphaKey pureBlack\nend\n"
                              "frame hooter small\nXX\nend\n");
    // Passing here proves that the new file is well formed, which leaves the Quince colour as the
    // reason for the next failure. It also shows that a grid may draw a frame that a model draws
    // too, as one does hooter.
    EXPECT_EQ(build().status, 0);
    auto quince = build("Quince");
    EXPECT_NE(quince.status, 0);
    EXPECT_NE(quince.output.find("colour pureBlack is not in the Quince palette"), std::string::npos) << quince.output;
}

TEST_F(BuilderChecks, AFrameDrawnTwiceInOneGridFails) {
    append("grids/tools.grid", "\nframe pointer small\nK\nend\n");
    auto run = build();
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("frame pointer is defined twice"), std::string::npos) << run.output;
}

TEST_F(BuilderChecks, MoreFramesThanTheSheetHoldsFail) {
    // Fifteen hundred more small frames than the art has: far more than the 24 x 24 grid holds.
    std::string grid = "columns Cubewright Quince\nlegend\nK pureBlack black\nend\n";
    for (int n = 1; n <= 1500; ++n) {
        grid += "frame filler." + std::to_string(n) + " small\nK\nend\n";
    }
    write("grids/filler.grid", grid);
    // Lists the same 1500 ids that the loop draws, so the listed frames and the drawn ones still
    // match and the size of the sheet is what fails.
    append("texture_ids.txt", "\nfiller.{1..1500}\n");
    auto run = build();
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("does not fit the sheet"), std::string::npos) << run.output;
}

// A mistake in the wall, floor, icon or shadow tables fails the build, naming the file and the place in it.
TEST_F(BuilderChecks, BrokenArtTablesFailNamingTheFileAndThePlace) {
    // In each row, from is swapped for to in file, and the builder runs with option. A file named
    // after an option is paired with that option.
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* option;
        const char* message;
    };
    // The rows change as little as they can, so that one message fits. The first keeps the good
    // "stagger" and adds "staggr" beside it, which makes the error an unknown key and not a
    // missing one.
    const Case cases[] = {
        {"walls/quince.json", "\"height\": 6, \"stagger\": 4", "\"height\": 6, \"stagger\": 4, \"staggr\": 4", "Quince",
         "walls/quince.json: grimhold layer 6: unknown key \"staggr\""},
        {"walls/cubewright.json", "\"draw\": \"bars\"", "\"draw\": \"bras\"", "Cubewright",
         "walls/cubewright.json: jail layer 3: unknown layer kind \"bras\""},
        {"walls/cubewright.json", "\"beamRamp\": \"wood\"", "\"beamRamp\": \"teak\"", "Cubewright",
         "safari layer 5: \"beamRamp\": unknown ramp \"teak\""},
        {"floors/quince.json", "\"pitch\": 4, ", "", "Quince", "floors/quince.json: penitentiary: missing \"pitch\""},
        {"floors/cubewright.json", "\"pattern\": \"ripples\"", "\"pattern\": \"waves\"", "Cubewright",
         "floors/cubewright.json: sandmere: unknown floor pattern \"waves\""},
        {"planets/icons.json", "\"ground\": \"gold\"", "\"ground\": \"golden\"", "Quince",
         "planets/icons.json: sandmere: \"ground\": unknown ramp \"golden\""},
        {"walls/quince.json", "\"draw\": \"banner\", \"walls\": [\"plain\"],",
         "\"draw\": \"banner\", \"walls\": [\"plain\"], \"colours\": { \"pink\": \"rose\" },", "Quince",
         "grimhold layer 3: \"colours\": unknown ramp \"rose\""},
        {"walls/cubewright.json", "\"walls\": [\"shield\"]", "\"walls\": [\"sheild\"]", "Cubewright",
         "walls/cubewright.json: grimhold layer 3: paints on wall \"sheild\", which no grimhold wall id"},
        {"shadows/shadows.json", "\"cell\": \"free\"", "\"cell\": \"loose\"", "Cubewright",
         "footprint doorFrame.top.d2: unknown cell kind \"loose\""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.message);
        const std::string original = read(test.file);
        replace(test.file, test.from, test.to);
        // Only planet frames are asked for, yet mistakes in floors and shadows must be reported as
        // well, so the tables have to be checked whatever family is drawn.
        auto run = look(test.option, "planet.", dir / "look.png");
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(test.message), std::string::npos) << run.output;
        // Puts the file back so that the next row breaks one thing only. The checks above are
        // EXPECTs, which let the loop get here even when they fail.
        write(test.file, original);
    }
}

// The walls table draws the tiles: a change to one planet's courses shows on all its walls and on no other
// planet's, a motif's colours only on the walls that carry it, and a family can be looked at alone.
TEST_F(BuilderChecks, TheWallTableDrawsTheTilesItNames) {
    const char* families[] = {"grimhold.wall.plain", "grimhold.wall.shield", "jail.wall"};
    // Returns the picture bytes by family. The name goes into the file names, so a later round
    // doesn't overwrite the pictures of an earlier one.
    auto lookAll = [&](const std::string& name) {
        std::map<std::string, std::string> pictures;
        for (const char* family : families) {
            fs::path png = dir / (name + "-" + family + ".png");
            auto run = look("Quince", family, png);
            EXPECT_EQ(run.status, 0) << run.output;
            pictures[family] = fileBytes(png);
        }
        return pictures;
    };
    auto before = lookAll("before");
    replace("walls/quince.json", "\"height\": 6, \"stagger\": 4", "\"height\": 5, \"stagger\": 4");
    auto courses = lookAll("courses");
    EXPECT_NE(before["grimhold.wall.plain"], courses["grimhold.wall.plain"]);
    EXPECT_NE(before["grimhold.wall.shield"], courses["grimhold.wall.shield"]);
    EXPECT_EQ(before["jail.wall"], courses["jail.wall"]);

    // This edit comes on top of the change of height, so its pictures are compared with courses
    // and not with before. The banner layer lists only the plain wall, so the shield wall must
    // stay as it was.
    replace("walls/quince.json", "\"draw\": \"banner\", \"walls\": [\"plain\"],",
            "\"draw\": \"banner\", \"walls\": [\"plain\"], \"colours\": { \"pink\": \"blue\" },");
    auto banner = lookAll("banner");
    EXPECT_NE(courses["grimhold.wall.plain"], banner["grimhold.wall.plain"]);
    EXPECT_EQ(courses["grimhold.wall.shield"], banner["grimhold.wall.shield"]);

    auto none = look("Quince", "nowhere.wall", dir / "none.png");
    EXPECT_NE(none.status, 0);
    EXPECT_NE(none.output.find("no frame id starts with \"nowhere.wall\""), std::string::npos) << none.output;
}

TEST_F(BuilderChecks, AModelFileDrawsItsFrames) {
    // The hooter's bulb turned from red to blue in its model file changes the hooter and nothing else.
    ASSERT_EQ(look("Cubewright", "hooter", dir / "before.png").status, 0);
    // The scenery picture is the control: it must come out the same after the edit.
    ASSERT_EQ(look("Cubewright", "scenery", dir / "scenery-before.png").status, 0);
    replace("models/things.json", R"("r": 2.4, "ramp": "red")", R"("r": 2.4, "ramp": "blue")");
    auto run = look("Cubewright", "hooter", dir / "after.png");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(look("Cubewright", "scenery", dir / "scenery-after.png").status, 0);
    // Without this check a missing picture would read as empty, differ from the first one and let
    // the next line pass.
    EXPECT_FALSE(fileBytes(dir / "after.png").empty());
    EXPECT_NE(fileBytes(dir / "before.png"), fileBytes(dir / "after.png"));
    EXPECT_EQ(fileBytes(dir / "scenery-before.png"), fileBytes(dir / "scenery-after.png"));
}

TEST_F(BuilderChecks, AModelErrorNamesTheFrameTheFileAndThePlace) {
    struct Case {
        std::string from;
        std::string to;
        std::string message;
    };
    // The first message counts from one: "c - " is four characters long, so 5 is where the missing
    // operand should start.
    const Case cases[] = {
        {R"("c - 4.4", "c + 3.2", 4.2])", R"("c - ", "c + 3.2", 4.2])", "in \"c - \" at 5: expected a value"},
        {R"("r": 2.4, "ramp": "red")", R"("r": 2.4, "ramp": "scarlet")", "nothing is called 'scarlet'"},
        {R"("r": 2.4, "ramp": "red")", R"("r": 2.4, "ramp": "red.light")", "\"ramp\" must be a ramp"},
        {R"("r": 2.4, "ramp": "red")", R"("ramp": "red")", "the part has no \"r\""},
        {R"("r": 2.4, "ramp": "red")", R"("radius": 2.4, "ramp": "red")", "a sphere has no \"radius\""},
    };
    const std::string original = read("models/things.json");
    for (const auto& c : cases) {
        // Restores the file before each edit, because four of the rows look for the same text and
        // would not find it once an earlier row had changed it.
        write("models/things.json", original);
        replace("models/things.json", c.from, c.to);
        auto run = build();
        EXPECT_NE(run.status, 0) << c.to;
        for (const std::string& part : {std::string("frame hooter"), std::string("things.json"), c.message}) {
            EXPECT_NE(run.output.find(part), std::string::npos) << part << " missing from\n" << run.output;
        }
    }
}

TEST_F(BuilderChecks, AFrameTwoModelsDrawFailsNamingBoth) {
    // The added model is valid by itself and clashes only in naming hooter, which things.json
    // already draws.
    write("models/extra.json", R"({"models": {"spareHooter": {"frames": {"hooter": {}},
                                   "parts": [{"sphere": [6, 6, 4], "r": 3, "ramp": "gold"}]}}})");
    auto run = build();
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("frame hooter is named by both"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("spareHooter"), std::string::npos) << run.output;
}

} // namespace
