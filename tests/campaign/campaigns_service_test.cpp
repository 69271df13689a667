// The campaigns service: built-in reuse, packed locators, and failures as serialised chains.
#include "campaign/campaigns_service.h"
#include "campaign/packed_campaign.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Loads campaigns through requireCampaign and getCampaign and compares what the two give back. The
// caller supplies a CampaignSources whose first callback returns campaign text; the later tests
// leave the sources empty, so a result must come from the locator itself or end in a failure. On
// failure requireCampaign throws, while getCampaign returns a variant holding the error chain. The
// text below is a small col1 campaign with one room, r1, and no item columns.
const char* builtInText = R"({"_enc":"col1","_absent":"!@",
    "locator":{"campaignName":"original","userId":"@@original","version":-1},
    "rooms":{"roomIndex":["r1"],"metaCols":{"id":["r1"],"planet":["jail"],"color":[{"hue":"white","shade":"basic"}]},
             "columns":{}}})";

TEST(CampaignsService, BuiltInCampaignIsDecodedOnceAndReused) {
    int reads = 0;
    CampaignSources sources{[&] {
                                ++reads;
                                return std::string(builtInText);
                            },
                            {}};
    const auto first = requireCampaign(CampaignLocator::builtIn(), sources);
    const auto second = requireCampaign(CampaignLocator::builtIn(), sources);
    EXPECT_EQ(first.get(), second.get());
    // An upper bound rather than an exact count: reads stays 0 if the built-in campaign was
    // already decoded earlier in the same process.
    EXPECT_LE(reads, 1);
    ASSERT_TRUE(first->locator);
    EXPECT_EQ(*first->locator, CampaignLocator::builtIn());
    EXPECT_NE(first->findRoom("r1"), nullptr);
}

TEST(CampaignsService, PackedLocatorIsUnpackedAndNormalised) {
    const Json campaign =
        Json::parse(R"({"rooms":{"a":{"id":"a","planet":"jail","color":{"hue":"white","shade":"basic"},
        "items":{"w":{"type":"wall","position":{"x":0,"y":0,"z":0},"config":{"direction":"away","times":{"x":2}}}}}}})");
    const CampaignLocator locator{"editorUser", "data:" + packCampaignData(campaign), -1};
    const auto loaded = requireCampaign(locator, {});
    // The wall arrives with times x = 2 and no tiles; loading turns that into a list of two tiles,
    // both bars.
    EXPECT_EQ(loaded->requireRoom("a").findItem("w")->rawConfig->at("tiles"), Json({"bars", "bars"}));
}

TEST(CampaignsService, FailuresComeBackAsSerialisedChains) {
    const CampaignLocator locator{"someone", "theirs", 3};
    const auto result = getCampaign(locator, {});
    const auto* chain = std::get_if<std::vector<SerialisedError>>(&result);
    ASSERT_NE(chain, nullptr);
    ASSERT_GE(chain->size(), 2u);
    EXPECT_EQ((*chain)[0].message,
              R"(getCampaign queryFn( {"userId":"someone","campaignName":"theirs","version":3} ) failed)");
    EXPECT_EQ((*chain)[1].message, "could not get campaign");

    try {
        requireCampaign(locator, {});
        FAIL();
    } catch (const std::exception& error) {
        const auto messages = errorChainMessages(error);
        EXPECT_EQ(messages.front(),
                  R"(could not load campaign {"userId":"someone","campaignName":"theirs","version":3})");
        // The throwing route wraps the same failure in one more message, so its chain is one
        // longer than getCampaign's.
        EXPECT_EQ(messages.size(), chain->size() + 1);
    }
}

} // namespace
} // namespace tw
