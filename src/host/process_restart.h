// Ending the program with a status, or starting it afresh.
#pragma once

#include <string>
#include <vector>

namespace tw::host {

/// The program's own path and arguments, kept at start for a restart.
struct ProgramInvocation {
    std::string executable;
    std::vector<std::string> arguments;
};

/// This process's invocation: its executable as the system knows it (/proc/self/exe) and `argv`.
ProgramInvocation currentInvocation(int argc, char** argv);

/// Starts a new instance with the same arguments and returns its process id once it is running; the caller
/// then ends this one. Throws, leaving this process as it was, when the new one cannot be started.
int startNewInstance(const ProgramInvocation& invocation);

} // namespace tw::host
