// `tibbitwendle sounds list` and `sounds render`, run as the built binary, and the WAV files they write.
#include "audio/sound_ids.h"
#include "audio/wav_file.h"
#include "support/asset_table.h"
#include "support/json_text.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tw::audio {
namespace {

// The command tests run the built binary through the shell, catch its exit code and both output
// streams in temporary files, and compare them with the sound ids and the asset listing. WAV
// output is checked byte by byte, with littleEndian picking header fields and samples out of the
// raw file. One test calls the WAV writer directly on a small buffer, which pins down the header
// layout and the sample conversion that the render test then relies on.
struct CommandRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Binary mode keeps WAV bytes unchanged. A file that cannot be opened gives an empty string, not
// an error, so callers check the size or content.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The arguments are pasted into a shell command without quoting, so a path containing spaces would
// be split.
CommandRun runBinary(const std::string& arguments) {
    const char* binary = std::getenv("TW_BINARY");
    if (binary == nullptr) {
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and exit code -1 makes the caller's own check fail too.
        ADD_FAILURE() << "TW_BINARY is not set";
        return {-1, "", ""};
    }
    // The process id keeps test processes running side by side apart. Runs within one process
    // share the directory, so they must follow one another.
    const auto dir = std::filesystem::temp_directory_path() / ("tw_sounds_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string command =
        std::string(binary) + " " + arguments + " >" + (dir / "out").string() + " 2>" + (dir / "err").string();
    const int status = std::system(command.c_str());
    // Both files are read here, before the directory is removed. An abnormal end becomes -1, which
    // WEXITSTATUS, limited to 0 to 255, cannot return.
    CommandRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir / "out"), readFile(dir / "err")};
    std::filesystem::remove_all(dir);
    return run;
}

// Works down from the highest byte, so 80 BB 00 00 gives 0xBB80 = 48000. The count must be at most
// 4, and at + count must stay within the string.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        // Without the cast to unsigned char, a byte of 0x80 or more could be negative and set all
        // the higher bits.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

TEST(WavFile, HeaderDescribes48kHzStereo16BitAndSamplesAreClamped) {
    AudioBuffer buffer;
    buffer.samples = {0.5f, -1.5f, 0.0f, 1.0f};
    const std::string bytes = wavFileBytes(buffer);
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own 8 leading bytes: 52 bytes of file give 44.
    EXPECT_EQ(littleEndian(bytes, 4, 4), 36u + 8u);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(littleEndian(bytes, 20, 2), 1u);
    EXPECT_EQ(littleEndian(bytes, 22, 2), 2u);
    EXPECT_EQ(littleEndian(bytes, 24, 4), 48000u);
    // Bytes per second: 48000 frames * 2 channels * 2 bytes.
    EXPECT_EQ(littleEndian(bytes, 28, 4), 192000u);
    EXPECT_EQ(littleEndian(bytes, 34, 2), 16u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(littleEndian(bytes, 40, 4), 8u);
    // 0.5 * 32767 is 16383.5, which rounds up.
    EXPECT_EQ(static_cast<std::int16_t>(littleEndian(bytes, 44, 2)), 16384);
    // -1.5 is clamped to -1 and scaled by 32767, so the lowest sample is -32767 and not -32768.
    // The cast restores the sign that littleEndian drops.
    EXPECT_EQ(static_cast<std::int16_t>(littleEndian(bytes, 46, 2)), -32767);
    EXPECT_EQ(static_cast<std::int16_t>(littleEndian(bytes, 50, 2)), 32767);
    EXPECT_THROW(writeWavFile("/nonexistent-dir/x.wav", buffer), std::runtime_error);
}

TEST(SoundsCommand, ListPrintsEverySoundIdOnePerLine) {
    const CommandRun run = runBinary("sounds list");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string expected;
    for (std::string_view id : soundIds()) {
        expected += std::string(id) + "\n";
    }
    EXPECT_EQ(run.out, expected);
}

TEST(SoundsCommand, RenderOfAnUnknownIdFailsWithOneLine) {
    const CommandRun run = runBinary("sounds render jail --out /tmp/never-written.wav");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.err, "unknown sound id \"jail\" (see 'tibbitwendle sounds list')\n");
    // The id has to be rejected before the output file is created.
    EXPECT_FALSE(std::filesystem::exists("/tmp/never-written.wav"));
    EXPECT_NE(runBinary("sounds render").exitCode, 0);
}

TEST(SoundsCommand, RenderWritesTheDecodedSampleAtItsListedLength) {
    std::size_t listedFrames = 0;
    const Json listing = parseJsonText(loadAsset("sound/sounds.json"));
    for (const Json& sound : listing.at("sounds")) {
        if (sound.at("id").get<std::string>() == "door") {
            listedFrames = sound.at("frames").get<std::size_t>();
        }
    }
    // The count stays 0 if the listing has no "door", which would make the length comparison below
    // meaningless.
    ASSERT_GT(listedFrames, 0u);
    const auto path = std::filesystem::temp_directory_path() / ("tw_door_" + std::to_string(getpid()) + ".wav");
    const CommandRun run = runBinary("sounds render door --out " + path.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string bytes = readFile(path);
    std::filesystem::remove(path);
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(littleEndian(bytes, 22, 2), 2u);
    EXPECT_EQ(littleEndian(bytes, 24, 4), 48000u);
    EXPECT_EQ(littleEndian(bytes, 40, 4), bytes.size() - 44);
    // Each listed frame becomes one 16-bit sample for each of two channels, 4 bytes.
    EXPECT_EQ(bytes.size() - 44, listedFrames * 4);
    // The samples are mono, spread to both channels, and not silent.
    int peak = 0;
    for (std::size_t at = 44; at + 4 <= bytes.size(); at += 4) {
        const auto left = static_cast<std::int16_t>(littleEndian(bytes, at, 2));
        ASSERT_EQ(left, static_cast<std::int16_t>(littleEndian(bytes, at + 2, 2))) << at;
        peak = std::max(peak, std::abs(static_cast<int>(left)));
    }
    // About a quarter of full scale, so faint noise does not pass for the decoded sound.
    EXPECT_GT(peak, 8000);
}

} // namespace
} // namespace tw::audio
