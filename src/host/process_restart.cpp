// Restart as the host does it: the new process first, then this one ends.
#include "host/process_restart.h"

#include <spawn.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

// Records how this process was started and spawns another copy from that record, handing on the
// current environment through environ.
extern char** environ;

namespace tw::host {

ProgramInvocation currentInvocation(int argc, char** argv) {
    ProgramInvocation invocation;
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    // The error-code overload does not throw on a failed read; argv[0] then stands in, or an empty
    // string without arguments.
    invocation.executable = error || self.empty() ? std::string(argc > 0 ? argv[0] : "") : self.string();
    for (int i = 1; i < argc; ++i) {
        invocation.arguments.emplace_back(argv[i]);
    }
    return invocation;
}

int startNewInstance(const ProgramInvocation& invocation) {
    std::vector<char*> argv;
    // These pointers borrow the invocation's strings, which must stay unchanged until posix_spawn
    // returns.
    argv.push_back(const_cast<char*>(invocation.executable.c_str()));
    for (const auto& argument : invocation.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    int status = posix_spawn(&child, invocation.executable.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawn returns the error number itself, so strerror takes status and not errno.
    if (status != 0) {
        throw std::runtime_error("could not start " + invocation.executable + ": " + std::strerror(status));
    }
    return static_cast<int>(child);
}

} // namespace tw::host
