// Entry point: dispatches to a headless subcommand, or plays the game in a window when none is given.
#include "app/online/release_check.h"
#include "cli/commands.h"
#include "support/error_chain.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"TibbitWendle: an isometric arcade-adventure", "tibbitwendle"};
    app.require_subcommand(0, 1);
    app.set_version_flag("--version", tw::runningVersion);
    int exitCode = 0;
    tw::cli::rememberInvocation(tw::host::currentInvocation(argc, argv));
    tw::cli::registerCommands(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            return app.exit(error);
        }
        std::cerr << "tibbitwendle: " << error.what() << "\n"
                  << "Run 'tibbitwendle --help' (or the subcommand with --help) for usage.\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << tw::formatErrorChain(error) << "\n";
        return 1;
    }
    return exitCode;
}
