// The built sound assets against the sound ids: the listing names the same ids and groups, and every file decodes
// to the length the listing gives.
#include "audio/sample_cache.h"
#include "audio/sound_ids.h"
#include "support/asset_table.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace tw::audio {
namespace {

// Holds the sound listing and the files it names against the ids and groups built into the
// program. The first test rebuilds each sound's groups from soundsInGroup and compares them with
// the listing as sets, so order doesn't matter. The second loads all three groups through a
// SampleCache that reads the asset table, then measures the decoded buffers against the listing.
// The loads have to be waited for before buffers are looked up, since a sound not yet loaded has
// none.
TEST(SoundAssets, ListingNamesEverySoundIdInItsGroups) {
    const Json listing = parseJsonText(loadAsset("sound/sounds.json"));
    ASSERT_EQ(listing.at("sampleRate").get<int>(), sampleRate);
    std::set<std::string> listed;
    for (const Json& sound : listing.at("sounds")) {
        const auto id = sound.at("id").get<std::string>();
        listed.insert(id);
        ASSERT_TRUE(isSoundId(id)) << id;
        EXPECT_EQ(sound.at("asset").get<std::string>(), soundAddress(id));
        std::set<std::string> groups;
        for (const Json& group : sound.at("groups")) {
            groups.insert(group.get<std::string>());
        }
        std::set<std::string> expected;
        for (LoadGroup group :
             {LoadGroup::requiredForGameplay, LoadGroup::loadForMenus, LoadGroup::soundsLoadOnDemand}) {
            const auto ids = soundsInGroup(group);
            if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
                expected.emplace(loadGroupName(group));
            }
        }
        EXPECT_EQ(groups, expected) << id;
    }
    // Each listed id was found to be known above and the set drops repeats, so equal counts mean
    // that no id is left out of the listing.
    EXPECT_EQ(listed.size(), soundIds().size());
}

TEST(SoundAssets, EveryGroupLoadsFromTheAssetTableAtTheListedLength) {
    SampleCache cache([](const std::string& address) { return loadAsset(address); });
    std::vector<SoundLoad> loads;
    for (LoadGroup group : {LoadGroup::requiredForGameplay, LoadGroup::loadForMenus, LoadGroup::soundsLoadOnDemand}) {
        // All groups are started before the first wait, so their decodes can overlap.
        loads.push_back(cache.loadSoundGroup(group));
    }
    for (const SoundLoad& load : loads) {
        load.wait();
    }
    const Json listing = parseJsonText(loadAsset("sound/sounds.json"));
    for (const Json& sound : listing.at("sounds")) {
        const auto id = sound.at("id").get<std::string>();
        const AudioBufferPtr buffer = cache.buffer(id);
        ASSERT_TRUE(buffer) << id;
        EXPECT_EQ(buffer->frames(), sound.at("frames").get<std::size_t>()) << id;
        // Compares magnitudes, so a trough counts as much as a crest. The iterator still points at
        // the signed sample, hence the abs in the checks.
        const auto peak = std::max_element(buffer->samples.begin(), buffer->samples.end(),
                                           [](float a, float b) { return std::abs(a) < std::abs(b); });
        // Every file is made to peak near -3 dBFS: silence or clipping means the decode went wrong.
        EXPECT_GT(std::abs(*peak), 0.3f) << id;
        // -3 dBFS is about 0.71, so the limits leave room on both sides for what lossy coding does
        // to the peak.
        EXPECT_LE(std::abs(*peak), 1.0f) << id;
    }
}

} // namespace
} // namespace tw::audio
