// The sprite builder refuses broken art sources with a message that says what is wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// `status` is the raw value from std::system, not the program's exit code, so tests only compare
// it with 0.
struct BuildResult {
    int status;
    std::string output;
};

// Each test damages a private copy of the art sources with write() or append(), then runs the real
// builder program on it and reads its exit status and messages.
class BuilderChecks : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes running at the same time out of
        // each other's directories.
        dir = fs::temp_directory_path() / ("tw-art-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, because fs::copy fails on files that
        // already exist.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(TW_ART_SOURCES, dir / "sources", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces the whole file, or creates it. The temporary stream closes at the end of the
    // statement, so the text is on disk before the builder starts.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / "sources" / name) << text; }
    void append(const std::string& name, const std::string& text) {
        std::ofstream(dir / "sources" / name, std::ios::app) << text;
    }

    BuildResult build(const std::string& option = "Cubewright") {
        auto log = dir / "log.txt";
        std::string command = std::string(TW_SPRITE_BUILDER) + " --sources " + (dir / "sources").string() +
                              " --option " + option + " --sheet " + (dir / "out.webp").string() + " --table " +
                              (dir / "out.json").string() + " > " + log.string() + " 2>&1";
        // Returns only when the builder has finished, so the log is complete when it is read. It
        // holds both output streams.
        int status = std::system(command.c_str());
        std::ifstream in(log);
        std::ostringstream text;
        text << in.rdbuf();
        return {status, text.str()};
    }

    fs::path dir;
};

TEST_F(BuilderChecks, UntouchedSourcesBuild) {
    auto run = build("Quince");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(dir / "out.webp"));
}

TEST_F(BuilderChecks, AFrameNoSourceDrawsFailsNamingIt) {
    // The leading newline starts a fresh line even if the file does not end with one. Two undrawn
    // ids show that the builder reports all of them, not just the first.
    append("texture_ids.txt", "\nblock.marble\nwhiteRabbit.flight\n");
    auto run = build();
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("2 frame(s) missing"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("block.marble"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("whiteRabbit.flight"), std::string::npos) << run.output;
}

TEST_F(BuilderChecks, AnAnimationWithoutItsFramesFails) {
    // The range expands to lift.1 up to lift.5, and the message must name lift.5 as the one that
    // is missing.
    append("animations.txt", "\nlift.broken 0.5 lift.{1..5}\n");
    auto run = build();
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("animation lift.broken uses frame lift.5"), std::string::npos) << run.output;
}

TEST_F(BuilderChecks, AColourOutsideThePaletteFails) {
    // The legend has one colour per option: X is ss_alphaKey for Cubewright and pureBlack for
    // Quince. The same grid therefore builds for the first and fails for the second.
    write("grids/extra.grid", "columns Cubewright Quince\nlegend\nX ss_alphaKey pureBlack\nend\n"
                              "frame hooter small\nXX\nend\n");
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
    // A grid of 24 x 24 has 576 cells, so 1500 frames overflow it whatever else is on the sheet.
    for (int n = 1; n <= 1500; ++n) {
        grid += "frame filler." + std::to_string(n) + " small\nK\nend\n";
    }
    write("grids/filler.grid", grid);
    append("texture_ids.txt", "\nfiller.{1..1500}\n");
    auto run = build();
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("does not fit the sheet"), std::string::npos) << run.output;
}

} // namespace
