// Format detection for campaign text.
#include "campaign/campaign_text.h"

#include "campaign/columnar_campaign.h"
#include "campaign/columnar_definitions.h"
#include "campaign/packed_campaign.h"

#include <stdexcept>
#include <string>

namespace tw {

namespace {
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

/// A columnar document that lost its `_enc` would otherwise pass for a plain campaign whose rooms are called
/// "roomIndex", "metaCols" and "columns".
bool looksColumnar(const Json& document) {
    if (document.contains("_absent")) {
        return true;
    }
    const auto rooms = document.find("rooms");
    return rooms != document.end() && rooms->is_object() && rooms->contains("roomIndex") && rooms->contains("columns");
}

Json expandJsonCampaign(std::string_view text) {
    const Json document = parseJsonText(text);
    if (!document.is_object()) {
        const std::string type = document.type_name();
        throw std::runtime_error("not a campaign: the JSON is " + std::string(type == "array" ? "an " : "a ") + type +
                                 ", not an object with rooms");
    }
    if (isColumnar(document)) {
        return decodeColumnarCampaign(document);
    }
    if (looksColumnar(document)) {
        throw std::runtime_error("not a campaign: columnar rooms without the \"_enc\" marker");
    }
    return canonicalCampaign(document);
}

/// The text without a leading byte-order mark and surrounding white space.
std::string_view campaignJsonPart(std::string_view text) {
    if (text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    return trimmed(text);
}

} // namespace

Json expandCampaignText(std::string_view text) {
    text = campaignJsonPart(text);
    if (text.empty()) {
        throw std::runtime_error("the campaign text is empty");
    }
    // Packed text is base64url, which never holds these; anything else that starts with them is meant as JSON.
    if (text.front() == '{' || text.front() == '[' || text.front() == '"') {
        return expandJsonCampaign(text);
    }
    if (text.starts_with("data:")) {
        text.remove_prefix(5);
    }
    const Json unpacked = unpackCampaignData(text);
    return canonicalCampaign(unpacked);
}

std::shared_ptr<const Campaign> loadCampaignText(std::string_view text) {
    const std::string_view json = campaignJsonPart(text);
    if (json.starts_with('{')) {
        if (auto campaign = readColumnarCampaignDirectly(json)) {
            return campaign;
        }
    }
    return buildCampaign(expandCampaignText(text));
}

} // namespace tw
