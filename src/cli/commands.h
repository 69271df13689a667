// Registration of every subcommand of the tibbitwendle binary.
#pragma once

#include "host/process_restart.h"

#include <CLI/CLI.hpp>
#include <string>

namespace tw::cli {

/// Raised for a wrong use of the command line (as opposed to a failure while doing the work).
struct UsageError : CLI::ParseError {
    explicit UsageError(const std::string& message) : CLI::ParseError("UsageError", message, 2) {}
};

/// Fails as a usage error unless `ms` is a number from `lowest` to `highest` (so never infinite or NaN).
void checkMilliseconds(const std::string& option, double ms, double lowest, double highest);

/// How this process was started, kept so that a restart can start the same program again.
void rememberInvocation(host::ProgramInvocation invocation);
const host::ProgramInvocation& rememberedInvocation();
/// The two-tone look is offered for Cubewright only: asking for it with other art is a usage error instead of
/// being dropped without a word.
inline void checkUncolourisedArt(const std::string& sprites, bool uncolourised) {
    if (uncolourised && sprites != "Cubewright") {
        throw UsageError("--uncolourised (the two-tone look) is offered for Cubewright only, not " + sprites);
    }
}

/// Each command group adds its subcommands to `app`; a command's callback sets `exitCode` when it is not 0.
void registerCommands(CLI::App& app, int& exitCode);

void addCampaignCommands(CLI::App& app, int& exitCode);
void addSpritesCommands(CLI::App& app, int& exitCode);
void addSoundsCommands(CLI::App& app, int& exitCode);
void addSimulateCommands(CLI::App& app, int& exitCode);
/// `sounds mix`, under the `sounds` command.
void addSoundsMixCommand(CLI::App& sounds);
/// The options of the game in a window, which runs when no subcommand is given.
void addPlayOptions(CLI::App& app, int& exitCode);
void addRenderCommands(CLI::App& app, int& exitCode);
void addSoakCommand(CLI::App& app, int& exitCode);
void addCommunityCommands(CLI::App& app, int& exitCode);
void addManualCommands(CLI::App& app, int& exitCode);
/// `storage keys|get|set|remove`.
void addStorageCommands(CLI::App& app, int& exitCode);

} // namespace tw::cli
