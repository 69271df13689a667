// The manual's pages as built into the program: every page of the table, its title, its sprites, the index order.
#include "app/manual/manual_pages.h"
#include "app/manual/markdown.h"

#include <gtest/gtest.h>

#include <map>

namespace tw {
namespace {

// Compares the manual pages built into the program with a table of expected titles and sprite
// counts, and checks how titles are found and how the index is ordered. Each page's text is
// fetched by its id, then searched for its title and parsed into a tree of nodes. This function
// counts the images in such a tree by visiting the children recursively, so sprites nested inside
// other elements are included.
int countImages(const MarkdownNode& node) {
    int count = node.kind == MarkdownKind::image ? 1 : 0;
    for (const auto& child : node.children) {
        count += countImages(child);
    }
    return count;
}

struct PageShape {
    // Compared exactly, so a space at the end counts, as in "Tibbit ".
    const char* title;
    int sprites;
};

TEST(ManualPages, EveryPageHasItsTitleSpritesAndClosingQuotation) {
    const std::map<std::string, PageShape> table{
        {"historyOfTheGrimholdEmpire", {"The Grimhold Empire", 5}},
        {"theGame", {"The Game", 8}},
        {"sandmere", {"Planet Sandmere", 4}},
        {"penitentiary", {"Planet Penitentiary", 1}},
        {"safari", {"Planet Safari", 4}},
        {"inkdeep", {"Planet Inkdeep", 3}},
        {"grimhold", {"Planet Grimhold", 3}},
        {"tibbit", {"Tibbit ", 2}},
        {"wendle", {"Wendle ", 1}},
        {"reincarnationFish", {"Reincarnation Fish", 2}},
        {"cuddlyStuffedWhiteRabbits", {"Cuddly Stuffed White Rabbits", 8}},
        {"hooter", {"Hooter", 2}},
        {"doughnuts", {"Doughnuts", 1}},
        {"bag", {"Bag", 5}},
        {"crowns", {"Crowns", 5}},
        {"teleports", {"Teleports", 1}},
        {"springs", {"Springs", 1}},
        {"switches", {"Switches", 1}},
        {"conveyorBelts", {"Conveyor Belts", 2}},
        {"hushPuppies", {"Hush Puppies", 3}},
        {"theEmperorsGuardian", {"The Emperor\u2019s Guardian", 2}},
        {"swopKey", {"Swop Key", 0}},
        {"hintsAndTips", {"Hints and Tips", 7}},
        {"credits", {"Credits", 0}},
        {"installPwa", {"PWA install instructions", 0}},
        {"installNative", {"Download and install", 0}},
        {"teleportBack", {"Exalted Emperor:", 2}},
    };
    // Together with `at` below, which throws for an id without a row, this makes a page added to
    // the program fail here until the table has a row for it.
    ASSERT_EQ(allManualPageIds().size(), table.size());
    for (const auto& id : allManualPageIds()) {
        const auto& shape = table.at(id);
        std::string text = manualPageText(id);
        EXPECT_EQ(manualPageTitle(text), shape.title) << id;
        EXPECT_EQ(countImages(parseMarkdown(text)), shape.sprites) << id;
        // Only the start of the quotation is searched for, since its ending can differ, as the
        // check on the "switches" page below shows.
        bool quoted = text.find("> Section adapted from the original TibbitWendle manual") != std::string::npos;
        bool unquoted = id == "credits" || id == "installPwa" || id == "installNative" || id == "teleportBack";
        // Works in both directions: the four pages named above must not have the quotation, and
        // every other page must.
        EXPECT_EQ(quoted, !unquoted) << id;
    }
    EXPECT_NE(manualPageText("switches").find("manual, revised for remake"), std::string::npos);
    EXPECT_THROW(manualPageText("nowhere"), std::runtime_error);
}

TEST(ManualPages, TitlesAndIndexOrder) {
    // A heading of level one is not a title, so the fallback text is returned.
    EXPECT_EQ(manualPageTitle("no heading here\n# only level one"), "no title found");
    // The first level-two heading wins. Three hash marks do not count as one, a tab may follow the
    // two marks, and the later heading is ignored.
    EXPECT_EQ(manualPageTitle("intro\n###not this\n##\tTabbed title\n## Later"), "Tabbed title");

    std::vector<std::string> order = manualIndexOrder();
    ASSERT_EQ(order.size(), indexedManualPageIds().size());
    // The first six and the last entry are checked as samples of the alphabetical order.
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 6),
              (std::vector<std::string>{"bag", "conveyorBelts", "credits", "crowns", "cuddlyStuffedWhiteRabbits",
                                        "doughnuts"}));
    EXPECT_EQ(order.back(), "wendle");
}

} // namespace
} // namespace tw
