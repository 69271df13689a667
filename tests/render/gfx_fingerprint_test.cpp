// The fingerprint of what a drawing tree draws: alike for a tree built anew alike, different for anything drawn
// differently.
#include "offscreen_gl.h"
#include "render/gfx/scene_fingerprint.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace tw::gfx {
namespace {

using Change = std::function<void(Node& group, Sprite& sprite)>;

// A small tree: a placed container holding a sprite of a texture, as a dialog builds one every frame.
std::unique_ptr<Node> tree(const std::shared_ptr<Texture>& texture, const Change& change = {}) {
    auto root = std::make_unique<Node>("root");
    Node* group = root->add(std::make_unique<Node>("group"));
    group->position = {4, 8};
    Sprite* sprite = group->add(std::make_unique<Sprite>(TextureFrame{texture, {0, 0, 8, 8}, "glyph"}, "sprite"));
    if (change) {
        change(*group, *sprite);
    }
    return root;
}

TEST(SceneFingerprint, ATreeBuiltAnewAlikeMatchesAndAnythingDrawnDifferentlyDoesNot) {
    testing::OffscreenGl::instance(32, 32);
    const auto texture = std::make_shared<Texture>(Image(8, 8));
    const std::uint64_t built = sceneFingerprint(*tree(texture));
    EXPECT_EQ(sceneFingerprint(*tree(texture)), built) << "new nodes drawing the same";
    EXPECT_EQ(sceneFingerprint(*tree(texture, [](Node&, Sprite& s) { s.label = "renamed"; })), built)
        << "labels draw nothing";

    const auto other = std::make_shared<Texture>(Image(8, 8));
    const std::pair<const char*, Change> changes[] = {
        {"moved", [](Node& g, Sprite&) { g.position.x += 1; }},
        {"tinted", [](Node& g, Sprite&) { g.tint = 0xff0000; }},
        {"hidden", [](Node&, Sprite& s) { s.visible = false; }},
        {"faded", [](Node& g, Sprite&) { g.alpha = 0.5; }},
        {"another frame", [](Node&, Sprite& s) { s.frame.frame.x = 8; }},
        {"another texture", [other](Node&, Sprite& s) { s.frame.texture = other; }},
        {"mirrored", [](Node&, Sprite& s) { s.flipX = true; }},
        {"a child more", [](Node& g, Sprite&) { g.add(std::make_unique<Node>()); }},
        {"filtered", [](Node& g, Sprite&) { g.filters.push_back(std::make_shared<Filter>(identityColourMatrix())); }},
    };
    for (const auto& [name, change] : changes) {
        EXPECT_NE(sceneFingerprint(*tree(texture, change)), built) << name;
    }
}

} // namespace
} // namespace tw::gfx
