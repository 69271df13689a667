// Reading and writing files named on the command line, and loading campaigns from them.
#include "cli/cli_files.h"

#include "campaign/campaign_text.h"
#include "support/asset_table.h"
#include "support/error_chain.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tw::cli {

std::string readTextFile(const std::string& path) {
    // A directory opens as a file that reads as nothing, which would pass for an empty file.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw std::runtime_error("cannot read " + path + ": it is a directory");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    }
    return text.str();
}

void writeTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A full disk shows only when the last buffer goes out.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    }
}

std::vector<InputScriptStep> readInputScript(const std::string& file) {
    try {
        return parseInputScript(readTextFile(file));
    } catch (const std::exception&) {
        throwWithCause("could not read input script " + file);
    }
}

std::string builtInCampaignText() {
    return loadAsset("campaign/original.col1.json");
}

std::shared_ptr<const Campaign> loadCampaign(const std::string& file) {
    try {
        return buildCampaign(expandCampaignText(file.empty() ? builtInCampaignText() : readTextFile(file)));
    } catch (const std::exception&) {
        throwWithCause("could not read campaign " + (file.empty() ? std::string("(built in)") : file));
    }
}

const RoomDefinition& requireRoom(const Campaign& campaign, const std::string& roomId) {
    if (!campaign.findRoom(roomId) && !campaign.brokenRooms.contains(roomId)) {
        throw std::runtime_error("unknown room \"" + roomId + "\"");
    }
    return campaign.requireRoom(roomId);
}

} // namespace tw::cli
