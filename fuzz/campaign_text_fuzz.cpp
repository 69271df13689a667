// Fuzzes campaign reading in every form (columnar, plain, packed): any text must load or fail with an exception,
// never crash or hang, and every room that loads must be enterable or fail the same way. Columnar text must also
// give the same campaign or error through the direct reader as through the document route.
#include "campaign/campaign.h"
#include "campaign/campaign_digest.h"
#include "campaign/campaign_text.h"
#include "campaign/columnar_campaign.h"
#include "campaign/columnar_definitions.h"
#include "campaign/normalise_campaign.h"
#include "campaign/validate.h"
#include "world_state/room_entry.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void compareColumnarReaders(std::string_view text) {
    using tw::testing::outcomeDigest;
    const std::string direct = outcomeDigest([&] { return tw::loadColumnarCampaign(text); });
    const std::string document =
        outcomeDigest([&] { return tw::buildCampaign(tw::decodeColumnarCampaign(tw::parseJsonText(text))); });
    if (direct != document) {
        std::fprintf(stderr, "the columnar readers differ:\n%s\n%s\n", direct.c_str(), document.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    compareColumnarReaders(text);
    try {
        tw::Json expanded = tw::expandCampaignText(text);
        tw::validateCampaignRooms(expanded["rooms"]);
        tw::normaliseCampaign(expanded);
        const auto campaign = tw::buildCampaign(std::move(expanded));
        for (const tw::RoomDefinition& room : campaign->rooms) {
            tw::GameProgress progress;
            tw::RoomEntryInputs inputs;
            inputs.room = &room;
            inputs.progress = &progress;
            inputs.isNewGame = true;
            try {
                tw::enterRoom(inputs);
            } catch (const std::exception&) {
                // A room that cannot be entered says why; that is all a broken room may do.
            }
        }
    } catch (const std::exception&) {
        // Rejected input is the expected outcome for most mutations.
    }
    return 0;
}
