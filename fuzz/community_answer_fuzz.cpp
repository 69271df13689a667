// Fuzzes answers of the community database: a `get_latest_campaign` row must become a loaded campaign or fail
// with an exception, and a loaded campaign must build or fail the same way.
#include "app/online/community_database.h"
#include "campaign/campaign.h"
#include "support/json_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const tw::Json row = tw::parseJsonText(std::string_view(reinterpret_cast<const char*>(data), size));
        tw::buildCampaign(tw::loadedCampaignFromRow(row));
    } catch (const std::exception&) {
        // Rejected answers are the expected outcome for most mutations.
    }
    return 0;
}
