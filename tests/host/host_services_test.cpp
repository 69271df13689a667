// The host's services: which links leave the game, and a restart that starts the new process first.
#include "harness/run_binary.h"
#include "host/external_links.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace tw::host {
namespace {

// Tests the host's outward effects in three ways: a table of addresses run through the link check,
// a probe program that restarts itself, and the game binary started with a video driver that does
// not exist. The link case runs in this process. The other two judge a child process from outside,
// by the files it leaves or by its exit status and error text.
TEST(ExternalLinks, OnlyWebMailAndTelephoneAddresses) {
    for (const char* url :
         {"https://example.org/page", "HTTP://example.org", "mailto:games@example.org", "tel:+441234567890"}) {
        EXPECT_TRUE(isExternalLink(url)) << url;
    }
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "/relative/page", "markdown/tibbit",
                            "https:", "http:/one-slash", "ftp://example.org", "https://example.org/\nnext", ""}) {
        EXPECT_FALSE(isExternalLink(url)) << url;
    }
    EXPECT_THROW(openExternalLink("file:///etc/passwd"), std::invalid_argument);
}

TEST(ProcessRestart, TheNewInstanceStartsBeforeTheOldOneEnds) {
    auto directory = std::filesystem::temp_directory_path() / ("tw-restart-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    std::string command = std::string(TW_RESTART_PROBE) + " " + directory.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // `system` returns when the first instance ends, and the second may not have written its file
    // yet, so its appearance is polled for up to 20 seconds.
    while (!std::filesystem::exists(directory / "second") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Zero marks "not read": when a file is missing the extraction leaves the variable as it was,
    // and no process has pid 0.
    int first = 0, startedSecond = 0, secondWasRunning = 0, second = 0;
    std::ifstream(directory / "first") >> first >> startedSecond >> secondWasRunning;
    std::ifstream(directory / "second") >> second;
    std::filesystem::remove_all(directory);
    ASSERT_NE(second, 0) << "the second instance never ran";
    // The pid that the restart call returned to the first instance must be the one the second
    // wrote about itself.
    EXPECT_EQ(second, startedSecond);
    EXPECT_NE(second, first);
    EXPECT_EQ(secondWasRunning, 1) << "the first instance went on before the second existed";
}

// The driver name goes into this process's environment for the child to inherit, and it stays set
// once the test is over.
TEST(HostStart, AProgramThatCannotOpenItsWindowEndsWithTheFatalStatus) {
    ::setenv("SDL_VIDEODRIVER", "nosuchdriver", 1);
    auto run = testing::runBinary({"--frames", "1", "--data-dir", testing::temporaryPath("-data")});
    EXPECT_EQ(run.exitCode, 101);
    EXPECT_NE(run.err.find("the application failed during creation"), std::string::npos) << run.err;
}

} // namespace
} // namespace tw::host
