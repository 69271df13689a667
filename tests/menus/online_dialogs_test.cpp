// The dialogs fed by the online services and the manual: the community list in its three states, and markdown
// pages turned into blocks with their sprites and links.
#include "app/menus/dialog_builders.h"
#include "app/menus/markdown_view.h"
#include "app/store/query_cache.h"

#include <gtest/gtest.h>

namespace tw::menus {
namespace {

// Builds dialog contents without drawing them and checks their blocks, items and links. The
// community list is fed by dispatching the states of a query to the store, after which the dialog
// is built again from the new state. The Markdown tests need no store: they pass parsed text
// straight to the block builder. Block positions are part of what is checked, so a change in the
// order of blocks shows up here.
std::string textOf(const std::vector<ui::Span>& spans) {
    std::string text;
    for (const auto& span : spans) {
        text += span.text;
    }
    return text;
}

class OnlineDialogs : public ::testing::Test {
protected:
    // The menu and the context exist only during this call, while the returned content and its
    // onSelect handlers are used afterwards. Those may therefore refer to the store, which belongs
    // to the fixture, but not to the two locals.
    ui::DialogContent build(const std::string& menuId) {
        store::OpenMenu menu{menuId};
        DialogContext context{store.getState(), store, menu, ui::Theme::colourised, false, false, local, services};
        return buildDialog(context);
    }

    store::Store store{store::StoreEnvironment{}};
    DialogLocal local;
    MenuServices services;
};

TEST_F(OnlineDialogs, CommunityListLoadingFailedAndAnswered) {
    // All three states are dispatched under this one key, so a single cache entry goes from
    // started to rejected to fulfilled, and the dialog looks up that same entry.
    const std::string key = store::directoryQueryKey(true);
    store.dispatch(store::queryStarted(store::actions::QueryCache::campaignsApi, key));
    EXPECT_TRUE(build("communityGames").loadingBorder);

    store.dispatch(store::queryRejected(store::actions::QueryCache::campaignsApi, key,
                                        Json::array({{{"message", "down"}, {"stack", ""}}})));
    auto failed = build("communityGames");
    ASSERT_GE(failed.blocks.size(), 2u);
    EXPECT_EQ(textOf(std::get<ui::TextBlock>(failed.blocks[1]).spans), "Failed to load campaigns");

    store.dispatch(store::queryFulfilled(store::actions::QueryCache::campaignsApi, key,
                                         Json::parse(R"([{"user": {"id": "ada", "username": "Ada"},
                         "campaigns": [{"name": "Cells", "created_at": "2020-01-01T00:00:00Z"}]}])")));
    auto answered = build("communityGames");
    EXPECT_EQ(textOf(std::get<ui::TextBlock>(answered.blocks[0]).spans), "By Ada:");
    const ui::MenuItem* item = ui::findMenuItem(answered, "campaign-ada-Cells");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(textOf(item->label), "\u2018Cells\u2019");
    ASSERT_EQ(item->hint.size(), 1u);
    // rfind from position 0 finds the text only at the very start, so this checks a prefix.
    EXPECT_EQ(textOf(item->hint[0].spans).rfind("Updated ", 0), 0u);
    // The number of years grows with the date of the test run, so only the words after it are
    // compared.
    EXPECT_NE(textOf(item->hint[0].spans).find("years ago"), std::string::npos);
    item->onSelect();
    // The selection names no particular version, which the locator writes as -1.
    EXPECT_EQ(store.getState().gameInPlay.gameInPlay.campaignLocator, (CampaignLocator{"ada", "Cells", -1}));
}

TEST(MarkdownView, SpritesLinksAndTheDialectsElements) {
    // The source is a list of words joined by "&" or "?", in which the texture may stand anywhere.
    // An underscore in its name becomes a dot, "animated" becomes a flag, and a source without a
    // texture gives no sprite.
    EXPECT_EQ(spriteOfImageSource("texture-animated-fish&float-right")->id, "fish");
    EXPECT_TRUE(spriteOfImageSource("float-left?texture-animated-reversed-fish")->animated);
    EXPECT_EQ(spriteOfImageSource("texture-whiteRabbit_extra-life&clear-both")->id, "whiteRabbit.extra-life");
    EXPECT_FALSE(spriteOfImageSource("float-left&bg-pureBlack").has_value());

    auto blocks = markdownBlocks(parseMarkdown("## Title\n\n![a](texture-hooter) See [the site](https://example.org) "
                                               "**now**\n\n1. one\n2. two"),
                                 {0x000000}, ui::Theme::colourised);
    ASSERT_GE(blocks.size(), 8u);
    EXPECT_EQ(std::get<ui::TextBlock>(blocks[0]).style, ui::LineStyle::doubleHeight);
    // The image is taken out of its paragraph and gets a row of its own before the text.
    EXPECT_EQ(std::get<ui::SpriteSpec>(std::get<ui::SpriteRow>(blocks[2]).entries[0]).id, "hooter");
    const auto& paragraph = std::get<ui::TextBlock>(blocks[4]);
    EXPECT_EQ(textOf(paragraph.spans), " See the site now");
    EXPECT_TRUE(paragraph.spans[1].background.has_value());
    // The link appears twice: as a marked span within the sentence, and as an item in a list after
    // it that can be selected.
    EXPECT_EQ(std::get<ui::MenuList>(blocks[5]).items[0].href, "https://example.org");
    // A numbered list shows bullets, not numbers.
    EXPECT_EQ(textOf(std::get<ui::TextBlock>(blocks[7]).spans), "\u2022 one");
}

} // namespace
} // namespace tw::menus
