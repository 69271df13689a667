// Runs the built tibbitwendle binary with arguments and captures its output and exit status.
#pragma once

#include "support/json_text.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace tw::testing {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs $TW_BINARY with `args` (no shell involved), with `standardInput` (by default nothing) on stdin.
RunResult runBinary(const std::vector<std::string>& args, const std::string& standardInput = {});

/// `runBinary` with the standard output going to `stdoutPath` (such as /dev/full); `out` stays empty.
RunResult runBinaryWritingTo(const std::vector<std::string>& args, const std::string& stdoutPath);

/// `runBinary` with the arguments written as one line and split at spaces (no argument of the tests has one).
RunResult runBinaryLine(const std::string& arguments);

/// A fresh temporary file path ending in `suffix`, removed when the test process exits.
std::string temporaryPath(const std::string& suffix);

/// Throws "cannot write PATH: REASON" when it cannot.
void writeFile(const std::string& path, const std::string& text);

/// The whole file; empty when it cannot be read.
std::string readFile(const std::string& path);

/// Starts `program` with `args` in the background, with SIGINT and SIGTERM at their default actions (started
/// from a shell's background job it would inherit them ignored), and its standard output into `outPath` when
/// one is given. Throws when it cannot start.
pid_t spawnProgram(const std::string& program, const std::vector<std::string>& args, const std::string& outPath = {});

std::string sourcePath(const std::string& relative);

/// A file of one JSON value per line (a `simulate` trace), parsed line by line.
std::vector<Json> readJsonLines(const std::string& path);

/// `value` with every object member called `name` left out, however deep (times of saves, marks of the sound).
Json withoutMembersNamed(Json value, const std::string& name);

/// For suites whose binaries open a window or a GL context: the system's GL driver keeps allocations until the
/// process ends and is unloaded before the leak checker looks, so its leaks cannot be told from ours there.
/// Binaries run after this call do so without leak detection (our own code's leaks show in the in-process
/// window and rendering tests).
void runBinariesWithoutLeakDetection();

/// For suites that run the game itself: SDL's offscreen video and dummy audio on software GL (unless the
/// environment chose others), and no leak detection in the binaries (as above).
void runGameBinariesHeadless();

} // namespace tw::testing
