// Builds the built-in campaign: reads the planet room sources, expands them, gives items their ids, fills in
// wall tiles, and writes the columnar file the game embeds.
//
// Usage: tw_campaign_builder OUT.col1.json CAMPAIGN.json PLANET.json...
#include "campaign/columnar_campaign.h"
#include "campaign/normalise_campaign.h"
#include "room_source.h"
#include "support/error_chain.h"
#include "support/file_io.h"

#include <iostream>

namespace {

tw::Json readJsonFile(const std::string& path) {
    try {
        return tw::parseJsonText(tw::readFile(path));
    } catch (const std::exception&) {
        tw::throwWithCause("in " + path);
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc < 4) {
            throw std::runtime_error("usage: tw_campaign_builder OUT.col1.json CAMPAIGN.json PLANET.json...");
        }
        tw::Json campaign = readJsonFile(argv[2]);
        tw::Json rooms = tw::Json::object();
        for (int i = 3; i < argc; ++i) {
            tw::Json planetRooms = tw::tools::expandPlanetSource(readJsonFile(argv[i]), argv[i]);
            for (auto& [id, room] : planetRooms.items()) {
                if (rooms.contains(id)) {
                    throw std::runtime_error("room " + id + " is defined twice (again in " + std::string(argv[i]) +
                                             ")");
                }
                rooms[id] = std::move(room);
            }
        }
        campaign["rooms"] = std::move(rooms);
        // Round trip once so unnamed items get the ids the game will give them, then spell out wall tiles.
        tw::Json expanded = tw::decodeColumnarCampaign(tw::encodeColumnarCampaign(campaign));
        tw::normaliseCampaign(expanded);
        tw::writeFile(argv[1], tw::encodeColumnarCampaign(expanded).dump() + "\n");
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "tw_campaign_builder: " << tw::formatErrorChain(error) << "\n";
        return 1;
    }
}
