// The SQLite storage on real files: values across reopening, merged writes, damaged files moved aside, and a
// data directory that cannot be written.
#include "app/storage/sqlite_connection.h"
#include "app/storage/storage.h"
#include "harness/run_binary.h"
#include "storage_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace tw::app {
namespace {

using testing::ScratchDirectory;

// Runs openStorage against real files in scratch directories and checks what survives, what is
// reported and what is left on disk. Most tests open a store with a string stream for its
// warnings, write through it, then open the directory again to see what a later run would find. An
// empty stream means nothing went wrong, while damage or an unusable directory must give exactly
// one line. This helper lists a directory's entries by name prefix, which is how the damage test
// finds a moved file whose full name it cannot know beforehand.
std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(SqliteStorage, KeepsTheLastValueOfEachKeyAcrossReopening) {
    ScratchDirectory dir;
    const std::string big(300000, 'x');
    // The length is given because a string built from the literal alone would end at the first NUL
    // and hold just "a".
    const std::string withNul("a\0b", 3);
    {
        // Declared before the storage, so it is destroyed after it and is still there for anything
        // said while the store closes.
        std::ostringstream warnings;
        auto storage = openStorage(dir.path(), warnings);
        EXPECT_TRUE(storage->persistent());
        for (int i = 0; i < 50; ++i) {
            storage->set("counter", std::to_string(i));
        }
        storage->set("big", big);
        storage->set("nul", withNul);
        storage->set("gone", "soon");
        storage->remove("gone");
        // Removing a key that was never set must be harmless: no exception, and no warning in the
        // check below.
        storage->remove("never there");
        // Reads see writes the disk has not had yet.
        EXPECT_EQ(storage->get("counter"), "49");
        EXPECT_EQ(storage->get("gone"), std::nullopt);
        // Keys come back sorted, not in the order of writing: "big" was set after "counter" but
        // stands first.
        EXPECT_EQ(storage->keys(), (std::vector<std::string>{"big", "counter", "nul"}));
        EXPECT_EQ(warnings.str(), "");
    }
    std::ostringstream warnings;
    auto reopened = openStorage(dir.path(), warnings);
    EXPECT_EQ(reopened->keys(), (std::vector<std::string>{"big", "counter", "nul"}));
    EXPECT_EQ(reopened->get("counter"), "49");
    EXPECT_EQ(reopened->get("big"), big);
    EXPECT_EQ(reopened->get("nul"), withNul);
    EXPECT_EQ(warnings.str(), "");
}

TEST(SqliteStorage, FlushPutsEveryRequestedWriteOnDiskForOthersToRead) {
    ScratchDirectory dir;
    std::ostringstream warnings;
    auto writer = openStorage(dir.path(), warnings);
    writer->set("a", "1");
    writer->set("b", "2");
    writer->flush();
    writer->remove("a");
    writer->flush();
    // The writer is still open here, so the reader can see only what the flushes put on disk, not
    // what closing would have written.
    auto reader = openStorage(dir.path(), warnings);
    EXPECT_EQ(reader->keys(), std::vector<std::string>{"b"});
    // This has to be checked while a connection is open, since SQLite normally deletes the -wal
    // file when the last one closes.
    EXPECT_EQ(std::filesystem::exists(dir.path() / "storage.sqlite3-wal"), true) << "the store keeps its log";
}

TEST(SqliteStorage, OpeningWaitsForAnotherProcessHoldingTheFile) {
    ScratchDirectory dir;
    // A file in the older rollback-journal mode, locked whole by another connection (as a second process
    // would): the opening check cannot even read it until that lock goes.
    SqliteConnection other(dir.path() / storageFileName, SqliteConnection::Mode::readWrite);
    other.execute("CREATE TABLE storage (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
    other.execute("INSERT INTO storage VALUES ('kept', 'yes')");
    // An exclusive transaction in rollback-journal mode keeps other connections from reading as
    // well as from writing.
    other.execute("BEGIN EXCLUSIVE");
    std::thread release([&other] {
        // The lock is held long enough for openStorage to run into it. An opening that gave up at
        // once would warn or fall back to memory, and the checks below would fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.execute("COMMIT");
    });
    std::ostringstream warnings;
    auto storage = openStorage(dir.path(), warnings);
    // The thread uses the other connection by reference, so it must end before that connection is
    // destroyed.
    release.join();
    EXPECT_TRUE(storage->persistent());
    EXPECT_EQ(storage->get("kept"), "yes");
    EXPECT_EQ(warnings.str(), "");
}

/// A store with enough rows to span many pages, closed.
void fillStore(const std::filesystem::path& dir) {
    std::ostringstream warnings;
    auto storage = openStorage(dir, warnings);
    for (int i = 0; i < 40; ++i) {
        // Forty values of 2000 bytes come to 80000 bytes, well past the stretch that the damage
        // below overwrites.
        storage->set("key" + std::to_string(i), std::string(2000, static_cast<char>('a' + i % 26)));
    }
}

// One way to spoil the storage file. The function gets the path of a file that does not exist yet
// and must leave a damaged one there.
struct DamagedFile {
    const char* name;
    void (*damage)(const std::filesystem::path& file);
};

const DamagedFile damagedFiles[] = {
    {"not a database",
     [](const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << "{\"saves\": \"not sql\"}"; }},
    {"a page overwritten",
     [](const std::filesystem::path& file) {
         fillStore(file.parent_path());
         // Opened for both reading and writing because output mode alone would empty the file
         // instead of changing part of it.
         std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
         // Bytes 8192 to 20479 are overwritten. The start of the file, with the SQLite header,
         // stays whole, so the damage lies deeper than in the first case, where the file is no
         // database at all.
         out.seekp(4096 * 2);
         out << std::string(4096 * 3, '\xff');
     }},
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of raw bytes.
void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.name;
}

class DamagedStorage : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedStorage, IsMovedAsideWithOneLineAndAFreshStoreBegins) {
    ScratchDirectory dir;
    const auto file = dir.path() / "storage.sqlite3";
    GetParam().damage(file);
    // Read before opening, since openStorage moves the file away and puts a new one under its
    // name.
    const std::string damagedBytes = testing::readFile(file);

    std::ostringstream warnings;
    {
        auto storage = openStorage(dir.path(), warnings);
        EXPECT_TRUE(storage->persistent());
        EXPECT_EQ(storage->keys(), std::vector<std::string>{});
        storage->set("after", "fresh");
    }
    const std::string said = warnings.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("is damaged"), std::string::npos) << said;

    const auto aside = filesStartingWith(dir.path(), "storage.sqlite3.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testing::readFile(aside.front()), damagedBytes) << "the damaged file is kept as it was";
    EXPECT_NE(said.find(aside.front().filename().string()), std::string::npos) << said;

    std::ostringstream again;
    // The second opening finds the fresh store and stays silent, so the damage is reported once
    // and not at each start.
    EXPECT_EQ(openStorage(dir.path(), again)->get("after"), "fresh");
    EXPECT_EQ(again.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStorage, ::testing::ValuesIn(damagedFiles), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest does not accept spaces in the names of parameterised tests.
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST(SqliteStorage, ADirectoryThatCannotBeMadeKeepsValuesInMemoryAndSaysSoOnce) {
    ScratchDirectory dir;
    // A plain file in the place of a parent directory makes creation fail for every user, which
    // removed write permission would not do for root.
    std::ofstream(dir.path() / "plain-file") << "x";
    std::ostringstream warnings;
    auto storage = openStorage(dir.path() / "plain-file" / "data", warnings);
    EXPECT_FALSE(storage->persistent());
    storage->set("a", "1");
    storage->flush();
    EXPECT_EQ(storage->get("a"), "1");
    const std::string said = warnings.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("nothing will be saved"), std::string::npos) << said;
}

} // namespace
} // namespace tw::app
