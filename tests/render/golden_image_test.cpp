// The golden-image helper: tolerance, failure artefacts and the update switch.
#include "golden_image.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tw::testing {
namespace {

// Checks the image comparison on a small gradient whose pixels are known, with files written to a
// directory of the test's own. The fixture clears that directory, points the artefacts into it and
// switches updating off before each test, then removes both the directory and the output setting.
// The tests write an expected PNG, alter a copy in memory and look at the returned message and the
// artefacts on disk.
gfx::Image gradient() {
    gfx::Image image(4, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Red sits in the top byte and alpha in the lowest: (2, 1) gets red 120, green 80,
            // blue 0. The largest values are 180 and 160, so the small additions in the tests
            // can't wrap a byte.
            image.setRgba(x, y,
                          static_cast<std::uint32_t>(x * 60) << 24 | static_cast<std::uint32_t>(y * 80) << 16 | 0xff);
        }
    }
    return image;
}

class GoldenImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory = std::filesystem::temp_directory_path() /
                    ("tw-golden-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        setenv("TW_GOLDEN_OUTPUT_DIR", (directory / "out").c_str(), 1);
        // An inherited update switch would make matches succeed without comparing.
        unsetenv("TW_UPDATE_GOLDEN");
    }
    void TearDown() override {
        unsetenv("TW_GOLDEN_OUTPUT_DIR");
        std::filesystem::remove_all(directory);
    }
    std::filesystem::path directory;
};

TEST_F(GoldenImageTest, PngRoundTripIsExact) {
    const gfx::Image image = gradient();
    EXPECT_EQ(gfx::decodePng(gfx::encodePng(image)), image);
    EXPECT_THROW(gfx::decodePng("GIF89a"), std::runtime_error);
}

TEST_F(GoldenImageTest, ToleranceAndFailureArtefacts) {
    const std::filesystem::path expected = directory / "scene.png";
    gfx::writePng(expected, gradient());
    gfx::Image actual = gradient();
    // Red goes from 60 to 62, exactly at the tolerance.
    actual.at(1, 1)[0] += 2;
    EXPECT_EQ(matchGoldenImage(expected, actual, 2), "");

    // Blue goes from 0 to 3, one past the tolerance, so this is the single pixel counted.
    actual.at(2, 1)[2] += 3;
    const std::string failure = matchGoldenImage(expected, actual, 2);
    EXPECT_NE(failure.find("1 pixels differ"), std::string::npos) << failure;
    const gfx::Image diff = gfx::readPng(directory / "out" / "scene.diff.png");
    EXPECT_EQ(diff.rgba(2, 1), 0xff0000ffu);
    // Off by just 2, this pixel is drawn dimmed: red 60 / 4 = 15, green 80 / 4 = 20.
    EXPECT_NE(diff.rgba(1, 1), 0xff0000ffu);
    EXPECT_EQ(gfx::readPng(directory / "out" / "scene.actual.png"), actual);

    const ImageDifference sized = compareImages(gradient(), gfx::Image(2, 2), 0);
    EXPECT_FALSE(sized.sizesMatch);
}

TEST_F(GoldenImageTest, MissingExpectedImageAndTheUpdateSwitch) {
    const std::filesystem::path expected = directory / "golden" / "new.png";
    // Neither the file nor its "golden" directory exists yet; the update below has to create both.
    EXPECT_NE(matchGoldenImage(expected, gradient()).find("TW_UPDATE_GOLDEN=1"), std::string::npos);
    setenv("TW_UPDATE_GOLDEN", "1", 1);
    EXPECT_EQ(matchGoldenImage(expected, gradient()), "");
    unsetenv("TW_UPDATE_GOLDEN");
    EXPECT_EQ(gfx::readPng(expected), gradient());
    // With the switch off again, this goes through the real comparison.
    EXPECT_EQ(matchGoldenImage(expected, gradient()), "");
}

} // namespace
} // namespace tw::testing
