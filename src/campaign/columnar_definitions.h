// Decoding col1 campaign text straight into typed room definitions, with no expanded document in between.
#pragma once

#include "campaign/campaign.h"

#include <memory>
#include <string_view>

namespace tw {

/// The campaign that `buildCampaign(decodeColumnarCampaign(parseJsonText(text)))` gives (the same definitions,
/// room sources, broken rooms and errors), read in one pass over the columns; null when the text leaves what this
/// reader covers (malformed JSON, not col1, a repeated key, a structural fault), for the document route to read.
/// A locator that is not one throws as there.
std::shared_ptr<const Campaign> readColumnarCampaignDirectly(std::string_view text);

/// The campaign of col1 text: read directly, or by the document route (which reports the fault) when the
/// direct reader does not take the text.
std::shared_ptr<const Campaign> loadColumnarCampaign(std::string_view text);

} // namespace tw
