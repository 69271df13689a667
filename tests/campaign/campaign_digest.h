// A campaign as one JSON text that shows every difference between two readings of the same file: rooms in order,
// each definition with its raw config, the room sources, the id lookups and the broken rooms with their errors.
#pragma once

#include "campaign/campaign.h"
#include "support/error_chain.h"
#include "support/json_text.h"

#include <exception>
#include <functional>
#include <string>

namespace tw::testing {

inline std::string campaignDigest(const Campaign& campaign) {
    Json rooms = Json::array();
    for (const RoomDefinition& room : campaign.rooms) {
        Json items = Json::array();
        for (const ItemDefinition& item : room.items) {
            items.push_back({item.id, std::string(itemTypeName(item.type)), item.position.x, item.position.y,
                             item.position.z, *item.rawConfig, room.findItem(item.id) == &item});
        }
        rooms.push_back({{"id", room.id},
                         {"found", campaign.findRoom(room.id) == &room},
                         {"planet", room.planet},
                         {"color", {room.color.hue, static_cast<int>(room.color.shade)}},
                         {"height", room.height},
                         {"meta", room.meta.has_value()},
                         {"items", std::move(items)},
                         {"source", room.source()}});
    }
    Json broken = Json::object();
    for (const auto& [id, error] : campaign.brokenRooms) {
        try {
            campaign.requireRoom(id);
        } catch (const std::exception& failure) {
            broken[id] = formatErrorChain(failure);
        }
    }
    return Json{{"locator", campaign.locator ? campaign.locator->toJson() : Json()},
                {"rooms", std::move(rooms)},
                {"broken", std::move(broken)}}
        .dump();
}

/// The digest of the campaign `load` gives, or "error: " and the error chain when it throws.
inline std::string outcomeDigest(const std::function<std::shared_ptr<const Campaign>()>& load) {
    try {
        return campaignDigest(*load());
    } catch (const std::exception& error) {
        return "error: " + formatErrorChain(error);
    }
}

} // namespace tw::testing
