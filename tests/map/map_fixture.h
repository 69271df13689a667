// The small campaign the map's tests walk: doors, a room above another, parts, a non-contiguous neighbour, a
// teleporter, a way out and a door to a missing room; both characters start in the hall's right-hand part.
#pragma once

#include "campaign/campaign_text.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace tw::map {

inline std::shared_ptr<const Campaign> fixtureCampaign() {
    std::ifstream in(std::string(TW_MAP_FIXTURE));
    std::stringstream text;
    text << in.rdbuf();
    return loadCampaignText(text.str());
}

} // namespace tw::map
