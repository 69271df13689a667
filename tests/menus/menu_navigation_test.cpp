// Key navigation over a dialog's items, and the rules of what the dialogs say: death outcomes, score and rank,
// switch labels, and which page a path leads to.
#include "app/menus/death_outcome.h"
#include "app/menus/input_labels.h"
#include "app/menus/menu_navigation.h"
#include "app/menus/pages.h"
#include "app/menus/score.h"
#include "render/ui/dialog_drawing.h"
#include "render/ui/switches.h"
#include "render/ui/text_flow.h"

#include <gtest/gtest.h>

namespace tw::menus {
namespace {

// A title bar's Back button, then items 12 pixels apart: "c" hidden, "e" disabled.
std::vector<ui::ItemBox> items() {
    // The two flags are hidden and disabled. The closing 0 sets the title bar's Back apart from
    // the other items, which carry 1; the focus a dialog opens on depends on that difference.
    std::vector<ui::ItemBox> boxes{{"back", {0, 0, 40, 20}, false, false, 0}};
    const char* ids[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
    for (int i = 0; i < 8; ++i) {
        // The tops run from 30 for "a" to 114 for "h" in steps of 12, which the page key cases
        // count on. Index 2 is "c" and index 4 is "e".
        boxes.push_back({ids[i], {0, 30.0 + 12 * i, 100, 10}, i == 2, i == 4, 1});
    }
    return boxes;
}

TEST(MenuNavigation, MovesWrapsSkipsAndLeavesPressesItCannotUse) {
    struct Case {
        const char* focused;
        NavigationKey key;
        std::optional<std::string> expected;
    };
    // An expected nullopt means the press moved nothing and stays free for other uses. Page keys
    // aim at a distance from the focused top and take the nearest usable item. From "h" at 114,
    // page up aims at 74: "e" at 78 is disabled, and "d" at 66 is nearer than "f" at 90. The
    // towards and away keys wrap around the ends, but the page keys do not.
    const Case cases[] = {
        {"a", NavigationKey::towards, "b"},
        {"b", NavigationKey::towards, "d"}, // hidden "c" skipped
        {"d", NavigationKey::towards, "f"}, // disabled "e" skipped
        {"h", NavigationKey::towards, "back"},
        {"back", NavigationKey::away, "h"},
        {"f", NavigationKey::away, "d"},
        {"a", NavigationKey::home, "back"},
        {"a", NavigationKey::end, "h"},
        {"h", NavigationKey::end, std::nullopt},      // already there: unconsumed
        {"a", NavigationKey::pageDown, "d"},          // 40 pixels down: "d" is at +36
        {"b", NavigationKey::pageDown, "f"},          // "e" at +36 is disabled; "f" at +48 is nearer than "d"
        {"h", NavigationKey::pageDown, std::nullopt}, // nothing below: unconsumed
        {"h", NavigationKey::pageUp, "d"},
        {"gone", NavigationKey::towards, std::nullopt}, // the focused item is not on the screen
    };
    for (const Case& c : cases) {
        // The 40 is the length of a page in pixels; the distances in the page cases are worked out
        // from it.
        EXPECT_EQ(navigate(items(), std::string(c.focused), c.key, 40), c.expected)
            << c.focused << " key " << static_cast<int>(c.key);
    }
    EXPECT_EQ(navigate(items(), std::nullopt, NavigationKey::towards, 36), std::nullopt) << "nothing focused";
    const std::vector<ui::ItemBox> one{{"back", {0, 0, 10, 10}, false, false, 0}};
    // Wrapping would lead back to the same item, so the press is left unused instead.
    EXPECT_EQ(navigate(one, std::string("back"), NavigationKey::towards, 36), std::nullopt) << "a single item";
}

TEST(MenuNavigation, ADialogOpensOnItsFirstItemOrTheOneAfterTheTitleBarsBack) {
    EXPECT_EQ(initialFocus(items()), "a");
    const std::vector<ui::ItemBox> hiddenBack{{"back", {0, 0, 0, 0}, true, false, 1}};
    // Being hidden does not keep an item from getting the first focus, although the keys skip
    // hidden items. A dialog with nothing else still has something to select.
    EXPECT_EQ(initialFocus(hiddenBack), "back") << "a dialog's hidden Back item";
    const std::vector<ui::ItemBox> onlyTitleBar{{"back", {0, 0, 40, 20}, false, false, 0}};
    EXPECT_EQ(initialFocus(onlyTitleBar), "back");
    EXPECT_EQ(initialFocus({}), std::nullopt);
}

TEST(DeathOutcome, FollowsTheLivesOfBothCharacters) {
    struct Case {
        const char* dying;
        std::optional<int> tibbit;
        std::optional<int> wendle;
        DeathOutcome expected;
    };
    // A count of 1 is a character's last life. With one each, both dying together ends the game,
    // while wendle dying by itself leaves tibbit to carry on alone, because a last life is not
    // given away. In a donation the first name is the giver and the second the receiver. The
    // number is 2 even when the giver has 5 or infinitely many lives, and 1 when a partner with 2
    // helps.
    const Case cases[] = {
        {"tibbitWendle", 1, 3, {DeathOutcomeKind::donate, "wendle", "tibbit", 2}},
        {"tibbitWendle", 2, 1, {DeathOutcomeKind::donate, "tibbit", "wendle", 1}},
        {"tibbitWendle", 1, 1, {DeathOutcomeKind::gameOver, {}, {}, 0}},
        {"tibbitWendle", 2, 2, {DeathOutcomeKind::respawn, {}, {}, 0}},
        {"tibbit", 3, 0, {DeathOutcomeKind::respawn, {}, {}, 0}},
        {"tibbit", 1, 2, {DeathOutcomeKind::donate, "wendle", "tibbit", 1}},
        {"wendle", 5, 1, {DeathOutcomeKind::donate, "tibbit", "wendle", 2}},
        {"wendle", 1, 1, {DeathOutcomeKind::carryOnAlone, "tibbit", "wendle", 0}},
        {"tibbit", 1, 0, {DeathOutcomeKind::gameOver, {}, {}, 0}},
        {"tibbit", std::nullopt, 0, {DeathOutcomeKind::respawn, {}, {}, 0}}, // infinite lives
        {"tibbit", 1, std::nullopt, {DeathOutcomeKind::donate, "wendle", "tibbit", 2}},
    };
    for (const Case& c : cases) {
        // The -1 stands for infinite lives in the failure message only; the function itself is
        // given the empty optional.
        EXPECT_EQ(deathOutcome(c.dying, c.tibbit, c.wendle), c.expected)
            << c.dying << " " << c.tibbit.value_or(-1) << " " << c.wendle.value_or(-1);
    }
}

TEST(Score, CountsRoomsPlanetsAndFreedomAndRanksTheShare) {
    const Score everything = scoreFor(276, 5, 2, 276);
    EXPECT_EQ(everything.score, 114160);
    EXPECT_EQ(everything.rank, "completionist");
    // One room fewer than the total is enough to lose the top rank, even with every other argument
    // unchanged.
    EXPECT_EQ(scoreFor(275, 5, 2, 276).rank, "liberator");
    EXPECT_EQ(scoreFor(0, 0, 0, 276).rank, "beginner");
    EXPECT_EQ(scoreFor(100, 1, 0, 276).rank, "spy");
    EXPECT_EQ(scoreFor(50, 1, 0, 276).rank, "novice");
    // Commas are counted from the right, so three digits get none and seven digits get two.
    EXPECT_EQ(withThousandsSeparators(114160), "114,160");
    EXPECT_EQ(withThousandsSeparators(999), "999");
    EXPECT_EQ(withThousandsSeparators(1000000), "1,000,000");
}

TEST(Switches, MultiValueLabelsClimbAStaircase) {
    const std::vector<std::string> modes{"4-way", "8-way", "anlg"};
    // Each label is indented by its index and filled up to a common width, here six characters:
    // "4-way" has five and one space after it, "anlg" two spaces and four. The switch thus keeps
    // its width whichever value is shown.
    EXPECT_EQ(ui::staircaseLabel(modes, 0), "4-way ");
    EXPECT_EQ(ui::staircaseLabel(modes, 1), " 8-way");
    EXPECT_EQ(ui::staircaseLabel(modes, 2), "  anlg");
    EXPECT_EQ(ui::onOffSwitch(true, ui::Theme::zx).text, "  ON");
    EXPECT_EQ(ui::onOffSwitch(false, ui::Theme::zx).text, "OFF ");
    EXPECT_EQ(ui::onOffSwitch(true, ui::Theme::zx).colour, 0x00ff00u);
    // An index of -1 means that the current value is none of the listed ones. The given text is
    // then shown in colours of its own instead of a staircase label.
    const ui::Span unknown = ui::multiValueSwitch(modes, -1, ui::Theme::colourised, "25x");
    EXPECT_EQ(unknown.text, "25x");
    EXPECT_EQ(unknown.colour, ui::uiColour("midRed"));
    EXPECT_EQ(unknown.background, ui::uiColour("white"));
    EXPECT_EQ(ui::multiValueSwitch({"a", "b", "c", "d", "e"}, 4, ui::Theme::zx).colour, 0x00ff00u)
        << "colours repeat after four";
}

TEST(InputLabels, KeysSortedAndLabelledThenControllerInputs) {
    // The order goes by kind of key, not by character code: plain string sorting would put the
    // space first and "F8" before "Z".
    EXPECT_EQ(sortedKeys({"ArrowUp", "Numpad7", "Z", " ", "\\", "Shift", "F8"}),
              (std::vector<std::string>{"Z", "\\", "F8", "Shift", " ", "ArrowUp", "Numpad7"}));
    InputAssignment assignment;
    // "Z" and button 12 belong to carry as well. The call below asks for the inputs of jump
    // without those shared with carry, which leaves the space, the arrow and button 0, shown as
    // "A".
    assignment.pressesOf(InputAction::jump) = {{" ", "Z", "ArrowUp"}, {0, 12}};
    assignment.pressesOf(InputAction::carry) = {{"Z"}, {12}};
    std::string shown;
    for (const ui::Span& span :
         inputSpans(assignment, std::nullopt, InputAction::jump, InputAction::carry, {0xffffff, 0x808080}, 0)) {
        shown += span.text;
    }
    EXPECT_EQ(shown, "Space Cursor\u2b06 \U0001F579A");
}

TEST(PointerFacing, ScreenDirectionsTurnIntoWorldFacings) {
    // Screen y grows downwards. A world axis runs two pixels across for each one up or down, so
    // the vectors with a 2 give the even facings, and the straight ones give the odd facings
    // between them.
    const std::pair<Xy, int> cases[] = {
        {{-2, -1}, 0}, // up the screen to the left: +x, "left"
        {{2, -1}, 2},  // up to the right: +y, "away"
        {{1, 0}, 3},   // straight right: "awayRight"
        {{2, 1}, 4},   // down to the right: "right"
        {{0, 1}, 5},   // straight down: "towardsRight"
        {{-2, 1}, 6},  // down to the left: "towards"
        {{-1, 0}, 7},  // straight left: "towardsLeft"
    };
    for (const auto& [vector, facing] : cases) {
        EXPECT_EQ(ui::facingTowards(vector), facing) << vector.x << "," << vector.y;
    }
}

TEST(TextFlow, WrapsAtWordsAndKeepsMarkdownColours) {
    const ui::TextColours colours{1, 2, 3};
    const auto spans = ui::markdownSpans("a **bold** and *soft* end", colours);
    // The spans are "a ", "bold", " and ", "soft" and " end". Bold takes the second colour and
    // soft the third.
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[1].text, "bold");
    EXPECT_EQ(spans[1].colour, 2u);
    EXPECT_EQ(spans[3].colour, 3u);
    // The width is 8 characters. "one two " just fills it with its last space, "three" starts the
    // second line, and without that space the first line has 7.
    const auto lines = ui::wrapText({{"one two three", {}, {}}}, 8, 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 7u) << "the space ending the wrapped line is dropped";
    // Ten characters at a width of four are cut into four, four and two.
    EXPECT_EQ(ui::wrapText({{"abcdefghij", {}, {}}}, 4, 0).size(), 3u) << "a long word is cut";
}

TEST(PagePaths, TheGameTheEditorPageAndNotFoundForAnythingElse) {
    // The leading slash is optional, but a trailing one is not accepted after a name, and upper
    // and lower case differ.
    const std::pair<const char*, Page> cases[] = {
        {"", Page::game},
        {"/", Page::game},
        {"/editor", Page::editor},
        {"editor", Page::editor},
        {"/editor/", Page::notFound},
        {"/nowhere", Page::notFound},
        {"Editor", Page::notFound},
    };
    for (const auto& [path, page] : cases) {
        EXPECT_EQ(pageForPath(path), page) << path;
    }
}

} // namespace
} // namespace tw::menus
