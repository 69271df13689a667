// Process spawning for command-line tests.
#include "harness/run_binary.h"

#include "support/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Starts programs for the tests and hands back what they printed and how they ended. Every
// captured run goes through runWith, which puts the input in a file, starts the binary named by
// TW_BINARY with its three standard streams tied to files, waits for it, and reads the results.
// Using files means that a child with much output cannot block on a full pipe while the test
// waits. spawnProgram is the other way in: it returns at once and leaves the waiting to the
// caller. Children get this process's environment, so the functions that set variables must be
// called before the runs they are meant for.
extern char** environ;

namespace tw::testing {

namespace {
/// The program name and the arguments as the argv of exec: pointers into `store`, ending in null.
std::vector<char*> argvOf(std::vector<std::string>& store) {
    // The pointers hold only while `store` is neither changed nor destroyed, so callers finish
    // filling it first. It is not const because exec-style calls take `char*`.
    std::vector<char*> argv;
    for (auto& arg : store) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return argv;
}

std::filesystem::path scratchDirectory() {
    // Made on first use and then shared by the whole process. Should making it throw, the static
    // stays uninitialised and the next call tries again.
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-test-XXXXXX").string();
        // mkdtemp replaces the X's inside `pattern` itself, so the string holds the real name
        // afterwards. The name is unique, which keeps test processes running side by side out of
        // each other's files.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary directory");
        }
        return std::filesystem::path(pattern);
    }();
    return dir;
}
} // namespace

// Gives a new name on each call, such as file1.out and then file2.err, but creates no file.
std::string temporaryPath(const std::string& suffix) {
    static int counter = 0;
    return (scratchDirectory() / ("file" + std::to_string(++counter) + suffix)).string();
}

void writeFile(const std::string& path, const std::string& text) {
    // Without the `tw::` this would call itself.
    tw::writeFile(path, text);
}

// A file that cannot be read comes back as an empty string, so a caller cannot tell it from an
// empty file.
std::string readFile(const std::string& path) {
    try {
        return tw::readFile(path);
    } catch (const std::exception&) {
        return {};
    }
}

// Does not wait: the caller owns the returned process id and has to reap the child. `program` has
// to be a path, since posix_spawn does not search PATH, and an empty `outPath` leaves the child on
// this process's stdout.
pid_t spawnProgram(const std::string& program, const std::vector<std::string>& args, const std::string& outPath) {
    std::vector<std::string> argvStore{program};
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    const std::vector<char*> argv = argvOf(argvStore);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Ignored signals stay ignored across exec. If the tests were started with SIGINT or SIGTERM
    // ignored, the child would not react to them without this reset.
    posix_spawnattr_setsigdefault(&attributes, &signals);
    // The signal set above has no effect unless this flag is given.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    // Both objects are released before the result is looked at, so the throw below leaks nothing.
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot run " + program);
    }
    return pid;
}

std::string sourcePath(const std::string& relative) {
    // Falls back to the current directory when the variable is unset. An absolute `relative`
    // replaces the root altogether.
    const char* root = std::getenv("TW_SOURCE_DIR");
    return (std::filesystem::path(root != nullptr ? root : ".") / relative).string();
}

// Element i is line i of the file, and every line has to be a complete JSON document. A file that
// cannot be opened gives an empty list.
std::vector<Json> readJsonLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<Json> values;
    for (std::string line; std::getline(in, line);) {
        values.push_back(parseJsonText(line));
    }
    return values;
}

// Works on its own copy and goes down through objects and arrays. Removing "a" from
// {"a":1,"b":[{"a":2,"c":3}]} leaves {"b":[{"c":3}]}.
Json withoutMembersNamed(Json value, const std::string& name) {
    if (value.is_object()) {
        value.erase(name);
        for (auto& [key, member] : value.items()) {
            member = withoutMembersNamed(member, name);
        }
    } else if (value.is_array()) {
        for (auto& member : value) {
            member = withoutMembersNamed(member, name);
        }
    }
    return value;
}

// Splits at whitespace only and knows no quoting, so an argument that is empty or contains a space
// has to go through runBinary.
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
    // Options already present are kept and joined with a colon: "verbosity=1" becomes
    // "verbosity=1:detect_leaks=0". An unset or empty variable gives just "detect_leaks=0".
    const std::string options =
        (current != nullptr && *current != '\0' ? std::string(current) + ":" : "") + "detect_leaks=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
}

void runGameBinariesHeadless() {
    // The final 0 leaves a variable alone if it is already set, so whoever runs the tests can
    // still choose another driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    runBinariesWithoutLeakDetection();
}

namespace {

RunResult runWith(const std::vector<std::string>& args, const std::string& standardInput,
                  const std::string& stdoutPath) {
    const char* binary = std::getenv("TW_BINARY");
    if (binary == nullptr) {
        throw std::runtime_error("TW_BINARY is not set");
    }
    const std::string outPath = stdoutPath.empty() ? temporaryPath(".out") : stdoutPath;
    const std::string errPath = temporaryPath(".err");
    const std::string inPath = temporaryPath(".in");
    // Written even when there is no input: the child then meets the end of its input at once
    // instead of waiting on a terminal.
    writeFile(inPath, standardInput);
    std::vector<std::string> argvStore{binary};
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    const std::vector<char*> argv = argvOf(argvStore);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Unless a test names the data directory, each run gets a fresh one: settings and saves of one run (or of
    // the user) must not change what another test sees.
    std::vector<std::string> environmentStore;
    // An environment passed to posix_spawn replaces the inherited one, so all of it is copied
    // before the data directory is added.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environmentStore.emplace_back(*entry);
    }
    if (std::getenv("TIBBITWENDLE_DATA_DIR") == nullptr) {
        const std::string dataDir = temporaryPath(".data");
        std::filesystem::create_directories(dataDir);
        environmentStore.push_back("TIBBITWENDLE_DATA_DIR=" + dataDir);
    }
    // Same shape as argv, pointers ending in null. It has to come after the last push_back, which
    // may move the strings.
    const std::vector<char*> environment = argvOf(environmentStore);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary, &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error(std::string("cannot run ") + binary);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult result;
    // A child ended by a signal is reported the way shells do it: SIGABRT, 6, gives 134.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Read only after the wait, when the output is complete. Output sent to a path the caller
    // named is left there and `out` stays empty.
    result.out = stdoutPath.empty() ? readFile(outPath) : std::string();
    result.err = readFile(errPath);
    return result;
}

} // namespace

RunResult runBinary(const std::vector<std::string>& args, const std::string& standardInput) {
    return runWith(args, standardInput, "");
}

RunResult runBinaryWritingTo(const std::vector<std::string>& args, const std::string& stdoutPath) {
    return runWith(args, {}, stdoutPath);
}

} // namespace tw::testing
