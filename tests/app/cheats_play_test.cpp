// Cheats and developer tools through the real binary: the room given with `cheats=1` starts the game there, the
// developer pages open by `page`, and a sprite-sheet override is checked, kept in the data directory across runs
// and cleared.
#include "harness/run_binary.h"
#include "render/gfx/image.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tw::testing {
namespace {

// Each test runs the game binary through runBinary and judges it from outside, by exit code, error
// text, dumped JSON or a screenshot. What one run leaves for the next lives in its data directory,
// so tests pass a fresh temporaryPath for a clean start and reuse one path to check what is kept.
// playBuiltIn and litPixels turn a run into something simple to compare: a parsed game state or a
// count of lit samples.
class CheatsPlayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { runGameBinariesHeadless(); }

    /// A few frames of the built-in campaign; the game state dumped.
    static std::pair<RunResult, Json> playBuiltIn(const std::vector<std::string>& params) {
        // The dump file and the data directory are new on every call, so no call can see what an
        // earlier one stored.
        const std::string gameFile = temporaryPath(".json");
        std::vector<std::string> args{"--frames",
                                      "3",
                                      "--frame-ms",
                                      "16",
                                      "--mute",
                                      "--data-dir",
                                      temporaryPath(".data"),
                                      "--dump-game",
                                      gameFile,
                                      "--param",
                                      "campaignName=original",
                                      "--param",
                                      "campaignAuthorUserId=@@original"};
        // Each entry gets its own --param flag, after the two that pick the built-in campaign.
        for (const std::string& param : params) {
            args.insert(args.end(), {"--param", param});
        }
        RunResult run = runBinary(args);
        // A run that dies early may leave no dump. An empty Json then stands in for it, so callers
        // must assert the exit code, which also prints the run's error text, before they read from
        // the game.
        Json game = std::filesystem::exists(gameFile) ? parseJsonText(readFile(gameFile)) : Json();
        return {std::move(run), std::move(game)};
    }

    // Looks at every fourth pixel both ways, one in sixteen. The mask drops the low byte, alpha,
    // so opaque black (0x000000ff) counts as unlit while 0x010000ff counts as lit.
    static int litPixels(const std::string& png) {
        const gfx::Image image = gfx::readPng(png);
        int lit = 0;
        for (int y = 0; y < image.height; y += 4) {
            for (int x = 0; x < image.width; x += 4) {
                lit += (image.rgba(x, y) & 0xffffff00) != 0;
            }
        }
        return lit;
    }
};

TEST_F(CheatsPlayTest, TheRoomParameterChoosesTheStartingRoomOnlyWithCheatsExactlyOne) {
    struct Case {
        std::vector<std::string> params;
        const char* tibbitRoom;
    };
    // One pair gives the override and the rest the ordinary start: a cheats value other than 1, no
    // cheats at all, and a room that does not exist, which falls back without failing the run.
    const Case cases[] = {
        {{"cheats=1", "room=jail2"}, "jail2"},
        {{"cheats=yes", "room=jail2"}, "grimhold1tibbit"},
        {{"room=jail2"}, "grimhold1tibbit"},
        {{"cheats=1", "room=noSuchRoom"}, "grimhold1tibbit"},
    };
    for (const Case& c : cases) {
        const auto [run, game] = playBuiltIn(c.params);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(game.at("characterRooms").at("tibbit").at("id"), c.tibbitRoom) << c.params.front();
        // Checked in every case because the room parameter moves tibbit alone.
        EXPECT_EQ(game.at("characterRooms").at("wendle").at("id"), "jail1wendle") << "wendle starts where he does";
    }
}

TEST_F(CheatsPlayTest, TheDeveloperPagesDrawAndAnyOtherPageIsTheGames) {
    for (const char* page : {"sprites", "lut"}) {
        const std::string shot = temporaryPath(".png");
        const RunResult run = runBinary({"--frames", "2", "--mute", "--data-dir", temporaryPath(".data"), "--param",
                                         std::string("page=") + page, "--param", "scale=1", "--screenshot", shot});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // More than 100 lit samples, at one sample per sixteen pixels, stands for roughly 1600 lit
        // pixels, so a blank page fails.
        EXPECT_GT(litPixels(shot), 100) << page;
    }
    // Any other page is the game's own: the editor page, or the not-found page.
    const RunResult editor =
        runBinary({"--frames", "1", "--mute", "--data-dir", temporaryPath(".data"), "--param", "page=editor"});
    // The exit code is the only check, so it holds whichever of the two pages comes up.
    EXPECT_EQ(editor.exitCode, 0) << editor.err;
}

TEST_F(CheatsPlayTest, ABadOverrideIsRefusedWithItsReasonAndNothingIsStored) {
    const std::string dataDir = temporaryPath(".data");
    const std::string text = temporaryPath(".png");
    // The path ends in .png but the content is text, so the refusal has to come from reading the
    // bytes and not from the extension.
    writeFile(text, "not an image at all");
    const std::string small = temporaryPath(".png");
    // A valid PNG, so it gets past decoding and is refused for its size.
    gfx::writePng(small, gfx::Image(16, 16));
    struct Case {
        std::string image;
        const char* reason;
    };
    // Each image fails at a different point: unknown format, wrong size, a bad character right
    // after a correct prefix (hence offset 0), a data URL without the base64 marker, and a path
    // where no file was written.
    const Case cases[] = {
        {text, "not a PNG or WebP image"},
        {small, "the image is 16 x 16 pixels; a sprite sheet is 1024 x 1024"},
        {"data:image/png;base64,!!!!", "invalid base64 character at offset 0"},
        {"data:image/png,plain", "not a base64 data URL"},
        {temporaryPath(".missing"), "cannot read"},
    };
    for (const Case& c : cases) {
        const RunResult run = runBinary({"--data-dir", dataDir, "sprites", "override", "--option", "Quince", c.image});
        EXPECT_NE(run.exitCode, 0) << c.image;
        EXPECT_NE(run.err.find("could not override the Quince sprite sheet"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
    // The refused runs share dataDir, so one read covers them all. A stored override is a data
    // URL, so finding no "data:" means none was kept.
    const RunResult stored = runBinary({"storage", "get", "persist:tiwol/spritesheetOverride", "--data-dir", dataDir});
    EXPECT_EQ(stored.out.find("data:"), std::string::npos) << stored.out;
}

TEST_F(CheatsPlayTest, AnOverrideIsUsedAfterARestartUntilCleared) {
    const std::string dataDir = temporaryPath(".data");
    // The Quince sheet with red and blue swapped: the game drawn with it looks different everywhere.
    const std::string sheet = temporaryPath(".png");
    // Starting from the exported sheet gives an image that already has the size an override needs.
    ASSERT_EQ(runBinary({"sprites", "sheet", "--option", "Quince", "--out", sheet}).exitCode, 0);
    gfx::Image swapped = gfx::readPng(sheet);
    for (int y = 0; y < swapped.height; ++y) {
        for (int x = 0; x < swapped.width; ++x) {
            const std::uint32_t p = swapped.rgba(x, y);
            // Pixels are packed as red, green, blue, alpha from the top byte down. The first term
            // keeps green and alpha, the second moves red down, the third moves blue up:
            // 0x11223344 gives 0x00220044, 0x1100 and 0x33000000, together 0x33221144.
            swapped.setRgba(x, y, (p & 0x00ff00ff) | ((p >> 16) & 0xff00) | ((p & 0xff00) << 16));
        }
    }
    gfx::writePng(sheet, swapped);
    const RunResult set = runBinary({"--data-dir", dataDir, "sprites", "override", "--option", "Quince", sheet});
    ASSERT_EQ(set.exitCode, 0) << set.err;

    // Every call starts the game anew on the same dataDir, so reading the overrides is itself the
    // restart being tested. The error text is searched too, since an override could be stored and
    // still be turned down at start.
    const auto storedOverrides = [&dataDir] {
        const std::string storeFile = temporaryPath(".json");
        const RunResult run = runBinary(
            {"--frames", "2", "--frame-ms", "16", "--mute", "--data-dir", dataDir, "--dump-store", storeFile});
        // EXPECT and not ASSERT, because gtest's fatal assertions cannot be used in a function
        // that returns a value.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("is not used"), std::string::npos) << run.err;
        return parseJsonText(readFile(storeFile)).at("spritesheetOverride").at("overrides");
    };
    const Json overrides = storedOverrides();
    ASSERT_TRUE(overrides.contains("Quince"));
    const auto quinceFrame = [](const std::string& dataDir) {
        const std::string shot = temporaryPath(".png");
        const RunResult run = runBinary({"--frames", "3", "--frame-ms", "16", "--mute", "--data-dir", dataDir,
                                         "--sprites", "Quince", "--param", "campaignName=original", "--param",
                                         "campaignAuthorUserId=@@original", "--screenshot", shot});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return gfx::readPng(shot);
    };
    const gfx::Image overridden = quinceFrame(dataDir);
    // The baseline differs from the shot above only in its empty data directory; frames, step and
    // campaign are the same, so differing pixels come from the override.
    const gfx::Image builtIn = quinceFrame(temporaryPath(".data"));
    int differing = 0;
    for (int y = 0; y < builtIn.height; y += 2) {
        for (int x = 0; x < builtIn.width; x += 2) {
            differing += overridden.rgba(x, y) != builtIn.rgba(x, y);
        }
    }
    EXPECT_GT(differing, 1000) << "the game draws from the override";
    // The override was given as a file path but is stored as a data URL, so the picture itself is
    // kept and not a reference to the file.
    EXPECT_TRUE(overrides.at("Quince").get<std::string>().starts_with("data:image/png;base64,"));
    EXPECT_EQ(storedOverrides(), overrides) << "kept from run to run";

    ASSERT_EQ(runBinary({"--data-dir", dataDir, "sprites", "clear-override", "--option", "Quince"}).exitCode, 0);
    // The overrides object must still be there, only empty, because storedOverrides reads it with
    // at.
    EXPECT_TRUE(storedOverrides().empty());
}

} // namespace
} // namespace tw::testing
