// The scene layer drawn for real through the offscreen driver: sprites, z-order, tint, colour matrices, the
// palette lookup table, render-to-texture, inverse masks, meshes, render layers, the colour-clash filter that
// reads the backdrop, and golden images.
#include "golden_image.h"
#include "offscreen_gl.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

namespace tw::gfx {
namespace {

using namespace test_images;

// Shared ground for the drawing tests: each builds a small tree of nodes, draws it and compares
// single pixels with values worked out by hand. One renderer serves the whole suite, so a test
// must not rely on what an earlier one left in the window; draw() renders the tree again and reads
// the result back each time. Coordinates are whole pixels with y growing downwards.
class GfxRenderTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The pointer only borrows the renderer, which
    // belongs to the OffscreenGl instance.
    static void SetUpTestSuite() { renderer = &testing::OffscreenGl::instance(32, 32).renderer(); }

    // Ordinary art goes in with its alpha premultiplied; the palette table below passes
    // AlphaMode::raw instead, since its texels are data to look up and not a picture to blend.
    static std::shared_ptr<Texture> texture(const Image& image, AlphaMode mode = AlphaMode::premultiply) {
        return std::make_shared<Texture>(image, mode);
    }

    // The default anchor puts the sprite's top left corner at `at`, so a w x h image covers x to x
    // + w - 1 and y to y + h - 1. Adding the result to a node hands over ownership and gives back
    // a plain pointer for later changes.
    static std::unique_ptr<Sprite> sprite(std::shared_ptr<Texture> t, Vec2 at, Vec2 anchor = {0, 0}) {
        auto s = std::make_unique<Sprite>(wholeTexture(std::move(t)));
        s->position = at;
        s->anchor = anchor;
        return s;
    }

    // The default background is opaque, so read-back alpha is 255 even under a faded sprite. Tests
    // that check the alpha of the drawing itself pass `clear`.
    static Image draw(const Node& root, std::uint32_t background = black) {
        renderer->render(root, background);
        return renderer->readPixels();
    }

    static Renderer* renderer;
};

Renderer* GfxRenderTest::renderer = nullptr;

// The pivot counts in pixels of the frame, not of the sheet: frame point (1, 2) lands on (10, 6),
// so the 2 x 2 frame covers x 9 to 10 and y 4 to 5. Red anywhere would mean that the wrong half of
// the sheet was sampled.
TEST_F(GfxRenderTest, SpriteLandsOnItsPixelsFromAFrameAndPivot) {
    // A 4 x 2 sheet: left half red, right half green; the sprite uses only the green 2 x 2 frame.
    Image sheet = solid(4, 2, red);
    for (int y = 0; y < 2; ++y) {
        sheet.setRgba(2, y, green);
        sheet.setRgba(3, y, green);
    }
    Node root;
    auto s = std::make_unique<Sprite>(TextureFrame{texture(sheet), {2, 0, 2, 2}});
    s->position = {10, 6};
    s->setPivotPixels({1, 2}); // bottom centre
    root.add(std::move(s));
    const Image image = draw(root);
    // The loops also take in a border round the square, so a sprite that is shifted or a pixel too
    // large fails as well.
    for (int y = 3; y < 8; ++y) {
        for (int x = 8; x < 12; ++x) {
            const bool inside = x >= 9 && x < 11 && y >= 4 && y < 6;
            EXPECT_EQ(image.rgba(x, y), inside ? green : black) << x << "," << y;
        }
    }
}

// Unflipped, the sprite would cover x 10 (red) and 11 (green). Mirrored about its left edge at x =
// 10 it covers 9 (red) and 8 (green), and pixel 10 itself is left empty.
TEST_F(GfxRenderTest, FlipXMirrorsAboutTheAnchor) {
    Image sheet = solid(2, 1, red);
    sheet.setRgba(1, 0, green);
    Node root;
    Sprite* s = root.add(sprite(texture(sheet), {10, 10}));
    s->flipX = true;
    const Image image = draw(root);
    EXPECT_EQ(image.rgba(8, 10), green);
    EXPECT_EQ(image.rgba(9, 10), red);
    EXPECT_EQ(image.rgba(10, 10), black);
}

// All three sprites share one pixel, so its colour names the one drawn last. With z of 1, 0 and 1
// the order is green, red, blue: red and blue tie, and blue was added later.
TEST_F(GfxRenderTest, ChildrenDrawByZIndexWithTiesInOrderAdded) {
    Node root;
    const auto onePixel = [&](std::uint32_t colour, double z) {
        Sprite* s = root.add(sprite(texture(solid(1, 1, colour)), {5, 5}));
        s->zIndex = z;
    };
    onePixel(red, 1);
    onePixel(green, 0);
    onePixel(blue, 1);
    EXPECT_EQ(draw(root).rgba(5, 5), blue);
    // Blue goes to the bottom, which leaves red on top. Drawing must not reorder children(): the
    // indices here and below still count in the order of adding.
    root.children()[2]->zIndex = -1;
    EXPECT_EQ(draw(root).rgba(5, 5), red);
    // Red and blue now tie at -1, both under green at 0. Had the list been sorted by the earlier
    // draws, index 0 would be blue and red would stay on top.
    root.children()[0]->zIndex = -1;
    EXPECT_EQ(draw(root).rgba(5, 5), green);
}

// Tints multiply channel by channel: 0x808080 on the group times 0xff0000 on the sprite gives
// 0x800000, so white comes out with red 128 and no green. The faded sprite is a child of the root,
// outside the tinted group.
TEST_F(GfxRenderTest, TintAndAlphaMultiplyDownTheTree) {
    Node root;
    Node* group = root.add(std::make_unique<Node>());
    group->tint = 0x808080;
    Sprite* s = group->add(sprite(texture(solid(2, 2, white)), {0, 0}));
    s->tint = 0xff0000;
    Sprite* faded = root.add(sprite(texture(solid(2, 2, white)), {4, 0}));
    faded->alpha = 0.5;
    const Image image = draw(root);
    // Half of 255 is 127.5, which may round either way, hence the tolerance of 1.
    EXPECT_NEAR(image.at(0, 0)[0], 128, 1);
    EXPECT_EQ(image.at(0, 0)[1], 0);
    EXPECT_NEAR(image.at(4, 0)[0], 128, 1);
    EXPECT_EQ(image.at(4, 0)[3], 255);
}

// The two sprites cover x 0 to 3 and 2 to 5, overlapping at 2 and 3. The group has to be flattened
// into one picture before its filters run; fading each sprite separately would give the overlap
// about 191 instead of 128.
TEST_F(GfxRenderTest, ColourMatrixFiltersTheGroupAsAWhole) {
    Node root;
    Node* group = root.add(std::make_unique<Node>());
    group->add(sprite(texture(solid(4, 1, red)), {0, 0}));
    group->add(sprite(texture(solid(4, 1, red)), {2, 0}));
    // Red becomes green; then the group is drawn at half opacity without the overlap doubling up.
    ColourMatrixFilter swap{{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}};
    // The matrix is four rows of five, for output red, green, blue and alpha. Its second row takes
    // green from the input's red, and the first row drops red altogether.
    group->filters = {std::make_shared<Filter>(swap), std::make_shared<Filter>(alphaColourMatrix(0.5f))};
    const Image image = draw(root);
    // One pixel from the first sprite alone, one from the overlap and one from the second sprite
    // alone; all must match.
    for (const int x : {0, 3, 5}) {
        EXPECT_EQ(image.at(x, 0)[0], 0) << x;
        EXPECT_NEAR(image.at(x, 0)[1], 128, 1) << x;
    }
    EXPECT_EQ(image.rgba(6, 0), black);

    // Assigning the list replaces both earlier filters. Pure red times a green tint leaves no
    // channel above zero, so the result is black.
    group->filters = {std::make_shared<Filter>(tintColourMatrix(0x00ff00))};
    EXPECT_EQ(draw(root).rgba(0, 0), black);
}

// Three pixels cover the cases: a listed opaque colour, a colour without an entry, and a listed
// colour that is not opaque.
TEST_F(GfxRenderTest, PaletteLookupTableRecoloursOnlyOpaqueListedColours) {
    // One cell: pure red (q = 63, 0, 0) becomes blue.
    Image lut(paletteLutSize, paletteLutSize);
    lut.setRgba(63, 0, blue);
    const auto lutTexture = texture(lut, AlphaMode::raw);

    Image art = solid(3, 1, red);
    art.setRgba(1, 0, green);
    art.setRgba(2, 0, 0xff000080); // half-transparent red is never recoloured
    Node root;
    Node* group = root.add(std::make_unique<Node>());
    group->add(sprite(texture(art), {0, 0}));
    // A null mask lets the replacement apply to the whole group.
    group->filters = {std::make_shared<Filter>(PaletteLutFilter{lutTexture, nullptr})};
    // Drawn on a transparent background so that the half-transparent pixel keeps its alpha of 128.
    // Its red reads back near 255, not 128: colours come back with the alpha divided out, which
    // costs some precision and explains the tolerance of 2.
    Image image = draw(root, clear);
    EXPECT_EQ(image.rgba(0, 0), blue);
    EXPECT_EQ(image.rgba(1, 0), green);
    EXPECT_NEAR(image.at(2, 0)[0], 255, 2);
    EXPECT_NEAR(image.at(2, 0)[3], 128, 1);

    // With a mask only the pixels under the mask's red are replaced.
    Image maskImage = solid(3, 1, black);
    // Both mask colours are opaque and differ only in their colour channels, so the mask's alpha
    // cannot be what selects the pixel.
    maskImage.setRgba(0, 0, white);
    Node* second = root.add(std::make_unique<Node>());
    second->add(sprite(texture(solid(3, 1, red)), {0, 4}));
    second->filters = {std::make_shared<Filter>(PaletteLutFilter{lutTexture, texture(maskImage)})};
    image = draw(root, clear);
    EXPECT_EQ(image.rgba(0, 4), blue);
    EXPECT_EQ(image.rgba(1, 4), red);
}

// In the scene the red sprite covers x 6 to 7 and y 2 to 4, and the green pixel is at (9, 3).
// Their union starts at (6, 2) and measures 4 x 3, which fixes both the origin and the texture
// size; green then lies at (3, 1) in the texture.
TEST_F(GfxRenderTest, RenderToTextureThenReadBack) {
    Node scene;
    Node* drawing = scene.add(std::make_unique<Node>());
    drawing->position = {7, 3};
    drawing->add(sprite(texture(solid(2, 3, red)), {-1, -1}));
    drawing->add(sprite(texture(solid(1, 1, green)), {2, 0}));
    Vec2 origin;
    // The origin comes back through the pointer and includes the drawing's own position. It is
    // needed to put the texture back where the drawing stood.
    const auto baked = renderer->renderToTexture(*drawing, &origin);
    ASSERT_TRUE(baked);
    EXPECT_EQ(origin, (Vec2{6, 2}));
    EXPECT_EQ(baked->width(), 4);
    EXPECT_EQ(baked->height(), 3);
    const Image pixels = baked->read();
    EXPECT_EQ(pixels.rgba(0, 0), red);
    EXPECT_EQ(pixels.rgba(1, 2), red);
    EXPECT_EQ(pixels.rgba(3, 1), green);
    // The gap between the two sprites stays transparent, so the bake can be laid over other
    // things.
    EXPECT_EQ(pixels.rgba(2, 0), clear);

    // The baked texture draws back exactly where the drawing was.
    Node again;
    again.add(sprite(baked->texture(), origin));
    const Image image = draw(again);
    EXPECT_EQ(image.rgba(6, 2), red);
    EXPECT_EQ(image.rgba(9, 3), green);
    Node empty;
    // With nothing to draw there are no bounds and the result is null, so callers have to test it
    // before use. The origin argument may be left out.
    EXPECT_FALSE(renderer->renderToTexture(empty));
}

// The drawing covers 2 to 7 in both directions and the mask 5 to 6, so the hole has green on every
// side. Black in the hole also shows that the mask sprite, while it serves as a mask, is not
// painted itself.
TEST_F(GfxRenderTest, InverseMaskCutsTheSilhouetteOut) {
    Node root;
    Node* wrapper = root.add(std::make_unique<Node>("maskWith: b"));
    Sprite* mask = wrapper->add(sprite(texture(solid(2, 2, 0xffffffff)), {5, 5}));
    mask->filters = {std::make_shared<Filter>(redMaskColourMatrix())};
    Node* drawing = wrapper->add(std::make_unique<Node>());
    drawing->add(sprite(texture(solid(6, 6, green)), {2, 2}));
    drawing->setInverseMask(mask);
    Image image = draw(root);
    EXPECT_EQ(image.rgba(2, 2), green);
    EXPECT_EQ(image.rgba(5, 5), black);
    EXPECT_EQ(image.rgba(6, 6), black);
    EXPECT_EQ(image.rgba(7, 7), green);
    EXPECT_EQ(image.rgba(4, 5), green);

    // The mask follows its own place in the tree.
    mask->position = {2, 2};
    image = draw(root);
    EXPECT_EQ(image.rgba(2, 2), black);
    EXPECT_EQ(image.rgba(5, 5), green);

    // Unmasked again, the mask sprite draws normally: its silhouette in red, green and blue dimmed.
    drawing->setInverseMask(nullptr);
    mask->position = {20, 20};
    image = draw(root);
    EXPECT_EQ(image.rgba(5, 5), green);
    EXPECT_EQ(image.at(20, 20)[0], 255);
    EXPECT_NEAR(image.at(20, 20)[1], 0.3 * 255, 1);
    EXPECT_NEAR(image.at(20, 20)[2], 0.3 * 255, 1);
}

// The counterpart of the inverse mask: of the drawing's pixels 2 to 7 only 5 and 6 remain in each
// direction.
TEST_F(GfxRenderTest, MaskKeepsOnlyWhatLiesUnderIt) {
    Node root;
    Sprite* mask = root.add(sprite(texture(solid(2, 2, 0xffffffff)), {5, 5}));
    Node* drawing = root.add(std::make_unique<Node>());
    drawing->add(sprite(texture(solid(6, 6, green)), {2, 2}));
    drawing->setMask(mask);
    EXPECT_FALSE(drawing->maskIsInverse());
    const Image image = draw(root);
    EXPECT_EQ(image.rgba(2, 2), black);
    EXPECT_EQ(image.rgba(5, 5), green);
    EXPECT_EQ(image.rgba(6, 6), green);
    EXPECT_EQ(image.rgba(7, 7), black);
}

// The mesh covers 10 to 13 in root pixels and the green square, shifted by its holder, 6 to 13.
// Only their overlap, 10 to 13, may show. Points (7, 7) and (9, 12) are in the drawing but outside
// the mask, and (14, 11) is outside both.
TEST_F(GfxRenderTest, MaskAndMaskedGroupMeetWhereverTheyHang) {
    // A mesh mask beside a masked group whose drawing starts up-left of the mask, both under a moved parent,
    // drawn straight and inside a filtered ancestor's layer.
    for (const bool layered : {false, true}) {
        Node root;
        Node* outer = root.add(std::make_unique<Node>("outer"));
        outer->position = {10, 10};
        if (layered) {
            outer->filters = {std::make_shared<Filter>(redMaskColourMatrix())};
        }
        Mesh* mask = outer->add(std::make_unique<Mesh>(texture(solid(1, 1, white))));
        // Every corner samples the middle of the one white texel, and the two triangles share the
        // diagonal from vertex 0 to vertex 2.
        mask->vertices = {{0, 0, 0.5, 0.5}, {4, 0, 0.5, 0.5}, {4, 4, 0.5, 0.5}, {0, 4, 0.5, 0.5}};
        mask->indices = {0, 1, 2, 0, 2, 3};
        Node* group = outer->add(std::make_unique<Node>("group"));
        Node* holder = group->add(std::make_unique<Node>("holder"));
        holder->position = {-4, -4};
        holder->add(sprite(texture(solid(8, 8, green)), {0, 0}));
        group->setMask(mask);
        const Image image = draw(root);
        for (const auto& [x, y, inside] :
             {std::tuple{10, 10, true}, {13, 13, true}, {7, 7, false}, {9, 12, false}, {14, 11, false}}) {
            // The ancestor's matrix alters the green in the layered pass, so the check asks only
            // whether something was drawn, not in which colour.
            EXPECT_EQ(image.rgba(x, y) != black, inside) << x << "," << y << (layered ? " layered" : "");
        }
    }
}

// The square covers x 4 to 5. The spread fills x = 6, which lies outside the square's own bounds
// and exists in the filter's target only because of the padding of 1, the last field. One step is
// all the shader takes, so x = 7 stays black.
TEST_F(GfxRenderTest, ShaderFilterPaddingDrawsBeyondTheBounds) {
    // A filter that spreads every opaque pixel one texel to the right needs one pixel of room.
    ShaderFilter spread{R"(
void main() {
    vec4 own = texture(uInput, vTexCoord);
    vec4 left = texture(uInput, vTexCoord - vec2(1.0 / uInputSize.x, 0.0));
    fragColour = own.a > 0.0 ? own : left;
}
)",
                        {},
                        1};
    Node root;
    Sprite* square = root.add(sprite(texture(solid(2, 2, green)), {4, 4}));
    square->filters = {std::make_shared<Filter>(spread)};
    const Image image = draw(root);
    EXPECT_EQ(image.rgba(5, 4), green);
    EXPECT_EQ(image.rgba(6, 4), green);
    EXPECT_EQ(image.rgba(7, 4), black);
}

// Each texel of the 2 x 2 image is stretched to 4 x 4 pixels, with the seams between pixels 7 and
// 8. The pixels checked beside the seams would be blends if the texture were sampled with
// smoothing.
TEST_F(GfxRenderTest, TexturedMeshSamplesWithoutSmoothing) {
    Image checker(2, 2);
    checker.setRgba(0, 0, red);
    checker.setRgba(1, 0, green);
    checker.setRgba(0, 1, blue);
    checker.setRgba(1, 1, white);
    Node root;
    Mesh* mesh = root.add(std::make_unique<Mesh>(texture(checker)));
    mesh->vertices = {{0, 0, 0, 0}, {8, 0, 1, 0}, {8, 8, 1, 1}, {0, 8, 0, 1}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->position = {4, 4};
    const Image image = draw(root);
    EXPECT_EQ(image.rgba(4, 4), red);
    EXPECT_EQ(image.rgba(7, 7), red);
    EXPECT_EQ(image.rgba(8, 7), green);
    EXPECT_EQ(image.rgba(7, 8), blue);
    EXPECT_EQ(image.rgba(11, 11), white);
    EXPECT_EQ(image.rgba(12, 12), black);
}

// Uniforms are matched by name, and the number of floats follows the GLSL type: three for a vec3.
// The shader keeps only the alpha of its input, so red turns blue.
TEST_F(GfxRenderTest, CustomShaderFilter) {
    Node root;
    Node* group = root.add(std::make_unique<Node>());
    group->add(sprite(texture(solid(2, 2, red)), {1, 1}));
    group->filters = {
        std::make_shared<Filter>(ShaderFilter{"uniform vec3 uColour;\nvoid main() { vec4 c = texture(uInput, "
                                              "vTexCoord); fragColour = vec4(uColour * c.a, c.a); }\n",
                                              {{"uColour", {0, 0, 1}}}})};
    EXPECT_EQ(draw(root).rgba(1, 1), blue);

    // Building a filter from bad source does not throw; the error comes out of the first draw that
    // needs the shader. That is why only the draw is inside EXPECT_THROW.
    group->filters = {std::make_shared<Filter>(ShaderFilter{"void main() { this is not glsl }", {}})};
    EXPECT_THROW(draw(root), std::runtime_error);
}

// The strip's place adds up to (5, 3) and (6, 3) through its item, while the big square covers 0
// to 7 and hides it in plain tree order.
TEST_F(GfxRenderTest, RenderLayerDrawsAttachedNodesInItsPlaceWithItsColour) {
    Node root;
    Node* items = root.add(std::make_unique<Node>("items"));
    items->tint = 0x0000ff;
    Node* item = items->add(std::make_unique<Node>("item"));
    item->position = {4, 2};
    Sprite* strip = item->add(sprite(texture(solid(2, 1, white)), {1, 1}));
    // Drawn after the strip in the tree, blue under the tint; the layer puts the strip over it.
    items->add(sprite(texture(solid(8, 8, white)), {0, 0}));
    auto layer = std::make_unique<RenderLayer>("clash");
    RenderLayer* clash = root.add(std::move(layer));
    // Attaching changes when the strip is drawn, not who owns it: it remains a child of the item
    // and takes its position and visibility from there.
    clash->attach(strip);
    Image image = draw(root);
    // Placed by the item it belongs to; the blue tint of `items` does not reach it.
    EXPECT_EQ(image.rgba(5, 3), white);
    EXPECT_EQ(image.rgba(6, 3), white);
    EXPECT_EQ(image.rgba(7, 3), blue);

    // A hidden owner hides it; destroying it takes it out of the layer.
    item->visible = false;
    EXPECT_EQ(draw(root).rgba(5, 3), blue);
    item->visible = true;
    // removeChild hands the strip back and reset() destroys it at once. The layer holds no
    // ownership, so it must drop its entry then, or the next draw would use a dead node.
    item->removeChild(strip).reset();
    EXPECT_TRUE(clash->attached().empty());
    EXPECT_EQ(draw(root).rgba(5, 3), blue);
}

// With the strip counted, the bounds would reach x = 5 and the bake would be 6 wide. A width of 2
// shows that attached nodes are left out of the bounds as well as the picture.
TEST_F(GfxRenderTest, ABakeOfAnItemLeavesOutWhatItsRenderLayerDraws) {
    Node root;
    Node* item = root.add(std::make_unique<Node>("item"));
    item->add(sprite(texture(solid(2, 2, red)), {0, 0}));
    Sprite* strip = item->add(sprite(texture(solid(2, 2, green)), {4, 4}));
    RenderLayer* layer = root.add(std::make_unique<RenderLayer>("front"));
    layer->attach(strip);
    const auto baked = renderer->renderToTexture(*item);
    ASSERT_TRUE(baked);
    EXPECT_EQ(baked->width(), 2);
    // A filter over the layer's parent still covers the attached node.
    root.filters = {std::make_shared<Filter>(identityColourMatrix())};
    EXPECT_EQ(draw(root).rgba(5, 5), green);
}

// Backdrop: black on the left and along the top, white below on the right. Clash strips across both, one partly
// off the target, drawn into the window (rows stored bottom up), into a render texture and inside a filtered
// ancestor's layer (whose undrawn pixels are transparent, which counts as black).
TEST_F(GfxRenderTest, ColourClashFilterPaintsOverWhatIsBehind) {
    // The three targets differ in row order and in where the backdrop has to be read from, yet the
    // same pixels are expected of all of them.
    enum class Target { window, renderTexture, insideLayer };
    for (const Target target : {Target::window, Target::renderTexture, Target::insideLayer}) {
        Node root;
        Node* parent = root.add(std::make_unique<Node>("parent"));
        if (target == Target::insideLayer) {
            parent->filters = {std::make_shared<Filter>(identityColourMatrix())};
        }
        parent->add(sprite(texture(solid(16, 32, black)), {0, 0}));
        parent->add(sprite(texture(solid(16, 24, white)), {16, 8}));
        Node* strip = parent->add(std::make_unique<Node>("strip"));
        strip->add(sprite(texture(solid(40, 2, white)), {-4, 30}));
        strip->add(sprite(texture(solid(4, 2, white)), {20, 4}));
        strip->add(sprite(texture(solid(4, 2, white)), {20, 12}));
        // The strips' own white never shows: they only mark where to paint. Over a white backdrop
        // they give the filter's green, over black they stay black.
        strip->filters = {std::make_shared<Filter>(colourClashFilter(0x00ff00))};
        Image image;
        if (target == Target::renderTexture) {
            RenderTexture into(32, 32);
            renderer->render(root, into, 0x000000ff);
            image = into.read();
        } else {
            image = draw(root);
        }
        const char* name = target == Target::window ? "window" : target == Target::renderTexture ? "texture" : "layer";
        // The last three kinds of point guard the edges: (24, 12), (20, 14) and (16, 29) lie just
        // outside a strip and must keep the backdrop's white.
        for (const auto& [x, y, expected] : {std::tuple{0, 31, black},
                                             {15, 30, black},
                                             {16, 30, green},
                                             {31, 31, green},
                                             {20, 4, black},
                                             {20, 12, green},
                                             {23, 13, green},
                                             {24, 12, white},
                                             {20, 14, white},
                                             {2, 4, black},
                                             {16, 29, white}}) {
            EXPECT_EQ(image.rgba(x, y), expected) << x << "," << y << " " << name;
        }
    }
}

// The squares cover 4 to 11 and 8 to 15, so the picture holds plain red, half green over black,
// and half green over red where they overlap, about (127, 128, 0).
TEST_F(GfxRenderTest, SceneMatchesItsGoldenImage) {
    Node root;
    root.add(sprite(texture(solid(8, 8, red)), {4, 4}));
    Sprite* over = root.add(sprite(texture(solid(8, 8, 0x00ff0080)), {8, 8}));
    over->zIndex = 1;
    const std::filesystem::path expected = std::filesystem::path(TW_RENDER_GOLDEN_DIR) / "overlapping_squares.png";
    EXPECT_EQ(testing::matchGoldenImage(expected, draw(root)), "");
}

} // namespace
} // namespace tw::gfx
