// Entry point: dispatches to a headless subcommand, or plays the game in a window when none is given.
#include "app/online/release_check.h"
#include "cli/commands.h"
#include "support/error_chain.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>

namespace {

/// Every command prints through std::cout: output that could not be written (a full disk, a closed pipe) is a
/// failure, never a silent success.
int checkedOutput(int exitCode) {
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "tibbitwendle: cannot write the output: " << std::strerror(errno) << "\n";
        return 1;
    }
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"TibbitWendle: an isometric arcade-adventure", "tibbitwendle"};
    app.require_subcommand(0, 1);
    app.set_version_flag("--version", tw::runningVersion);
    int exitCode = 0;
    tw::cli::rememberInvocation(tw::host::currentInvocation(argc, argv));
    tw::cli::registerCommands(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const tw::cli::UsageError& error) {
        // Our own checks of option values say all there is to say in one line.
        std::cerr << "tibbitwendle: " << error.what() << "\n";
        return 2;
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            return checkedOutput(app.exit(error));
        }
        std::cerr << "tibbitwendle: " << error.what() << "\n"
                  << "Run 'tibbitwendle --help' (or the subcommand with --help) for usage.\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << tw::formatErrorChain(error) << "\n";
        return 1;
    }
    return checkedOutput(exitCode);
}
