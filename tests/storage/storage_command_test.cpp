// `tibbitwendle storage` through the real binary, with the data directory from the option and the environment.
#include "harness/run_binary.h"
#include "storage_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tw::testing {
namespace {

// Runs the storage command as separate processes, so a value set by one run can reach the next
// only through the data directory. The tests look at exit codes, exact output and error text,
// which are what a script calling the command would rely on. The directory comes from --data-dir
// or from the environment, and the option wins.
TEST(StorageCommand, SetGetKeysAndRemove) {
    ScratchDirectory dir;
    const std::string dataDir = "--data-dir=" + dir.path().string();
    EXPECT_EQ(runBinary({"storage", "set", "b", "two words", dataDir}).exitCode, 0);
    // A value of "-" is taken from standard input, with its final newline kept. The option stands
    // before the command here and after it elsewhere, and both orders must work.
    const RunResult piped = runBinary({dataDir, "storage", "set", "a", "-"}, "{\"from\":\n\"stdin\"}\n");
    EXPECT_EQ(piped.exitCode, 0) << piped.err;

    const RunResult keys = runBinary({"storage", "keys", dataDir});
    EXPECT_EQ(keys.out, "a\nb\n");
    EXPECT_EQ(runBinary({"storage", "get", "a", dataDir}).out, "{\"from\":\n\"stdin\"}\n");
    // The value is printed as stored with no newline added, so output can be piped back unchanged.
    EXPECT_EQ(runBinary({"storage", "get", "b", dataDir}).out, "two words");

    EXPECT_EQ(runBinary({"storage", "remove", "a", dataDir}).exitCode, 0);
    const RunResult missing = runBinary({"storage", "get", "a", dataDir});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "no such key: a\n");
    EXPECT_EQ(runBinary({"storage", "keys", dataDir}).out, "b\n");
}

TEST(StorageCommand, TheEnvironmentNamesTheDirectoryUnlessTheOptionDoes) {
    ScratchDirectory fromEnvironment;
    ScratchDirectory fromOption;
    // Set in the test's own process, from which the binary inherits it.
    setenv("TIBBITWENDLE_DATA_DIR", fromEnvironment.path().c_str(), 1);
    EXPECT_EQ(runBinary({"storage", "set", "k", "env"}).exitCode, 0);
    EXPECT_EQ(runBinary({"storage", "set", "k", "option", "--data-dir", fromOption.path().string()}).exitCode, 0);
    EXPECT_EQ(runBinary({"storage", "get", "k"}).out, "env");
    EXPECT_TRUE(std::filesystem::exists(fromEnvironment.path() / "storage.sqlite3"));
    // Cleared so that the last read depends on the option alone.
    unsetenv("TIBBITWENDLE_DATA_DIR");
    EXPECT_EQ(runBinary({"storage", "get", "k", "--data-dir", fromOption.path().string()}).out, "option");
}

TEST(StorageCommand, AChangeThatCannotBeKeptFails) {
    ScratchDirectory dir;
    writeFile((dir.path() / "file").string(), "x");
    // "file" is a plain file, so "file/sub" cannot become a directory. Values held in memory would
    // be lost when the process ends, so the command has to fail.
    const RunResult result = runBinary({"storage", "set", "k", "v", "--data-dir", (dir.path() / "file/sub").string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("nothing will be saved"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("could not store k"), std::string::npos) << result.err;
}

} // namespace
} // namespace tw::testing
