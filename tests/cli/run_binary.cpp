// Process spawning for command-line tests.
#include "run_binary.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Starts the program under test as a child process and hands back its exit code and output, along
// with helpers for temporary files and paths in the source tree. Output is captured by pointing
// the child's streams at files and reading them after it ends. The child gets this process's
// environment, so a variable set here affects the runs started afterwards. TW_BINARY must name the
// program before the first run.
extern char** environ;

namespace tw::testing {

namespace {
// A file that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path scratchDirectory() {
    static const std::filesystem::path dir = [] {
        // mkdtemp replaces the six X characters in place, so it needs this writable string, which
        // afterwards holds the real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary directory");
        }
        return std::filesystem::path(pattern);
    }();
    return dir;
}
} // namespace

std::string temporaryPath(const std::string& suffix) {
    static int counter = 0;
    // Only makes up a name, such as file1.json and then file2.err; nothing is created. The counter
    // is shared by all suffixes, so no two names in a process are alike.
    return (scratchDirectory() / ("file" + std::to_string(++counter) + suffix)).string();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string sourcePath(const std::string& relative) {
    // Without TW_SOURCE_DIR, paths are relative to the directory the tests run in.
    const char* root = std::getenv("TW_SOURCE_DIR");
    return (std::filesystem::path(root != nullptr ? root : ".") / relative).string();
}

std::vector<Json> readJsonLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<Json> values;
    for (std::string line; std::getline(in, line);) {
        values.push_back(parseJsonText(line));
    }
    return values;
}

RunResult runBinaryLine(const std::string& arguments) {
    std::istringstream words(arguments);
    std::vector<std::string> args;
    for (std::string word; words >> word;) {
        args.push_back(word);
    }
    return runBinary(args);
}

void runBinariesWithoutLeakDetection() {
    const char* current = std::getenv("ASAN_OPTIONS");
    // Keeps options already set: "a=1" becomes "a=1:detect_leaks=0". An unset or empty variable
    // gets no leading colon.
    const std::string options =
        (current != nullptr && *current != '\0' ? std::string(current) + ":" : "") + "detect_leaks=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
}

RunResult runBinary(const std::vector<std::string>& args, const std::string& stdoutPath) {
    const char* binary = std::getenv("TW_BINARY");
    if (binary == nullptr) {
        throw std::runtime_error("TW_BINARY is not set");
    }
    const std::string outPath = stdoutPath.empty() ? temporaryPath(".out") : stdoutPath;
    const std::string errPath = temporaryPath(".err");
    // The strings are all in place before pointers to them are taken below. Adding one later could
    // move them and leave argv pointing at freed memory.
    std::vector<std::string> argvStore{binary};
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : argvStore) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads end-of-file at once, so a command that reads standard input cannot hang the
    // tests.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // The path is used as given, with no search through PATH. Errors come back as the return
    // value, not in errno.
    const int spawned = posix_spawn(&pid, binary, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error(std::string("cannot run ") + binary);
    }
    int status = 0;
    // Waits for the child to end before its files are read, so the output is complete.
    waitpid(pid, &status, 0);
    RunResult result;
    // A child killed by a signal gets 128 plus the signal number, as in a shell: signal 11 gives
    // 139.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // With a path chosen by the caller, out stays empty; reading back a device such as /dev/full
    // would never end.
    result.out = stdoutPath.empty() ? slurp(outPath) : std::string();
    result.err = slurp(errPath);
    return result;
}

} // namespace tw::testing
