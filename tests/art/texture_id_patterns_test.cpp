// Brace patterns in texture id lists.
#include "render/sprites/texture_id_patterns.h"

#include <gtest/gtest.h>

namespace tw::sprites {
namespace {

using Ids = std::vector<std::string>;

// Brace patterns are expanded into texture ids, singly and as whole lists. One pattern gives its
// ids in a fixed order and keeps repeats, while a list drops comments, blank lines and ids it
// already has. Broken braces throw, and the list reader adds the number of the line at fault.
TEST(TextureIdPatterns, ExpandsAlternativesAndRangesLeftBraceSlowest) {
    struct Case {
        std::string pattern;
        Ids ids;
    };
    const Case cases[] = {
        {"blank", {"blank"}},
        {"lift.{1..3}", {"lift.1", "lift.2", "lift.3"}},
        {"{a,b}.x.{1..2}", {"a.x.1", "a.x.2", "b.x.1", "b.x.2"}},
        {"whiteRabbit.{extra-life,fast}", {"whiteRabbit.extra-life", "whiteRabbit.fast"}},
        {"{grimhold,grimhold.dark}.floor", {"grimhold.floor", "grimhold.dark.floor"}},
        {"n.{1,1,2}", {"n.1", "n.1", "n.2"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(expandIdPattern(c.pattern), c.ids) << c.pattern;
    }
}

TEST(TextureIdPatterns, RejectsBrokenBraces) {
    for (const char* bad : {"a.{1..3", "a.}", "a.{}.b"}) {
        EXPECT_THROW(expandIdPattern(bad), std::runtime_error) << bad;
    }
}

TEST(TextureIdPatterns, ListSkipsCommentsAndRepeatsAndNamesTheBadLine) {
    // The later x.1 was already given by x.{1..2}, so it adds nothing and the first one keeps its
    // place.
    EXPECT_EQ(expandIdList("# heading\nx.{1..2}  # trailing\n\n  x.1\ny\n"), (Ids{"x.1", "x.2", "y"}));
    try {
        expandIdList("ok\nbad.{1\n");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace tw::sprites
