// A loaded campaign: its locator and every room definition parsed once.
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
    std::optional<CampaignLocator> locator;
    /// Every room that parsed, in natural order.
    std::vector<RoomDefinition> rooms;

    const RoomDefinition* findRoom(std::string_view id) const;
    /// The room, or an error naming it; a room whose definitions are broken fails here with the reason.
    const RoomDefinition& requireRoom(std::string_view id) const;

    /// Rooms whose definitions could not be parsed, with the reason, so that only entering them fails.
    std::map<std::string, std::exception_ptr, std::less<>> brokenRooms;

    /// Appends a room that parsed, found by `key` (its key in the campaign's room map).
    void addRoom(const std::string& key, RoomDefinition room);

private:
    std::map<std::string, std::size_t, std::less<>> roomIndexById_;
};

/// Parses every room of an expanded campaign into its typed definitions; each room keeps its own JSON from the
/// document (moved, not copied) as its source.
std::shared_ptr<const Campaign> buildCampaign(Json expanded);

} // namespace tw
