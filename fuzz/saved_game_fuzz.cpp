// Fuzzes restoring saved games: any text as the saved game state of a small campaign must start the game and
// play a few frames, or fail with an exception, never crash or hang.
#include "campaign/campaign.h"
#include "campaign/campaign_text.h"
#include "engine/game_api.h"
#include "engine/game_events.h"
#include "engine/input/input_state_tracker.h"
#include "support/json_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

/// Two rooms joined by a door, both characters, and a few things to stand on and push.
constexpr std::string_view campaignText = R"({"rooms":{
  "a":{"id":"a","planet":"jail","color":{"hue":"white","shade":"basic"},"items":{
    "f":{"type":"floor","position":{"x":0,"y":0,"z":0},"config":{"floorType":"standable","scenery":"jail","times":{"x":6,"y":6}}},
    "tibbit":{"type":"player","position":{"x":1,"y":1,"z":0},"config":{"which":"tibbit"}},
    "wendle":{"type":"player","position":{"x":3,"y":1,"z":0},"config":{"which":"wendle"}},
    "p":{"type":"portableBlock","position":{"x":2,"y":3,"z":0},"config":{"style":"cube"}},
    "s":{"type":"spring","position":{"x":4,"y":4,"z":0},"config":{}},
    "d":{"type":"door","position":{"x":2,"y":6,"z":0},"config":{"direction":"away","toRoom":"b"}}}},
  "b":{"id":"b","planet":"safari","color":{"hue":"cyan","shade":"dimmed"},"items":{
    "f":{"type":"floor","position":{"x":0,"y":0,"z":0},"config":{"floorType":"standable","scenery":"safari","times":{"x":6,"y":6}}},
    "d":{"type":"door","position":{"x":2,"y":-1,"z":0},"config":{"direction":"towards","toRoom":"a"}},
    "m":{"type":"monster","position":{"x":3,"y":3,"z":0},"config":{"which":"homingBot","activated":"on","movement":"towards-analogue"}}}}}})";

const std::shared_ptr<const tw::Campaign>& campaign() {
    static const auto loaded = tw::buildCampaign(tw::expandCampaignText(campaignText));
    return loaded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        tw::GameStartOptions options;
        options.savedGame = tw::parseJsonText(std::string_view(reinterpret_cast<const char*>(data), size));
        tw::InputStateTracker tracker(nullptr);
        tw::IgnoredGameEvents events;
        const auto game = tw::gameMain(campaign(), &tracker, events, options);
        for (int frame = 0; frame < 5; ++frame) {
            tracker.sample(frame * 16.0);
            game->frame(16, tw::FrameSettings{});
        }
    } catch (const std::exception&) {
        // Rejected saves are the expected outcome for most mutations.
    }
    return 0;
}
