// Offline copies: every answer kept, a kept answer served when the call fails, and nothing invented.
#include "app/online/community_campaigns.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Checks how kept answers are named and when they are served. throughOfflineCopy runs a call and
// keeps its answer as text under the key; when the call throws, it reads that text back. The
// second test uses one storage throughout, so each step depends on what the steps before it left
// under "k".
TEST(OfflineCopies, KeysFollowTheLocator) {
    EXPECT_EQ(offlineCampaignKey({"ada", "Cells", -1}), "campaign/ada/Cells/-1");
    // An empty user id gets a placeholder, so the key keeps its four parts.
    EXPECT_EQ(offlineCampaignKey({"", "Cells", 3}), "campaign/$$noUserId/Cells/3");
    EXPECT_EQ(offlineDirectoryKey(true), "campaignDirectory/true");
    EXPECT_EQ(offlineDirectoryKey(false), "campaignDirectory/false");
}

TEST(OfflineCopies, AFailedCallFallsBackToTheKeptAnswerOnly) {
    auto storage = app::makeMemoryStorage();
    auto fails = []() -> Json { throw std::runtime_error("server down"); };
    // Nothing is kept yet, so the call's own error comes through.
    EXPECT_THROW(throughOfflineCopy(*storage, "k", fails), std::runtime_error);

    EXPECT_EQ(throughOfflineCopy(*storage, "k", [] { return Json{{"rooms", 1}}; }), (Json{{"rooms", 1}}));
    EXPECT_EQ(storage->get("k"), R"({"rooms":1})");
    EXPECT_EQ(throughOfflineCopy(*storage, "k", fails), (Json{{"rooms", 1}}));
    EXPECT_EQ(throughOfflineCopy(*storage, "k", [] { return Json{{"rooms", 2}}; }), (Json{{"rooms", 2}}));

    // Text that does not parse counts as no copy: the caller must see the call's error, not the
    // parser's.
    storage->set("k", "{ torn");
    try {
        throughOfflineCopy(*storage, "k", fails);
        FAIL() << "a damaged copy was served";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "server down");
    }
}

} // namespace
} // namespace tw
