// `tibbitwendle campaign ...`: decoding, packing, normalising, counting and checking campaign files.
#include "app/manual/manual_pages.h"
#include "campaign/campaign_text.h"
#include "campaign/normalise_campaign.h"
#include "campaign/packed_campaign.h"
#include "campaign/room_graph.h"
#include "campaign/validate.h"
#include "cli/cli_files.h"
#include "cli/commands.h"
#include "support/asset_table.h"
#include "support/error_chain.h"
#include "world_state/world_checks.h"

#include <iostream>
#include <map>

namespace tw::cli {

namespace {

// Registers the `campaign` subcommands, which read a campaign, inspect or transform it and print
// the result to standard output. The option parser fills one shared file name and then runs the
// chosen callback. Most callbacks load through expandedCampaign, where an empty name means the
// built-in campaign and a failure is reported with the file's name. Only validation sets the exit
// code.
Json expandedCampaign(const std::string& file) {
    try {
        return expandCampaignText(file.empty() ? builtInCampaignText() : readFile(file));
    } catch (const std::exception&) {
        throwWithCause("could not read campaign " + (file.empty() ? std::string("(built in)") : file));
    }
}

Json campaignStats(const Json& campaign) {
    std::map<std::string, int> itemsByType;
    std::map<std::string, int> roomsByPlanet;
    int items = 0;
    for (const auto& [roomId, room] : campaign["rooms"].items()) {
        // A room without a text planet still counts in `rooms`, so the counts by planet can add up
        // to less than that total.
        if (room.contains("planet") && room["planet"].is_string()) {
            ++roomsByPlanet[room["planet"].get<std::string>()];
        }
        if (!room.contains("items") || !room["items"].is_object()) {
            continue;
        }
        for (const auto& [itemId, item] : room["items"].items()) {
            // Counted before the type is looked at, so an item without a text type raises the
            // total but no entry in `itemsByType`.
            ++items;
            if (item.is_object() && item.contains("type") && item["type"].is_string()) {
                ++itemsByType[item["type"].get<std::string>()];
            }
        }
    }
    Json stats = Json::object();
    stats["items"] = items;
    stats["itemsByType"] = Json(itemsByType);
    stats["rooms"] = campaign["rooms"].size();
    stats["roomsByPlanet"] = Json(roomsByPlanet);
    return stats;
}

/// The pages a scroll can open: those of the manual's page table whose markdown is built into the program.
ManualPageIds builtInManualPages() {
    ManualPageIds pages;
    for (const std::string& pageId : allManualPageIds()) {
        // For a page id "x" the asset looked up is "manual/x.md".
        if (hasAsset("manual/" + pageId + ".md")) {
            pages.insert(pageId);
        }
    }
    return pages;
}

} // namespace

void addCampaignCommands(CLI::App& app, int& exitCode) {
    auto* campaign = app.add_subcommand("campaign", "Decode, pack, normalise, count and validate campaigns");
    campaign->require_subcommand(1);
    // Static because the parser writes to it and the callbacks read it after this function has
    // returned. One string serves all the subcommands, since exactly one of them is required per
    // run.
    static std::string file;

    auto* decode = campaign->add_subcommand("decode", "Print the expanded campaign (default: the built-in one)");
    decode->add_option("FILE", file, "col1 JSON, plain campaign JSON or packed text");
    decode->callback([] { std::cout << prettyJson(expandedCampaign(file)) << "\n"; });

    auto* stats = campaign->add_subcommand("stats", "Count rooms and items by planet and type");
    stats->add_option("FILE", file, "campaign file (default: the built-in one)");
    stats->callback([] { std::cout << campaignStats(expandedCampaign(file)).dump() << "\n"; });

    auto* pack = campaign->add_subcommand("pack", "Print the campaign as packed text (base64url of gzip JSON)");
    pack->add_option("FILE", file, "campaign file")->required();
    pack->callback([] {
        try {
            // The text is parsed as JSON and packed without being expanded first, unlike in the
            // other subcommands.
            std::cout << packCampaignData(parseJsonText(readFile(file))) << "\n";
        } catch (const std::exception&) {
            throwWithCause("could not pack campaign " + file);
        }
    });

    auto* normalise = campaign->add_subcommand("normalise", "Decode, then normalise walls and towers");
    normalise->add_option("FILE", file, "campaign file")->required();
    normalise->callback([] {
        Json expanded = expandedCampaign(file);
        // Changes the expanded campaign in place, so it needs the non-const copy above.
        normaliseCampaign(expanded);
        std::cout << prettyJson(expanded) << "\n";
    });

    auto* graph = campaign->add_subcommand("graph", "Print the room graph: rooms, planets, links and pickups, as JSON");
    graph->add_option("FILE", file, "campaign file (default: the built-in one)");
    graph->callback([] {
        // The temporary campaign lives until the end of the whole statement, so the reference to
        // its rooms holds through the nested calls.
        std::cout << prettyJson(roomGraphJson(roomGraphOf(parseRoomsLeniently(expandedCampaign(file)["rooms"]))))
                  << "\n";
    });

    auto* validate = campaign->add_subcommand(
        "validate", "Check that rooms, doors and links are consistent and that the whole world can be played");
    validate->add_option("FILE", file, "campaign file (default: the built-in one)");
    // `exitCode` is captured by reference and written during parsing, so the caller's variable
    // must outlive that.
    validate->callback([&exitCode] {
        // The rooms are copied out, because the temporary campaign is gone after this statement
        // and both checks below need them.
        const Json rooms = expandedCampaign(file)["rooms"];
        auto problems = validateCampaignRooms(rooms);
        // Runs even when the first checks found problems, so one run lists both kinds, those of
        // the first checks at the top.
        const auto worldWide = worldProblems(rooms, builtInManualPages());
        problems.insert(problems.end(), worldWide.begin(), worldWide.end());
        for (const auto& problem : problems) {
            std::cout << problem << "\n";
        }
        exitCode = problems.empty() ? 0 : 1;
    });
}

} // namespace tw::cli
