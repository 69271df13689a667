// Fuzzes campaign reading: any text must either load or fail with an exception, never crash or hang.
#include "campaign/campaign.h"
#include "campaign/campaign_text.h"
#include "campaign/normalise_campaign.h"
#include "campaign/validate.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        tw::Json expanded = tw::expandCampaignText(text);
        tw::validateCampaignRooms(expanded["rooms"]);
        tw::normaliseCampaign(expanded);
        tw::buildCampaign(std::move(expanded));
    } catch (const std::exception&) {
        // Rejected input is the expected outcome for most mutations.
    }
    return 0;
}
