// A loaded campaign: its locator, the expanded document and every room definition parsed once.
#pragma once

#include "campaign/definitions.h"
#include "support/json_fwd.h"

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// Which campaign: the built-in one, one packed into the launch parameters, or one of the community's.
struct CampaignLocator {
    std::string userId;
    std::string campaignName;
    /// -1 means the latest version.
    int64_t version = -1;

    friend bool operator==(const CampaignLocator&, const CampaignLocator&) = default;

    static CampaignLocator builtIn() { return {"@@original", "original", -1}; }
    Json toJson() const;
    static CampaignLocator fromJson(const Json& json);
};

struct Campaign {
    Campaign() = default;
    /// Not copyable: the room definitions point into `document`, and a copy's would point into the original's.
    Campaign(const Campaign&) = delete;
    Campaign& operator=(const Campaign&) = delete;
    Campaign(Campaign&&) = default;
    Campaign& operator=(Campaign&&) = default;

    /// The expanded campaign as decoded: rooms in natural order, canonical key order. Never null once built.
    std::shared_ptr<const Json> document;
    std::optional<CampaignLocator> locator;
    /// Every room that parsed, in natural order.
    std::vector<RoomDefinition> rooms;

    const RoomDefinition* findRoom(std::string_view id) const;
    /// The room, or an error naming it; a room whose definitions are broken fails here with the reason.
    const RoomDefinition& requireRoom(std::string_view id) const;

    /// Rooms whose definitions could not be parsed, with the reason, so that only entering them fails.
    std::map<std::string, std::exception_ptr, std::less<>> brokenRooms;

private:
    std::map<std::string, std::size_t, std::less<>> roomIndexById_;
    friend std::shared_ptr<const Campaign> buildCampaign(Json expanded);
};

/// Parses every room of an expanded campaign into its typed definitions.
std::shared_ptr<const Campaign> buildCampaign(Json expanded);

} // namespace tw
