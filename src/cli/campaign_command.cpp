// `tibbitwendle campaign ...`: decoding, packing, normalising and checking campaign files.
#include "cli/commands.h"

namespace tw::cli {

void addCampaignCommands(CLI::App& app, int& exitCode) {
    auto* campaign = app.add_subcommand("campaign", "Decode, pack, normalise, count and validate campaigns");
    campaign->require_subcommand(1);
    (void)exitCode;
}

} // namespace tw::cli
