// Baked containers drawn for real: the baked sprite must put down exactly the pixels the container would, at
// every upscale, with mirrored odd-width sprites, half-pixel offsets, filters and masks inside.
#include "offscreen_gl.h"
#include "render/gfx/bake.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw::gfx {
namespace {

using namespace test_images;

// A sheet the way the game's are: a power-of-two texture (so that texel edges are exact texture
// coordinates), each column a different colour so that a mirrored or shifted sprite shows.
std::shared_ptr<Texture> sheet() {
    static const std::uint32_t colours[] = {red, green, blue, white, 0xffff00ff};
    Image image(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            image.setRgba(x, y, (x + y) % 3 == 2 ? 0x00000000 : colours[x % 5]);
        }
    }
    return std::make_shared<Texture>(image);
}

// An odd-sized frame of the sheet.
TextureFrame stripes(int w, int h) {
    static const std::shared_ptr<Texture> texture = sheet();
    return {texture, {3, 2, static_cast<double>(w), static_cast<double>(h)}};
}

std::shared_ptr<Texture> solidTexture(int w, int h, std::uint32_t rgba) {
    return std::make_shared<Texture>(solid(w, h, rgba));
}

std::unique_ptr<Sprite> sprite(TextureFrame frame, Vec2 at, Vec2 anchor, bool flipX = false) {
    auto s = std::make_unique<Sprite>(std::move(frame));
    s->position = at;
    s->anchor = anchor;
    s->flipX = flipX;
    return s;
}

// One game pixel of outline round opaque pixels, as items and floors get.
std::shared_ptr<const Filter> outline(int width) {
    return std::make_shared<Filter>(ShaderFilter{R"(
uniform float uWidth;
void main() {
    vec4 own = texture(uInput, vTexCoord);
    vec2 step = uWidth / uInputSize;
    float near = max(max(texture(uInput, vTexCoord + vec2(step.x, 0.0)).a,
                         texture(uInput, vTexCoord - vec2(step.x, 0.0)).a),
                     max(texture(uInput, vTexCoord + vec2(0.0, step.y)).a,
                         texture(uInput, vTexCoord - vec2(0.0, step.y)).a));
    fragColour = mix(own, vec4(1.0, 0.0, 1.0, 1.0), (1.0 - own.a) * near);
}
)",
                                                 {{"uWidth", {static_cast<float>(width)}}},
                                                 width});
}

// Cells of a repeated item: odd widths, mirrored, on half pixels, overlapping; one cell outlined (inside the
// others' bounds) and one cut by a mask.
std::unique_ptr<Node> repeatedCells(bool flipped, int outlineWidth) {
    auto container = std::make_unique<Node>("timesXyz");
    container->position = {3, 2};
    container->add(sprite(stripes(5, 4), {0, 0}, {0.5, 1}, flipped));
    container->add(sprite(stripes(5, 4), {-2, 1}, {0.5, 1}, flipped));
    container->add(sprite(stripes(3, 3), {2.5, 3}, {0.5, 0.5}, !flipped));
    Node* outlined = container->add(std::make_unique<Node>("outlined"));
    outlined->filters = {outline(outlineWidth)};
    outlined->add(sprite(stripes(3, 2), {1, -3}, {0, 0}, flipped));
    Node* masked = container->add(std::make_unique<Node>("masked"));
    Sprite* mask = masked->add(sprite(wholeTexture(solidTexture(2, 2, white)), {5, -3}, {0, 0}));
    Node* cut = masked->add(std::make_unique<Node>("cut"));
    cut->add(sprite(stripes(4, 4), {4, -4}, {0, 0}, flipped));
    cut->setMask(mask);
    return container;
}

class GfxBakeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { renderer = &testing::OffscreenGl::instance(32, 32).renderer(); }

    // The game draws its stage into a texture. (Not the window: GL draws that upside down, so a pixel centre
    // lying exactly on a sprite's top or bottom edge falls the other way there.)
    static Image draw(const Node& root, double scale) {
        RenderTexture stage(64, 64);
        renderer->render(root, stage, 0x202020ff, Transform{scale, 0, 0, scale, 0, 0});
        return stage.read();
    }

    static Renderer* renderer;
};

Renderer* GfxBakeTest::renderer = nullptr;

struct BakeCase {
    double upscale;
    bool flipped;
    /// Where the parent sits, in game pixels: item positions and the scroll are whole target pixels, but the
    /// near-corner offset of a thin item can leave half or quarter pixels. (At odd upscales a sprite on half a
    /// game pixel is sampled exactly on its texels' edges, where rounding in the GPU, not the bake, decides.)
    Vec2 parentAt;
};

TEST_F(GfxBakeTest, BakedContainerDrawsTheSamePixelsAsTheContainer) {
    for (const BakeCase& c :
         {BakeCase{1, false, {6, 9}}, BakeCase{1, true, {7, 8}}, BakeCase{1, true, {6.5, 8.75}},
          BakeCase{2, false, {3.5, 4.5}}, BakeCase{2, true, {4.25, 5.75}}, BakeCase{4, true, {3.125, 2.375}}}) {
        SCOPED_TRACE(::testing::Message() << "upscale " << c.upscale << (c.flipped ? " flipped" : "") << " at "
                                          << c.parentAt.x << "," << c.parentAt.y);
        const int width = static_cast<int>(c.upscale);
        Node unbaked;
        Node* parent = unbaked.add(std::make_unique<Node>("item"));
        parent->position = c.parentAt;
        const Node* container = parent->addChild(repeatedCells(c.flipped, width));

        Node baked;
        Node* bakedParent = baked.add(std::make_unique<Node>("item"));
        bakedParent->position = c.parentAt;
        const Vec2 device{c.parentAt.x * c.upscale, c.parentAt.y * c.upscale};
        const Vec2 offset{device.x - std::floor(device.x), device.y - std::floor(device.y)};
        auto bakedSprite = bakeToSprite(*renderer, *container, {.resolution = c.upscale, .offset = offset});
        EXPECT_EQ(bakedSprite->position, container->position);
        bakedParent->addChild(std::move(bakedSprite));
        const Image expected = draw(unbaked, c.upscale);
        const Image actual = draw(baked, c.upscale);
        for (int y = 0; y < expected.height; ++y) {
            for (int x = 0; x < expected.width; ++x) {
                ASSERT_EQ(actual.rgba(x, y), expected.rgba(x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(GfxBakeTest, TextureIsReusedWhenLargeEnoughAndGoesWithTheSprite) {
    Node small("small");
    small.addChild(sprite(wholeTexture(solidTexture(4, 4, red)), {0, 0}, {0, 0}));
    Node large("large");
    large.addChild(sprite(wholeTexture(solidTexture(9, 3, green)), {0, 0}, {0, 0}));

    const auto first = bakeToSprite(*renderer, large, {.minimumWidth = 12, .minimumHeight = 12});
    ASSERT_TRUE(first->target());
    EXPECT_EQ(first->target()->width(), 12);
    EXPECT_EQ(first->frame.frame, (Rect{0, 0, 9, 3}));
    const auto reused = bakeToSprite(*renderer, small, {.previous = first.get()});
    EXPECT_EQ(reused->target(), first->target());
    EXPECT_EQ(reused->frame.frame, (Rect{0, 0, 4, 4}));
    // The whole texture was cleared: nothing of the earlier bake is left beside the new one.
    const Image pixels = reused->target()->read();
    EXPECT_EQ(pixels.rgba(3, 3), red);
    EXPECT_EQ(pixels.rgba(6, 1), 0x00000000u);

    Node wide("wide");
    wide.addChild(sprite(wholeTexture(solidTexture(20, 2, blue)), {0, 0}, {0, 0}));
    const auto grown = bakeToSprite(*renderer, wide, {.previous = reused.get()});
    EXPECT_NE(grown->target(), first->target());
    EXPECT_EQ(grown->target()->width(), 20);

    std::weak_ptr<RenderTexture> texture = grown->target();
    Node holder;
    holder.addChild(bakeToSprite(*renderer, wide));
    texture = static_cast<const BakedSprite&>(*holder.children().front()).target();
    holder.removeChild(holder.children().front().get());
    EXPECT_TRUE(texture.expired());

    Node nothing("nothing");
    nothing.position = {5, 6};
    const auto empty = bakeToSprite(*renderer, nothing);
    EXPECT_FALSE(empty->frame.texture);
    EXPECT_EQ(empty->position, nothing.position);
}

TEST_F(GfxBakeTest, AnimatedContainerBakesFrameByFrameInStep) {
    FrameClock clock;
    const auto frames = [](std::initializer_list<std::uint32_t> colours) {
        std::vector<TextureFrame> list;
        for (const std::uint32_t colour : colours) {
            list.push_back(wholeTexture(solidTexture(2, 2, colour)));
        }
        return list;
    };
    Node container("conveyor");
    container.position = {1, 1};
    auto* near = container.add(std::make_unique<AnimatedSprite>(frames({red, green, blue}), &clock));
    near->anchor = {0, 0};
    near->animationSpeed = 0.5;
    auto* far = container.add(std::make_unique<AnimatedSprite>(frames({red, green, blue}), &clock));
    far->anchor = {0, 0};
    far->position = {3, 0};
    far->gotoAndPlay(2);

    const auto baked = bakeToAnimatedSprite(*renderer, container, &clock, {.resolution = 2});
    ASSERT_EQ(baked->totalFrames(), 3);
    EXPECT_EQ(baked->currentFrame(), 0);
    EXPECT_TRUE(baked->playing());
    EXPECT_EQ(baked->animationSpeed, 0.5);
    EXPECT_EQ(baked->scale, (Vec2{0.5, 0.5}));
    // Each frame shows every cell one frame on; the cells themselves are left where they were.
    const std::uint32_t expected[3][2] = {{red, blue}, {green, red}, {blue, green}};
    for (int i = 0; i < 3; ++i) {
        Node root;
        auto shown = std::make_unique<Sprite>(baked->frames()[i]);
        shown->anchor = {0, 0};
        root.add(std::move(shown));
        renderer->render(root, 0x000000ff);
        const Image image = renderer->readPixels();
        EXPECT_EQ(image.rgba(1, 1), expected[i][0]) << i;
        EXPECT_EQ(image.rgba(7, 1), expected[i][1]) << i;
        EXPECT_EQ(image.rgba(5, 1), 0x000000ffu) << i;
    }
    EXPECT_EQ(near->currentFrame(), 0);
    EXPECT_EQ(far->currentFrame(), 2);
    EXPECT_TRUE(far->playing());
    clock.tick(80 * 2);
    EXPECT_EQ(baked->currentFrame(), 2);

    // Paused animations bake into a stopped one; a container without animations into one frame.
    near->stop();
    EXPECT_FALSE(bakeToAnimatedSprite(*renderer, container, &clock)->playing());
    Node still("still");
    still.addChild(sprite(wholeTexture(solidTexture(2, 2, red)), {0, 0}, {0, 0}));
    EXPECT_EQ(bakeToAnimatedSprite(*renderer, still, &clock)->totalFrames(), 1);
}

} // namespace
} // namespace tw::gfx
