// Building the typed campaign from its expanded document.
#include "campaign/campaign.h"

#include "support/error_chain.h"
#include "support/json_text.h"

#include <stdexcept>

namespace tw {

Json CampaignLocator::toJson() const {
    return Json{{"userId", userId}, {"campaignName", campaignName}, {"version", version}};
}

CampaignLocator CampaignLocator::fromJson(const Json& json) {
    if (!json.is_object() || !json.contains("userId") || !json["userId"].is_string() ||
        !json.contains("campaignName") || !json["campaignName"].is_string()) {
        throw std::runtime_error("campaign locator needs userId and campaignName: " + json.dump());
    }
    CampaignLocator locator{json["userId"].get<std::string>(), json["campaignName"].get<std::string>(), -1};
    if (json.contains("version") && json["version"].is_number_integer()) {
        locator.version = json["version"].get<int64_t>();
    }
    return locator;
}

const RoomDefinition* Campaign::findRoom(std::string_view id) const {
    const auto found = roomIndexById_.find(id);
    return found == roomIndexById_.end() ? nullptr : &rooms[found->second];
}

const RoomDefinition& Campaign::requireRoom(std::string_view id) const {
    if (const auto* room = findRoom(id)) {
        return *room;
    }
    if (const auto broken = brokenRooms.find(id); broken != brokenRooms.end()) {
        try {
            std::rethrow_exception(broken->second);
        } catch (const std::exception&) {
            throwWithCause("room " + std::string(id) + " cannot be entered");
        }
    }
    throw std::runtime_error("room " + std::string(id) + " is not in the campaign");
}

std::shared_ptr<const Campaign> buildCampaign(Json expanded) {
    auto campaign = std::make_shared<Campaign>();
    if (!expanded.is_object() || !expanded.contains("rooms") || !expanded["rooms"].is_object()) {
        throw std::runtime_error("campaign has no rooms map");
    }
    if (expanded.contains("locator")) {
        campaign->locator = CampaignLocator::fromJson(expanded["locator"]);
    }
    // The document is moved in first and never changed again, so each room definition can point at its room
    // there (without owning it: the campaign owns both) instead of copying it.
    campaign->document = std::make_shared<const Json>(std::move(expanded));
    const Json& rooms = campaign->document->at("rooms");
    campaign->rooms.reserve(rooms.size());
    for (const auto& [id, room] : rooms.items()) {
        try {
            campaign->rooms.push_back(
                parseRoomDefinition(std::shared_ptr<const Json>(std::shared_ptr<const Json>(), &room)));
            campaign->roomIndexById_[id] = campaign->rooms.size() - 1;
        } catch (const std::exception&) {
            campaign->brokenRooms[id] = std::current_exception();
        }
    }
    return campaign;
}

} // namespace tw
