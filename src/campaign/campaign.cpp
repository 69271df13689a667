// Building the typed campaign from its expanded document, and finding its rooms.
#include "campaign/campaign.h"

#include "campaign/room_source.h"
#include "support/error_chain.h"
#include "support/json_text.h"

#include <stdexcept>

namespace tw {

// Builds a Campaign from its expanded JSON and looks its rooms up by id. buildCampaign parses room
// by room, so a room that throws is filed in brokenRooms while the others still load, and
// requireRoom raises that stored error when the room is asked for. The index from id to position
// is filled in by addRoom, so a room pushed straight into the vector would not be found.
Json CampaignLocator::toJson() const {
    return Json{{"userId", userId}, {"campaignName", campaignName}, {"version", version}};
}

CampaignLocator CampaignLocator::fromJson(const Json& json) {
    if (!json.is_object() || !json.contains("userId") || !json["userId"].is_string() ||
        !json.contains("campaignName") || !json["campaignName"].is_string()) {
        throw std::runtime_error("campaign locator needs userId and campaignName: " + json.dump());
    }
    // The version is optional: when absent or not a whole number, such as "3" or 2.5, it stays -1.
    CampaignLocator locator{json["userId"].get<std::string>(), json["campaignName"].get<std::string>(), -1};
    if (json.contains("version") && json["version"].is_number_integer()) {
        locator.version = json["version"].get<int64_t>();
    }
    return locator;
}

// The pointer leads into the rooms vector, so a later addRoom may invalidate it.
const RoomDefinition* Campaign::findRoom(std::string_view id) const {
    const auto found = roomIndexById_.find(id);
    return found == roomIndexById_.end() ? nullptr : &rooms[found->second];
}

const RoomDefinition& Campaign::requireRoom(std::string_view id) const {
    if (const auto* room = findRoom(id)) {
        return *room;
    }
    if (const auto broken = brokenRooms.find(id); broken != brokenRooms.end()) {
        // Rethrown so that the parse error is the exception being handled when throwWithCause
        // runs.
        try {
            std::rethrow_exception(broken->second);
        } catch (const std::exception&) {
            throwWithCause("room " + std::string(id) + " cannot be entered");
        }
    }
    throw std::runtime_error("room " + std::string(id) + " is not in the campaign");
}

void Campaign::addRoom(const std::string& key, RoomDefinition room) {
    rooms.push_back(std::move(room));
    roomIndexById_[key] = rooms.size() - 1;
}

std::shared_ptr<const Campaign> buildCampaign(Json expanded) {
    auto campaign = std::make_shared<Campaign>();
    if (!expanded.is_object() || !expanded.contains("rooms") || !expanded["rooms"].is_object()) {
        throw std::runtime_error("campaign has no rooms map");
    }
    if (expanded.contains("locator")) {
        campaign->locator = CampaignLocator::fromJson(expanded["locator"]);
    }
    Json& rooms = expanded["rooms"];
    campaign->rooms.reserve(rooms.size());
    for (auto& [id, room] : rooms.items()) {
        try {
            // Moving the room out is possible because this function owns the document, taken by
            // value.
            campaign->addRoom(id, parseRoomDefinition(std::make_shared<const Json>(std::move(room))));
        } catch (const std::exception&) {
            campaign->brokenRooms[id] = std::current_exception();
        }
    }
    return campaign;
}

} // namespace tw
