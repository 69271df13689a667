// The list of subcommand groups the binary offers.
#include "cli/commands.h"

#include "cli/data_dir_option.h"

#include <sstream>

namespace tw::cli {

// Holds what the command groups share: the range check for durations, the record of how the
// process was started, and the registration of every group on the root command. The record is
// empty until `rememberInvocation` fills it, which `main` does before it registers and parses.
void checkMilliseconds(const std::string& option, double ms, double lowest, double highest) {
    // The test is negated because every comparison with NaN is false: NaN therefore fails here,
    // where `ms < lowest || ms > highest` would let it through.
    if (!(ms >= lowest && ms <= highest)) {
        std::ostringstream message;
        message << option << " is " << ms << ": it must be from " << lowest << " to " << highest << " ms";
        throw UsageError(message.str());
    }
}

namespace {
host::ProgramInvocation& invocation() {
    static host::ProgramInvocation started;
    return started;
}
} // namespace

void rememberInvocation(host::ProgramInvocation started) {
    invocation() = std::move(started);
}

const host::ProgramInvocation& rememberedInvocation() {
    return invocation();
}

void registerCommands(CLI::App& app, int& exitCode) {
    addCampaignCommands(app, exitCode);
    addSpritesCommands(app, exitCode);
    addSoundsCommands(app, exitCode);
    addSimulateCommands(app, exitCode);
    addPlayOptions(app, exitCode);
    addRenderCommands(app, exitCode);
    addSoakCommand(app, exitCode);
    addCommunityCommands(app, exitCode);
    addManualCommands(app, exitCode);
    addStorageCommands(app, exitCode);
    addDataDirOption(app);
}

} // namespace tw::cli
