// Loading sounds: groups, sharing a load in flight, parallel decoding, and forgetting failures.
#include "audio/sample_cache.h"
#include "opus_tone.h"
#include "support/error_chain.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

namespace tw::audio {
namespace {

/// Serves one short tone for every address, counting reads per address.
struct ToneFiles {
    // Encoded once and handed out as a copy for every address. At 48 kHz, 0.05 s is 2400 frames,
    // the length the tests below expect of a decoded sound.
    std::string bytes = testing::encodeOpus(testing::sineTone(440.0, 0.05, 0.5f, 1), 1);
    // Guards the counts, because the cache may call the reader from several threads at once. The
    // tests look at the counts without the lock, which is sound only after they have waited for
    // the loads.
    std::mutex mutex;
    std::map<std::string, int> reads;

    // The reader keeps a pointer to this object, so the files must outlive the cache. The tests
    // declare them first, which makes them the last to be destroyed.
    SampleCache::Reader reader() {
        return [this](const std::string& address) {
            std::lock_guard lock(mutex);
            ++reads[address];
            return bytes;
        };
    }
};

// The sizes have to agree: 63 for gameplay, 8 for menus and 9 on demand make 80, which is the 78
// ids plus the two footsteps counted twice. A new sound changes the total and the size of its
// group.
TEST(SoundIds, GroupsAreTheOnesTheGameLoads) {
    EXPECT_EQ(soundIds().size(), 78u);
    EXPECT_TRUE(isSoundId("teleportWarningSiren"));
    EXPECT_FALSE(isSoundId("jail"));
    EXPECT_FALSE(isSoundId(""));
    EXPECT_EQ(soundAddress("door"), "sound/door.opus");

    const auto gameplay = soundsInGroup(LoadGroup::requiredForGameplay);
    const auto menus = soundsInGroup(LoadGroup::loadForMenus);
    const auto onDemand = soundsInGroup(LoadGroup::soundsLoadOnDemand);
    EXPECT_EQ(gameplay.size(), 63u);
    EXPECT_EQ(menus, (std::vector<std::string_view>{"tibbitWalk", "wendleWalk", "menuSofter", "scrollOpen", "setting0",
                                                    "setting1", "setting2", "setting3"}));
    EXPECT_EQ(onDemand, (std::vector<std::string_view>{"grimhold", "inkdeep", "sandmere", "fanfare", "intro", "market",
                                                       "moonbase", "penitentiary", "safari"}));
    // Every id is in some group; only the footsteps are in two.
    for (std::string_view id : soundIds()) {
        const int groups = static_cast<int>(std::count(gameplay.begin(), gameplay.end(), id) +
                                            std::count(menus.begin(), menus.end(), id) +
                                            std::count(onDemand.begin(), onDemand.end(), id));
        // The condition covers both comparisons before the choice is made, so either footstep id
        // expects 2 and every other id 1.
        EXPECT_EQ(groups, id == "tibbitWalk" || id == "wendleWalk" ? 2 : 1) << id;
    }
    EXPECT_EQ(loadGroupNamed("loadForMenus"), LoadGroup::loadForMenus);
    EXPECT_EQ(loadGroupNamed("menus"), std::nullopt);
}

TEST(SampleCache, GroupLoadDecodesEverySoundOnceAndSharesIt) {
    ToneFiles files;
    SampleCache cache(files.reader(), 4);
    EXPECT_EQ(cache.buffer("softBump"), nullptr);
    const SoundLoad gameplay = cache.loadSoundGroup(LoadGroup::requiredForGameplay);
    // Started before the first load has been waited for, so the two footsteps in both groups may
    // still be in flight when they are asked for again.
    const SoundLoad menus = cache.loadSoundGroup(LoadGroup::loadForMenus);
    gameplay.wait();
    menus.wait();
    EXPECT_TRUE(gameplay.ready());
    // Of the 8 menu sounds 2 are already in the gameplay group, so only 6 more files are read.
    EXPECT_EQ(files.reads.size(), 63u + 6u);
    for (const auto& [address, count] : files.reads) {
        EXPECT_EQ(count, 1) << address;
    }
    const AudioBufferPtr bump = cache.buffer("softBump");
    ASSERT_NE(bump, nullptr);
    EXPECT_EQ(bump->frames(), 2400u);
    EXPECT_EQ(cache.loadSound("softBump").get(), bump);
    EXPECT_EQ(cache.buffer("intro"), nullptr);
    // The unknown id is refused by the call itself, without waiting on the load it would return.
    EXPECT_THROW(cache.loadSound("notASound"), std::invalid_argument);
}

// Here the buffer call does the decoding. In the plain group load it only looks up what has been
// decoded, and gives null for a sound that was never loaded.
TEST(SampleCache, AGroupKeptCompressedIsReadOnceAndDecodedWhenFirstAskedFor) {
    ToneFiles files;
    SampleCache cache(files.reader(), 4);
    const SoundLoad gameplay = cache.keepSoundGroupCompressed(LoadGroup::requiredForGameplay);
    gameplay.wait();
    EXPECT_EQ(files.reads.size(), 63u);
    const AudioBufferPtr bump = cache.buffer("softBump");
    ASSERT_NE(bump, nullptr);
    EXPECT_EQ(bump->frames(), 2400u);
    EXPECT_EQ(cache.buffer("softBump"), bump) << "decoded once";
    // The full load finds every file already read and one sound already decoded. It must keep
    // both: the buffer stays the same object and the read counts below stay at one.
    cache.loadSoundGroup(LoadGroup::requiredForGameplay).wait();
    EXPECT_EQ(cache.buffer("softBump"), bump) << "a later full load shares what is there";
    for (const auto& [address, count] : files.reads) {
        EXPECT_EQ(count, 1) << address;
    }
    EXPECT_EQ(cache.buffer("intro"), nullptr);

    SampleCache broken([](const std::string& address) -> std::string { return "not opus " + address; }, 2);
    try {
        broken.keepSoundGroupCompressed(LoadGroup::requiredForGameplay).wait();
        FAIL() << "no exception";
    } catch (const std::exception& error) {
        const auto messages = errorChainMessages(error);
        // The middle message is not compared, since every file is bad and which one is reported
        // first is not fixed.
        ASSERT_EQ(messages.size(), 3u);
        EXPECT_EQ(messages[0], "could not load sound group requiredForGameplay");
        EXPECT_EQ(messages[2], "cannot open Opus stream: not an Ogg Opus stream") << "checked when read";
    }
}

TEST(SampleCache, DecodesRunInParallel) {
    ToneFiles files;
    std::mutex mutex;
    std::condition_variable changed;
    int inside = 0;
    int most = 0;
    // Each read waits (a little) for another read to be under way; run one by one, no two would ever overlap.
    SampleCache cache(
        [&](const std::string& address) {
            std::unique_lock lock(mutex);
            // Counts this read in and keeps the highest number seen at once. Both counters are
            // touched only under the lock while loads are running.
            most = std::max(most, ++inside);
            changed.notify_all();
            // Waiting releases the lock, which is what lets a second read in. The time limit keeps
            // a serial cache from hanging: each of its four reads would give up after 5 s, and the
            // check at the end would find 1.
            changed.wait_for(lock, std::chrono::seconds(5), [&] { return most >= 2; });
            --inside;
            // Released before the tone is fetched, so that the lock is not held while the other
            // mutex is taken.
            lock.unlock();
            return files.reader()(address);
        },
        4);
    cache.loadSounds({"activate", "ballHit", "carry", "door"}).wait();
    EXPECT_GE(most, 2);
}

TEST(SampleCache, AFailedDecodeIsReportedAndForgottenSoALaterLoadRetries) {
    ToneFiles files;
    std::atomic<int> attempts = 0;
    SampleCache cache(
        [&](const std::string& address) -> std::string {
            // The old value is compared, so only the very first read gets garbage and the retry
            // gets a real tone. The counter is atomic because reads can come from different
            // threads.
            if (attempts++ == 0) {
                return "garbage";
            }
            return files.reader()(address);
        },
        2);
    const SoundLoad first = cache.loadSounds({"door"});
    try {
        first.wait();
        FAIL() << "no exception";
    } catch (const std::exception& error) {
        EXPECT_EQ(errorChainMessages(error),
                  (std::vector<std::string>{"could not load sound \"door\"", "audio decode failed for sound/door.opus",
                                            "cannot open Opus stream: not an Ogg Opus stream"}));
    }
    // The failed sound is not left behind as a buffer or as a finished load, so the next request
    // reads the file again and brings the attempts to two.
    EXPECT_EQ(cache.buffer("door"), nullptr);
    cache.loadSounds({"door"}).wait();
    EXPECT_NE(cache.buffer("door"), nullptr);
    EXPECT_EQ(attempts, 2);
}

TEST(SampleCache, AMissingFileFailsTheGroupWithItsName) {
    SampleCache cache(
        [](const std::string& address) -> std::string { throw std::runtime_error("no asset named " + address); }, 2);
    try {
        cache.loadSoundGroup(LoadGroup::loadForMenus).wait();
        FAIL() << "no exception";
    } catch (const std::exception& error) {
        const auto messages = errorChainMessages(error);
        ASSERT_EQ(messages.size(), 3u);
        EXPECT_EQ(messages[0], "could not load sound group loadForMenus");
        // Every file is missing, and which one fails first is not fixed, so the address is cut out
        // of the middle message. If that ends in sound/setting0.opus, the innermost one must be
        // "no asset named sound/setting0.opus".
        EXPECT_EQ(messages[2], "no asset named " + messages[1].substr(std::string("audio decode failed for ").size()));
    }
}

} // namespace
} // namespace tw::audio
