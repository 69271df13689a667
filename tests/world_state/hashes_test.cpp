// Worked values of the position, number and text hashes.
#include "world_state/hashes.h"

#include <gtest/gtest.h>

#include <string>

namespace tw {
namespace {

// Digits are put in front as they are split off: 37 gives "1", then 1 again, so "11". The do-while
// makes 0 come out as "0" instead of an empty text.
std::string base36(std::uint32_t n) {
    const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string text;
    do {
        text.insert(text.begin(), digits[n % 36]);
        n /= 36;
    } while (n != 0);
    return text;
}

// These hashes are part of ids in campaign files, so a change in rounding or mixing would stop the
// generated ids from matching.
TEST(PositionHash, MatchesTheGeneratedIdHashesOfCampaignFiles) {
    EXPECT_EQ(base36(positionHashBits({0, 0, 0})), "111mivd");
    EXPECT_EQ(base36(positionHashBits({1, 0, 0})), "1wkc3pt");
    EXPECT_EQ(base36(positionHashBits({2.5, 3, 0})), "1bulqzn");
    EXPECT_EQ(base36(positionHashBits({-1, -1, 0})), "1vw8utr");
}

TEST(PositionHash, RoundsHalvesTowardsPositiveInfinity) {
    // 0.0625 * 8 = 0.5 rounds to 1; -0.0625 * 8 = -0.5 rounds to 0.
    EXPECT_EQ(positionHashBits({0.0625, 0, 0}), positionHashBits({0.125, 0, 0}));
    EXPECT_EQ(positionHashBits({-0.0625, 0, 0}), positionHashBits({0, 0, 0}));
    // std::round would give -3 here, because it takes halves away from zero.
    EXPECT_EQ(roundHalfUp(-2.5), -2);
}

TEST(PositionHash, OfGameUnitsAndExtraNumbers) {
    EXPECT_DOUBLE_EQ(positionHash({16, 32, 0}), 0.17957436968572438);
    // An extra number is mixed into the same hash, so one position can yield several different
    // values.
    EXPECT_DOUBLE_EQ(positionHash({16, 32, 0}, {100}), 0.2317664206493646);
}

TEST(NumberHash, MixesWholePartAndFraction) {
    EXPECT_DOUBLE_EQ(numberHash(1.5), 0.4507975101005286);
    // The fraction of a negative number is taken above its floor: -2.25 is -3 and 0.75.
    EXPECT_DOUBLE_EQ(numberHash(-2.25), 0.8814837669488043);
}

TEST(TextHash, UsesTheLastNineCharacters) {
    EXPECT_DOUBLE_EQ(textHash("b1/0,0,0"), 0.4992528596192721);
    EXPECT_DOUBLE_EQ(textHash("abcdefghijklmnop"), 0.11494345942394422);
    // Both texts end in the nine characters "hijklmnop", so their hashes are equal. The eight
    // characters of "b1/0,0,0" are used whole.
    EXPECT_EQ(textHash("abcdefghijklmnop"), textHash("zzzhijklmnop"));
}

TEST(ToUint32, WrapsLikeJavaScript) {
    EXPECT_EQ(toUint32(-1), 4294967295u);
    EXPECT_EQ(toUint32(4294967296.0 + 5), 5u);
    // 1e300 is a whole multiple of 2 to the power 32, so nothing is left after wrapping. NaN has
    // no integer value and gives 0 by rule.
    EXPECT_EQ(toUint32(1e300), 0u);
    EXPECT_EQ(toUint32(std::numeric_limits<double>::quiet_NaN()), 0u);
}

} // namespace
} // namespace tw
