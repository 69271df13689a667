// `tibbitwendle sounds mix` on small fixture campaigns: the sound energy over time windows of the WAV it writes
// follows what the characters do.
#include "harness/run_binary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tw::audio {
namespace {

const std::string campaign = "tests/audio/fixtures/sound_rooms.json";
const std::string walkAway = "tests/audio/fixtures/walk_away.json";

struct Mix {
    std::string bytes;
    /// Interleaved stereo samples.
    std::vector<std::int16_t> samples;

    /// Root mean square of both channels over [fromMs, toMs).
    double rms(double fromMs, double toMs) const {
        const auto from = static_cast<std::size_t>(fromMs * 48) * 2;
        const auto to = std::min(samples.size(), static_cast<std::size_t>(toMs * 48) * 2);
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
    }
};

Mix mix(const std::string& room, double ms, std::vector<std::string> extra = {}) {
    const std::string out = tw::testing::temporaryPath(".wav");
    std::vector<std::string> args{
        "sounds", "mix",    "--campaign", tw::testing::sourcePath(campaign), "--room", room,
        "--as",   "wendle", "--input",    tw::testing::sourcePath(walkAway), "--ms",   std::to_string(ms),
        "--out",  out};
    args.insert(args.end(), extra.begin(), extra.end());
    const tw::testing::RunResult run = tw::testing::runBinary(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::ifstream file(out, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    Mix result{bytes.str(), {}};
    if (result.bytes.size() > 44) {
        result.samples.resize((result.bytes.size() - 44) / 2);
        std::memcpy(result.samples.data(), result.bytes.data() + 44, result.samples.size() * 2);
    }
    return result;
}

// wendle is dropped into the room at block height 8, falls for about 1.25 s and lands on the floor; the script
// walks it away from 1000 ms to 2000 ms, so it walks from the landing until 2000 ms.
TEST(SoundsMix, AFallALandingFootstepsAndThenSilence) {
    const Mix walked = mix("plain", 3000);
    ASSERT_EQ(walked.samples.size(), 3000u * 48 * 2);
    EXPECT_GT(walked.rms(200, 1100), 500) << "the fall loop";
    EXPECT_GT(walked.rms(1200, 1350), 4 * walked.rms(200, 1100)) << "softBump on landing";
    EXPECT_GT(walked.rms(1450, 2000), 50) << "footsteps";
    EXPECT_EQ(walked.rms(2150, 3000), 0) << "the footsteps fade out once it stops";
    EXPECT_EQ(mix("plain", 3000).bytes, walked.bytes) << "the same inputs mix the same file";

    const Mix quiet = mix("plain", 3000, {"--no-footsteps"});
    EXPECT_EQ(quiet.rms(1450, 2100), 0) << "no footsteps";
    EXPECT_DOUBLE_EQ(quiet.rms(0, 1200), walked.rms(0, 1200)) << "falling sounds as before";
    EXPECT_GT(quiet.rms(1200, 1350), 4 * quiet.rms(200, 1100)) << "and so does landing";

    const Mix muted = mix("plain", 3000, {"--mute"});
    ASSERT_EQ(muted.samples.size(), walked.samples.size());
    EXPECT_EQ(muted.rms(0, 3000), 0);
}

// The conveyor room is the block room with a conveyor in place of the block: wendle lands on it at about 1100 ms
// (on the block at the same time), and while both stand there the only difference between the mixes is the
// conveyor. The belt carries wendle off its far edge sooner than walking takes it off the block, so the rooms part
// ways after about 1370 ms; once wendle stands still on the floor of both (by 2050 ms) they agree again. The
// conveyor's end sound is checked on its own in the item sound tests.
TEST(SoundsMix, AConveyorSoundsWhileStoodOnAndEndsWhenLeft) {
    const Mix onConveyor = mix("conveyorRoom", 2500, {"--no-footsteps"});
    const Mix onBlock = mix("blockRoom", 2500, {"--no-footsteps"});
    ASSERT_EQ(onConveyor.samples.size(), onBlock.samples.size());
    Mix conveyor;
    for (std::size_t i = 0; i < onConveyor.samples.size(); ++i) {
        conveyor.samples.push_back(static_cast<std::int16_t>(onConveyor.samples[i] - onBlock.samples[i]));
    }
    EXPECT_EQ(conveyor.rms(0, 1050), 0);
    EXPECT_GT(conveyor.rms(1150, 1350), 1000) << "start, then loop";
    EXPECT_EQ(conveyor.rms(2100, 2500), 0) << "nothing of the belt is heard once it is left";
}

TEST(SoundsMix, ErrorsNameWhatWentWrong) {
    const auto unknownRoom = tw::testing::runBinary({"sounds", "mix", "--campaign", tw::testing::sourcePath(campaign),
                                                     "--room", "nowhere", "--ms", "100", "--out", "/tmp/x.wav"});
    EXPECT_NE(unknownRoom.exitCode, 0);
    EXPECT_NE(unknownRoom.err.find("unknown room \"nowhere\""), std::string::npos) << unknownRoom.err;

    const auto unwritable =
        tw::testing::runBinary({"sounds", "mix", "--campaign", tw::testing::sourcePath(campaign), "--room", "plain",
                                "--ms", "100", "--out", "/nonexistent-dir/x.wav"});
    EXPECT_NE(unwritable.exitCode, 0);
    EXPECT_NE(unwritable.err.find("could not write the mix to /nonexistent-dir/x.wav"), std::string::npos)
        << unwritable.err;

    EXPECT_NE(tw::testing::runBinary({"sounds", "mix", "--ms", "100"}).exitCode, 0) << "--out is required";
}

} // namespace
} // namespace tw::audio
