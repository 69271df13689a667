// The built sounds as the game gets them from the asset table: every sound id present, decodable, at the right
// level, one-shots starting at once and loops joining without a click.
#include "audio/sound_ids.h"
#include "support/asset_table.h"
#include "support/json_text.h"

#include <gtest/gtest.h>
#include <opus/opusfile.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Every sound id the game plays, as the sound engine names them.
const std::vector<std::string> gameSoundIds(tw::audio::soundIds().begin(), tw::audio::soundIds().end());

// Used to tell which sounds load on demand. Being a tune doesn't mean looping: fanfare is in this
// set but not among the loops listed further down.
const std::set<std::string> tunes{"grimhold",     "inkdeep", "sandmere", "market", "moonbase",
                                  "penitentiary", "safari",  "fanfare",  "intro"};

// The samples are interleaved, so a file of n frames gives n times channels values.
struct Decoded {
    int channels = 0;
    std::vector<float> samples;
};

// Decodes a whole Ogg Opus file held in memory and throws if it can't be opened or if any read
// fails. The decoder reads from the bytes as it goes, so they must stay alive until the last read.
Decoded decode(const std::string& bytes) {
    int error = 0;
    OggOpusFile* file = op_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &error);
    if (file == nullptr) {
        throw std::runtime_error("op_open_memory failed with " + std::to_string(error));
    }
    Decoded decoded;
    decoded.channels = op_channel_count(file, -1);
    // Opus decodes at 48 kHz and its longest packet is 120 ms, which is 5760 frames. Twice that
    // leaves room for two channels, so a packet fits in one read.
    std::vector<float> buffer(5760 * 2);
    for (;;) {
        // The result counts frames per channel, not floats, hence the multiplication where the
        // buffer is appended. Zero means the end of the file and a negative value is an error, for
        // which the decoder is freed before throwing.
        int frames = op_read_float(file, buffer.data(), static_cast<int>(buffer.size()), nullptr);
        if (frames < 0) {
            op_free(file);
            throw std::runtime_error("op_read_float failed with " + std::to_string(frames));
        }
        if (frames == 0) {
            break;
        }
        decoded.samples.insert(decoded.samples.end(), buffer.begin(), buffer.begin() + frames * decoded.channels);
    }
    op_free(file);
    return decoded;
}

// Converts a linear level to decibels relative to full scale: 1.0 gives 0 and 0.5 gives about -6.
// The floor of 1e-9 turns silence into -180 instead of minus infinity.
double toDb(double level) {
    return 20.0 * std::log10(std::max(level, 1e-9));
}

double peakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// Root mean square over the half-open range from from to to, which must lie inside the samples. An
// empty range gives 0, as the divisor is held at 1 or more.
double rmsOf(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(to - from, 1)));
}

/// Each sound decoded once for all the tests.
class BuiltSounds : public ::testing::Test {
protected:
    // Decoding every sound is slow, so it is done once before the first test of the suite. The
    // tests share the results through static pointers, which are freed after the last test, and
    // should only read them.
    static void SetUpTestSuite() {
        listing = new tw::Json(tw::parseJsonText(tw::loadAsset("sound/sounds.json")));
        decoded = new std::map<std::string, Decoded>();
        for (const auto& sound : (*listing)["sounds"]) {
            std::string id = sound["id"].get<std::string>();
            (*decoded)[id] = decode(tw::loadAsset(sound["asset"].get<std::string>()));
        }
    }
    static void TearDownTestSuite() {
        delete listing;
        delete decoded;
    }
    // Searches the listing in order and returns a reference into it, valid until the suite is torn
    // down. An unknown id throws, which names the sound in the failure.
    static const tw::Json& entry(const std::string& id) {
        for (const auto& sound : (*listing)["sounds"]) {
            if (sound["id"] == id) {
                return sound;
            }
        }
        throw std::runtime_error("no sound " + id + " in the listing");
    }
    static tw::Json* listing;
    static std::map<std::string, Decoded>* decoded;
};

tw::Json* BuiltSounds::listing = nullptr;
std::map<std::string, Decoded>* BuiltSounds::decoded = nullptr;

TEST_F(BuiltSounds, ListingNamesEveryGameSoundOnceWithItsLoadGroups) {
    std::vector<std::string> listed;
    for (const auto& sound : (*listing)["sounds"]) {
        listed.push_back(sound["id"].get<std::string>());
        EXPECT_EQ(sound["asset"], "sound/" + listed.back() + ".opus");
        EXPECT_TRUE(tw::hasAsset(sound["asset"].get<std::string>())) << listed.back();
    }
    // Both lists are sorted and compared as whole lists, not as sets, so a sound listed twice
    // fails just like a missing or an extra one.
    std::vector<std::string> expected = gameSoundIds;
    std::sort(expected.begin(), expected.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);

    const std::set<std::string> menuOnly{"menuSofter", "scrollOpen", "setting0", "setting1", "setting2", "setting3"};
    // The groups are compared as ordered lists, so the two walking sounds must name
    // requiredForGameplay first. The tunes are tested before the other cases, and whatever matches
    // no case is expected to load for gameplay alone.
    for (const std::string& id : gameSoundIds) {
        std::vector<std::string> groups = entry(id)["groups"].get<std::vector<std::string>>();
        std::vector<std::string> want;
        if (tunes.contains(id)) {
            want = {"soundsLoadOnDemand"};
        } else if (menuOnly.contains(id)) {
            want = {"loadForMenus"};
        } else if (id == "tibbitWalk" || id == "wendleWalk") {
            want = {"requiredForGameplay", "loadForMenus"};
        } else {
            want = {"requiredForGameplay"};
        }
        EXPECT_EQ(groups, want) << id;
    }
}

TEST_F(BuiltSounds, EverySoundDecodesToItsListedLengthAtAnEvenLevel) {
    for (const auto& sound : (*listing)["sounds"]) {
        const std::string id = sound["id"].get<std::string>();
        const Decoded& pcm = decoded->at(id);
        EXPECT_EQ(pcm.channels, 1) << id;
        // The channel count is checked to be one just above, so the number of samples is the
        // number of frames.
        EXPECT_EQ(pcm.samples.size(), sound["frames"].get<std::size_t>()) << id;
        // The window from -6.5 to -2.0 dBFS is a linear peak of about 0.47 to 0.79, which keeps
        // the sounds at similar levels with headroom below clipping. The RMS bound of -40, or
        // 0.01, catches a file whose peak is a lone spike in near silence.
        double peak = toDb(peakOf(pcm.samples));
        EXPECT_GT(peak, -6.5) << id << " peaks at " << peak << " dBFS";
        EXPECT_LT(peak, -2.0) << id << " peaks at " << peak << " dBFS";
        double rms = toDb(rmsOf(pcm.samples, 0, pcm.samples.size()));
        EXPECT_GT(rms, -40.0) << id << " is nearly silent: " << rms << " dBFS RMS";
    }
}

TEST_F(BuiltSounds, LoopsAreTheMachineSoundsAndTunesAndOneShotsAreTheRest) {
    const std::set<std::string> loops{"bubbleRobotLoop",
                                      "conveyorLoop",
                                      "fall",
                                      "glide",
                                      "glitchRobot",
                                      "tibbitJumping",
                                      "tibbitWalk",
                                      "heavyScrape",
                                      "wendleJumping",
                                      "wendleWalk",
                                      "helicopter",
                                      "iceSlide",
                                      "jetpackLoop",
                                      "loop",
                                      "lowerSmallMotorLoop",
                                      "lowHum",
                                      "mojoLoop",
                                      "robotWhirLoop",
                                      "rollingBallLoop",
                                      "scrape",
                                      "servoLoop",
                                      "teleportWarningSiren",
                                      "grimhold",
                                      "inkdeep",
                                      "sandmere",
                                      "market",
                                      "moonbase",
                                      "penitentiary",
                                      "safari",
                                      "intro"};
    for (const std::string& id : gameSoundIds) {
        // Comparing both ways matters: a loop marked as a one-shot fails, and so does a one-shot
        // marked as a loop.
        EXPECT_EQ(entry(id)["loops"].get<bool>(), loops.contains(id)) << id;
    }
}

TEST_F(BuiltSounds, OneShotsStartAtOnce) {
    for (const auto& sound : (*listing)["sounds"]) {
        if (sound["loops"].get<bool>()) {
            continue;
        }
        const std::string id = sound["id"].get<std::string>();
        const std::vector<float>& samples = decoded->at(id).samples;
        // Finds the first sample louder than 0.01, about -40 dBFS, so faint codec noise ahead of
        // the sound doesn't count as its start. The limit of 240 samples is 5 ms at 48 kHz.
        auto first = std::find_if(samples.begin(), samples.end(), [](float s) { return std::abs(s) > 0.01f; });
        EXPECT_LT(first - samples.begin(), 240)
            << id << " is silent for its first " << (first - samples.begin()) << " samples";
    }
}

// A player loops from loopStartFrame to loopEndFrame. The file carries the loop's start again after loopEndFrame,
// so the step the player makes across the join can be held against the step the file itself makes there: any
// difference beyond the codec's own noise (two encodings of the same sound, compared) would be a click.
TEST_F(BuiltSounds, LoopsJoinWithoutAClick) {
    for (const auto& sound : (*listing)["sounds"]) {
        if (!sound["loops"].get<bool>()) {
            continue;
        }
        const std::string id = sound["id"].get<std::string>();
        const std::vector<float>& x = decoded->at(id).samples;
        const auto start = sound["loopStartFrame"].get<std::size_t>();
        const auto end = sound["loopEndFrame"].get<std::size_t>();
        // The file has a margin of 960 frames, 20 ms, on each side of the loop. With 10000 samples
        // the loop runs from 960 up to but not including 9040. These two checks stop the test on
        // failure because the indexing below relies on both margins being there.
        ASSERT_EQ(start, 960u) << id;
        ASSERT_EQ(end, x.size() - 960) << id;
        EXPECT_DOUBLE_EQ(sound["loopStartSeconds"].get<double>(), 0.02) << id;

        double codecNoise = 0.0;
        // Collects the largest step between neighbouring samples in the first and the last 96
        // steps inside the loop. The step across the join isn't among them, so it can be judged
        // against them: with 0.05 here, the join may step by at most 0.061.
        double nearby = 0.0;
        for (std::size_t i = 0; i < 96; ++i) {
            codecNoise = std::max<double>(codecNoise, std::abs(x[start + i] - x[end + i]));
            nearby = std::max<double>(nearby, std::abs(x[start + i + 1] - x[start + i]));
            nearby = std::max<double>(nearby, std::abs(x[end - 2 - i] - x[end - 1 - i]));
        }
        double seam = std::abs(x[start] - x[end - 1]);
        double inFile = std::abs(x[end] - x[end - 1]);
        EXPECT_LE(seam, inFile + codecNoise + 0.005)
            << id << ": seam step " << seam << ", the file's own step " << inFile << ", codec noise " << codecNoise;
        // The join's step may be no larger than the steps the sound makes near it.
        EXPECT_LE(seam, 1.2 * nearby + 0.001) << id << ": seam step " << seam << ", nearby steps " << nearby;

        // The margin before the loop should repeat the loop's last 960 frames, so that the sound
        // running into the start is the same as at the join. Subtracting the two leaves little if
        // they match.
        std::vector<float> difference(960);
        for (std::size_t i = 0; i < 960; ++i) {
            difference[i] = x[i] - x[end - 960 + i];
        }
        double level = rmsOf(x, end - 960, end);
        // Two unrelated sounds of equal level would differ by about 1.4 times that level, well
        // above the 0.6 allowed for codec differences. At a level of 0.1 the limit is 0.07. The
        // added 0.01 keeps quiet endings from failing on noise.
        EXPECT_LE(rmsOf(difference, 0, 960), 0.6 * level + 0.01) << id << ": the head margin is not the loop's end";
    }
}

} // namespace
