// Format detection for campaign text.
#include "campaign/campaign_text.h"

#include "campaign/columnar_campaign.h"
#include "campaign/packed_campaign.h"

namespace tw {

namespace {
// Returns a view into the caller's text. Text that is all white space gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}
} // namespace

Json expandCampaignText(std::string_view text) {
    text = trimmed(text);
    // The first character decides: '{' means JSON, and it cannot begin base64url text or the
    // "data:" prefix. Anything else, empty text included, is handed to the unpacker.
    if (!text.empty() && text.front() == '{') {
        const Json document = parseJsonText(text);
        return isColumnar(document) ? decodeColumnarCampaign(document) : canonicalCampaign(document);
    }
    if (text.starts_with("data:")) {
        text.remove_prefix(5);
    }
    const Json unpacked = unpackCampaignData(text);
    return canonicalCampaign(unpacked);
}

} // namespace tw
