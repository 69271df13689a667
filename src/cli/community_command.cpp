// `tibbitwendle community ...`: listing, loading and publishing campaigns of the configured community database.
#include "app/online/community_campaigns.h"
#include "campaign/campaign_text.h"
#include "campaign/packed_campaign.h"
#include "cli/cli_files.h"
#include "cli/commands.h"
#include "cli/data_dir_option.h"
#include "support/error_chain.h"

#include <iostream>

namespace tw::cli {

namespace {

// Registers the `community` subcommands and runs them against the configured database. CLI11
// writes the parsed values into one shared options object, and the callback of the chosen
// subcommand then reads them, opens the database and prints its result to stdout. Failures leave
// the callbacks as nested exceptions, which `main` prints as a chain.
struct CommunityOptions {
    bool all = false;
    std::string userId;
    std::string name;
    // Stays -1 when `--version` is absent, which stands for the latest version; the option itself
    // accepts positive numbers only.
    int64_t version = -1;
    std::string file;
    bool unpublished = false;
};

CommunityDatabase configuredDatabase() {
    try {
        return CommunityDatabase(loadOnlineConfig());
    } catch (const std::exception&) {
        throwWithCause("could not read the online settings");
    }
}

/// The database's error body, when it sent one, as the innermost cause of what the command reports.
[[noreturn]] void rethrowWithContext(const std::string& message) {
    // Rethrows the exception being handled in order to sort it by type, so this may be called only
    // from inside a catch block; elsewhere a bare `throw` ends the program.
    try {
        throw;
    } catch (const RemoteCallError& error) {
        try {
            // Thrown and caught at once to make the response body the current exception, which is
            // the one `throwWithCause` wraps.
            throw std::runtime_error(error.body.dump());
        } catch (const std::exception&) {
            throwWithCause(message);
        }
    } catch (const std::exception&) {
        throwWithCause(message);
    }
}

} // namespace

void addCommunityCommands(CLI::App& app, int&) {
    auto* community = app.add_subcommand("community", "List, load and publish community campaigns");
    community->require_subcommand(1);
    acceptDataDir(*community);
    // Static because the callbacks run during `app.parse`, after this function has returned; they
    // capture nothing and use this object directly.
    static CommunityOptions options;

    auto* list = community->add_subcommand("list", "Print the authors and their latest campaigns as JSON");
    list->add_flag("--all", options.all, "Include unpublished campaigns");
    acceptDataDir(*list);
    list->callback([] {
        auto storage = openDataStorage();
        try {
            std::cout << prettyJson(loadAuthorCollection(configuredDatabase(), *storage, !options.all)) << "\n";
        } catch (const std::exception&) {
            rethrowWithContext("could not list community campaigns");
        }
        // Reached only on success, since `rethrowWithContext` does not return.
        storage->flush();
    });

    auto* get = community->add_subcommand("get", "Print a community campaign as loaded by the game");
    get->add_option("--user", options.userId, "Author's user id")->required();
    get->add_option("--name", options.name, "Campaign name")->required();
    get->add_option("--version", options.version, "Version (default: the latest)")->check(CLI::PositiveNumber);
    acceptDataDir(*get);
    get->callback([] {
        CampaignLocator locator{options.userId, options.name, options.version};
        auto storage = openDataStorage();
        try {
            std::cout << prettyJson(loadCommunityCampaign(configuredDatabase(), *storage, locator)) << "\n";
        } catch (const std::exception&) {
            rethrowWithContext("could not load campaign " + locator.toJson().dump());
        }
        storage->flush();
    });

    auto* publish = community->add_subcommand("publish", "Add a campaign file as the next version of a campaign");
    publish->add_option("FILE", options.file, "col1 JSON, plain campaign JSON or packed text")->required();
    publish->add_option("--user", options.userId, "Author's user id (created when new)")->required();
    publish->add_option("--name", options.name, "Campaign name")->required();
    publish->add_flag("--unpublished", options.unpublished, "Store it without publishing it");
    publish->callback([] {
        // The file is read and expanded in a try block of its own, before the database is
        // contacted: a bad file is reported under its own name and nothing is published.
        Json campaign;
        try {
            campaign = expandCampaignText(readFile(options.file));
        } catch (const std::exception&) {
            throwWithCause("could not read campaign " + options.file);
        }
        try {
            // Whichever of the accepted forms the file had, the expanded campaign is packed again
            // here, so the database receives one form. The version number returned is the
            // command's whole output.
            int version = publishCampaign(configuredDatabase(), options.userId, options.name,
                                          packCampaignData(campaign), !options.unpublished);
            std::cout << version << "\n";
        } catch (const std::exception&) {
            rethrowWithContext("could not publish campaign " + options.name);
        }
    });
}

} // namespace tw::cli
