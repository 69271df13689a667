// Records made off the frame are the records of the moment they were taken, come in order, and can be dropped.
#include "app/saved_games/save_maker.h"
#include "app/saved_games/saved_game.h"
#include "built_in_game.h"

#include <gtest/gtest.h>

namespace tw::app {
namespace {

using testing::BuiltInGame;

const Json locator{{"userId", "@@original"}, {"campaignName", "original"}, {"version", -1}};

TEST(SaveMaker, ARecordIsTheGameAsItWasWhenTakenWhilePlayGoesOn) {
    BuiltInGame played("penitentiary2");
    played.run(10);
    const Json progress{{"campaignLocator", locator}, {"roomsExplored", {{"penitentiary2", true}}}};
    // Made directly from the same state, progress and time that the maker is given, before the
    // game moves on, so it is the record the maker has to match.
    const Json expected = createSavedGame(played.game->gameState(), progress, 1234);

    SaveMaker maker;
    maker.take(
        played.game->gameState(), locator, [progress] { return progress; }, 1234);
    // Play continues before the record is fetched. A maker that read the live game late would pick
    // up these frames.
    played.run(30);
    auto finished = maker.drain();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].failure, nullptr);
    EXPECT_EQ(finished[0].save, expected);
    EXPECT_NE(finished[0].save, createSavedGame(played.game->gameState(), progress, 1234)) << "the game moved on";
    // Checked last because payload is called on a moved record, after which its save can't be
    // relied on.
    EXPECT_EQ(std::move(finished[0]).payload(), (Json{{"save", expected}, {"campaignLocator", locator}}));
    EXPECT_FALSE(maker.pending());
}

TEST(SaveMaker, RecordsComeInOrderAndDiscardedOnesNeverCome) {
    BuiltInGame played;
    SaveMaker maker;
    const auto take = [&](int time) {
        maker.take(
            played.game->gameState(), locator, [] { return Json::object(); }, time);
    };
    take(1);
    take(2);
    // Drops the records for times 1 and 2, whether or not they are already made. Those taken
    // afterwards are unaffected.
    maker.discard();
    take(3);
    take(4);
    // A progress callable that throws doesn't break the drain: its record arrives in its turn,
    // third after 3 and 4, carrying the exception in failure.
    maker.take(
        played.game->gameState(), locator, []() -> Json { throw std::runtime_error("no progress"); }, 5);
    const auto finished = maker.drain();
    ASSERT_EQ(finished.size(), 3u);
    EXPECT_EQ(finished[0].save["saveTime"], 3);
    EXPECT_EQ(finished[1].save["saveTime"], 4);
    EXPECT_NE(finished[2].failure, nullptr);
    EXPECT_TRUE(maker.collect().empty());
}

} // namespace
} // namespace tw::app
