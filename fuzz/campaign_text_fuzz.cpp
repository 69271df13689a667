// Fuzzes campaign reading in every form (columnar, plain, packed): any text must load or fail with an exception,
// never crash or hang, and every room that loads must be enterable or fail the same way.
#include "campaign/campaign.h"
#include "campaign/campaign_text.h"
#include "campaign/normalise_campaign.h"
#include "campaign/validate.h"
#include "world_state/room_entry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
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
