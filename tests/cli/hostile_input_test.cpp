// The command line against hostile input: absurd run lengths, outputs that cannot be written, files that are not
// campaigns, positions no room has, and trace ids that name nothing.
#include "harness/run_binary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace tw::testing {
namespace {

// Feeds the binary arguments, files and output targets it has to turn down, and checks that it
// does so with a definite exit code and a message naming the cause. Exit code 2 marks arguments
// refused before any work, and 1 marks work that failed on its input or output. Most tests loop
// over a table, here pairs of an input and the text its error must contain, and write their
// campaigns to fresh temporary files. Each loop adds the input or the error text to its failures,
// because one test covers many inputs.
struct Case {
    std::string args;
    std::string expected;
};

// Splits at whitespace and knows no quoting, so an argument containing a space cannot be written
// this way. Repeated spaces leave no empty words.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> split;
    std::istringstream stream(line);
    for (std::string word; stream >> word;) {
        split.push_back(word);
    }
    return split;
}

// The coordinate is spliced in as raw text, so it must be a valid JSON number. That way a value
// like 1.2e29 reaches the program's parser exactly as spelled, with no conversion on the way.
std::string oneRoomCampaign(const std::string& blockX) {
    return R"({"rooms":{"a":{"id":"a","planet":"jail","color":{"hue":"white","shade":"basic"},"items":{
        "f":{"type":"floor","position":{"x":0,"y":0,"z":0},"config":{"floorType":"none","times":{"x":4,"y":4}}},
        "b":{"type":"block","position":{"x":)" +
           blockX + R"(,"y":0,"z":0},"config":{"style":"organic"}}}}}})";
}

TEST(HostileInput, EndlessOrHugeRunsAreRefusedUpFrontInOneLine) {
    const std::string wav = temporaryPath(".wav");
    const std::string png = temporaryPath(".png");
    // The rows cover infinities, NaN, negative, zero and oversized values. NaN needs a row of its
    // own because every ordering comparison with it is false, so a check like "below 0 or above
    // the limit" lets it through. The limits come out at one hour for simulate (3.6e+06 ms) and
    // ten minutes for sounds mix (600000 ms). The last row is an option that makes sense only
    // beside another.
    const std::vector<Case> cases{
        {"simulate --ms inf", "--ms is inf: it must be from 0 to 3.6e+06 ms"},
        {"simulate --ms nan", "--ms is nan"},
        {"simulate --ms -1", "--ms is -1"},
        {"simulate --ms 100 --frame-ms 1e-9", "--frame-ms is 1e-09: it must be from 1 to 1000 ms"},
        {"simulate --ms 100 --frame-ms 0", "--frame-ms is 0"},
        {"render --room a --out " + png + " --ms 1e12", "--ms is 1e+12"},
        {"render --room a --out " + png + " --upscale 100000", "--upscale must be from 1 to 16"},
        {"sounds mix --ms 1e9 --out " + wav, "--ms is 1e+09: it must be from 0 to 600000 ms"},
        {"soak --minutes inf", "--minutes must be more than 0"},
        {"soak --minutes 1 --jobs 0", "--jobs must be from 1 to 64"},
        {"simulate --ms 16 --trace-items wall", "--trace-items needs --trace"},
    };
    for (const Case& c : cases) {
        const RunResult result = runBinaryLine(c.args);
        EXPECT_EQ(result.exitCode, 2) << c.args;
        // Equality with the prefix length, 14 characters, pins the message to the very start of
        // the error output, right after the program's name. A plain search would also accept it
        // further down.
        EXPECT_EQ(result.err.find(c.expected), std::string("tibbitwendle: ").size()) << c.args << "\n" << result.err;
        // One newline means one line: no usage text and no second message may follow.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << c.args << "\n" << result.err;
    }
}

TEST(HostileInput, OutputThatCannotBeWrittenIsAFailure) {
    const std::string plain = temporaryPath(".json");
    writeFile(plain, oneRoomCampaign("1"));
    // Opening /dev/full succeeds and each write to it fails for lack of space. With buffered
    // output that error may show up only at the flush, so a command that never checks its stream
    // at the end would exit with 0. The list includes --help, which has to report the failure as
    // well.
    const std::vector<std::string> toStdout{
        "campaign decode",
        "campaign stats",
        "campaign pack " + plain,
        "campaign normalise " + plain,
        "simulate --ms 16",
        "room enter --room grimhold1tibbit",
        "draworder --room grimhold1tibbit",
        "--help",
    };
    for (const std::string& args : toStdout) {
        const RunResult result = runBinaryWritingTo(words(args), "/dev/full");
        EXPECT_EQ(result.exitCode, 1) << args;
        EXPECT_NE(result.err.find("cannot write the output: No space left on device"), std::string::npos)
            << args << "\n"
            << result.err;
    }
    // Here standard output works and the failing file is one named by an option, so the message
    // has to give its path instead of speaking of "the output".
    for (const char* args : {"simulate --ms 100 --trace /dev/full", "simulate --ms 100 --dump-game /dev/full"}) {
        const RunResult result = runBinaryLine(args);
        EXPECT_EQ(result.exitCode, 1) << args;
        EXPECT_NE(result.err.find("cannot write /dev/full: No space left on device"), std::string::npos) << args << "\n"
                                                                                                         << result.err;
    }
}

TEST(HostileInput, FilesThatAreNotCampaignsSaySo) {
    // Each call writes a new file, so the rows of the table do not overwrite one another.
    const auto fileWith = [](const std::string& text) {
        const std::string path = temporaryPath(".json");
        writeFile(path, text);
        return path;
    };
    // In this table args holds a path, not a command line. It is passed to decode as one argument,
    // so a path with spaces stays whole.
    const std::vector<Case> cases{
        {fileWith(""), "the campaign text is empty"},
        {fileWith(" \n\t"), "the campaign text is empty"},
        {sourcePath("tests"), "cannot read " + sourcePath("tests") + ": it is a directory"},
        {fileWith("[1, 2]"), "not a campaign: the JSON is an array, not an object with rooms"},
        {fileWith("\"rooms\""), "not a campaign: the JSON is a string"},
        {fileWith(R"({"_absent":"!@","rooms":{"roomIndex":[],"metaCols":{},"columns":{}}})"),
         "not a campaign: columnar rooms without the \"_enc\" marker"},
        {fileWith("{\"rooms\": {"), "invalid JSON"},
    };
    for (const Case& c : cases) {
        const RunResult result = runBinary({"campaign", "decode", c.args});
        EXPECT_EQ(result.exitCode, 1) << c.args;
        // The reason has to open the second line, directly below the path. What follows it is left
        // open, which lets the invalid JSON row leave out the parser's details.
        EXPECT_NE(result.err.find("could not read campaign " + c.args + "\n  " + c.expected), std::string::npos)
            << result.err;
    }
    // A byte-order mark is no part of the text.
    const RunResult marked = runBinary({"campaign", "decode", fileWith("\xEF\xBB\xBF{\"rooms\":{}}")});
    EXPECT_EQ(marked.exitCode, 0) << marked.err;
    // The mark is dropped and nothing is added: a campaign without a locator decodes to one
    // without a locator, and an empty map of rooms is accepted.
    EXPECT_EQ(parseJsonText(marked.out), Json::parse(R"({"rooms":{}})"));
}

TEST(HostileInput, PositionsNoRoomReachesAreRejectedByValidateAndRoomEntry) {
    // 1e15 is beyond a 32-bit integer, and 1.2e29 and -1e300 are beyond a 64-bit one, where
    // converting from double is undefined in C++. The range therefore has to be checked before any
    // such conversion. 2000 would convert without trouble and is refused by the limit alone.
    for (const char* x : {"-1e300", "1e15", "1.2e29", "2000"}) {
        const std::string file = temporaryPath(".json");
        writeFile(file, oneRoomCampaign(x));
        const RunResult validate = runBinary({"campaign", "validate", file});
        EXPECT_EQ(validate.exitCode, 1) << x;
        // Validate puts room, item and field on one line of standard output. The text stops before
        // the value, whose printed form is not part of the check.
        EXPECT_NE(validate.out.find("invalid item b in room a: field \"position.x\" is "), std::string::npos)
            << validate.out;
        const RunResult enter = runBinary({"room", "enter", "--campaign", file, "--room", "a"});
        EXPECT_EQ(enter.exitCode, 1) << x;
        // Entering the room reports the same fault on standard error as a chain, from the room to
        // the item to the field.
        EXPECT_NE(enter.err.find("room a cannot be entered\n  invalid item b in room a\n  field \"position.x\" is "),
                  std::string::npos)
            << enter.err;
    }
    const std::string edge = temporaryPath(".json");
    // 1024 is still accepted, so the upper limit lies somewhere from 1024 up to, but not
    // including, 2000.
    writeFile(edge, oneRoomCampaign("1024"));
    const RunResult atTheEdge = runBinary({"room", "enter", "--campaign", edge, "--room", "a"});
    EXPECT_EQ(atTheEdge.exitCode, 0) << atTheEdge.err;
}

TEST(HostileInput, TraceIdsThatNameNothingAreWarnedAbout) {
    const std::string trace = temporaryPath(".jsonl");
    const RunResult result = runBinaryLine("simulate --ms 50 --trace " + trace + " --trace-items tibbit,noSuchItem");
    // An unknown id is only a warning: the run completes and exits with 0, so a caller has to read
    // standard error to notice it.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("warning: --trace-items: no item \"noSuchItem\" was in the current room in any frame"),
              std::string::npos)
        << result.err;
    // The warning puts ids in quotes, so looking for the quoted name shows that tibbit, which was
    // in the room, is not listed with the unknown one.
    EXPECT_EQ(result.err.find("\"tibbit\""), std::string::npos) << result.err;
}

} // namespace
} // namespace tw::testing
