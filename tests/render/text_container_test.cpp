// The text objects of the game view drawn with the real font: sizes, outline, the foot-centred placement, the
// flash on a changed text and the values that show as nothing.
#include "golden_image.h"
#include "offscreen_gl.h"
#include "render/gfx/texture.h"
#include "render/text/text_container.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tw::render {
namespace {

// Draws text containers with the real font into a texture of the size a test asks for, or inspects
// their bounds, tint and text directly. The renderer and font are made once for the suite and
// shared by its tests.
class TextContainerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        renderer = &testing::OffscreenGl::instance(32, 32).renderer();
        // The suite takes ownership of the raw pointer here and deletes it in TearDownTestSuite,
        // so containers must not be used after that.
        font = BitmapFont::load().release();
    }
    static void TearDownTestSuite() {
        delete font;
        font = nullptr;
    }

    // Renders into a texture of its own, so the size of the shared context does not limit or
    // change the picture.
    gfx::Image draw(const gfx::Node& root, int width, int height) {
        gfx::RenderTexture into(width, height);
        renderer->render(root, into, 0x204060ff);
        return into.read();
    }

    static gfx::Renderer* renderer;
    static BitmapFont* font;
};

gfx::Renderer* TextContainerTest::renderer = nullptr;
BitmapFont* TextContainerTest::font = nullptr;

TEST_F(TextContainerTest, SizesAndOutlineMatchTheGoldenImage) {
    gfx::Node root;
    root.add(std::make_unique<TextContainer>(font, TextContainerOptions{.x = 40, .y = 12, .text = "Ag1"}));
    root.add(std::make_unique<TextContainer>(
        font, TextContainerOptions{.doubleHeight = true, .x = 40, .y = 32, .colour = 0xffd097, .text = "FREE"}));
    root.add(std::make_unique<TextContainer>(
        font, TextContainerOptions{
                  .doubleHeight = true, .doubleWidth = true, .x = 20, .y = 56, .colour = 0x6cb5ff, .text = "\u2630"}));
    root.add(std::make_unique<TextContainer>(
        font, TextContainerOptions{.outline = true, .x = 56, .y = 56, .colour = 0xee7ee6, .text = 42.0}));
    const auto expected = std::filesystem::path(TW_RENDER_GOLDEN_DIR) / "text" / "text_containers.png";
    EXPECT_EQ(testing::matchGoldenImage(expected, draw(root, 80, 64)), "");
}

TEST_F(TextContainerTest, GlyphsStandOnThePositionCentredAcrossIt) {
    TextContainer text(font, {.doubleWidth = true, .x = 30, .y = 20, .text = "AB"});
    const auto bounds = gfx::drawingBounds(text);
    ASSERT_TRUE(bounds);
    // Two glyphs of 8 pixels at double width span 32, so centring on x 30 starts them at 30 - 16 =
    // 14. They stand on y 20, so their top is at 20 - 8 = 12.
    EXPECT_EQ(*bounds, (gfx::Rect{14, 12, 32, 8}));
    EXPECT_EQ(text.width(), 32);
}

TEST_F(TextContainerTest, AChangedTextFlashesForAHundredMilliseconds) {
    TextContainer text(font, {.colour = 0x111111, .flashColour = 0xeeeeee, .text = 3.0});
    text.setText(3.0);
    EXPECT_EQ(text.tint, 0x111111u) << "the same text does not flash";
    text.setText(4.0);
    EXPECT_EQ(text.text(), "4");
    EXPECT_EQ(text.tint, 0xeeeeeeu);
    // After 60 ms the flash still shows; the next 40 ms bring the total to exactly 100, and the
    // normal colour is back.
    text.tick(60);
    EXPECT_EQ(text.tint, 0xeeeeeeu);
    text.tick(40);
    EXPECT_EQ(text.tint, 0x111111u);
}

TEST_F(TextContainerTest, ValuesAreShownAsDigitsOrNothing) {
    EXPECT_EQ(textOf(8.0), "8");
    EXPECT_EQ(textOf(12.5), "12.5");
    EXPECT_EQ(textOf(std::string("infinite")), "");
    EXPECT_EQ(textOf(std::string("FREE")), "FREE");
    TextContainer none(font, {.text = "infinite"});
    // A value shown as nothing has no glyphs, so there are no bounds at all rather than an empty
    // rectangle.
    EXPECT_FALSE(gfx::drawingBounds(none));
}

TEST_F(TextContainerTest, WithoutAFontItFailsNamingTheText) {
    try {
        TextContainer text(nullptr, {.text = "MAP"});
        FAIL() << "no failure";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Font not loaded for TC with text: \"MAP\"");
    }
}

} // namespace
} // namespace tw::render
