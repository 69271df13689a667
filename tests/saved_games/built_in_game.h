// A headless game on the built-in campaign, started in a chosen room, for the saved-game tests.
#pragma once

#include "campaign/campaign.h"
#include "campaign/campaign_text.h"
#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "support/asset_table.h"

#include <memory>
#include <optional>
#include <string>

namespace tw::testing {

// Supplies headless games on the built-in campaign, which is loaded once on first use and shared
// by them.
inline std::shared_ptr<const Campaign> builtInCampaign() {
    static const auto campaign = loadCampaignText(loadAsset("campaign/original.col1.json"));
    return campaign;
}

// Starts the game on construction, optionally in a given room or from a saved game. The game holds
// the tracker's address, so keep this object in place while it runs.
struct BuiltInGame {
    explicit BuiltInGame(std::optional<std::string> roomId = std::nullopt, const Json* savedGame = nullptr) {
        GameStartOptions start;
        start.levelSelectRoomId = std::move(roomId);
        if (savedGame) {
            start.savedGame = *savedGame;
        }
        game = gameMain(builtInCampaign(), &tracker, events, start);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Each frame is a sixtieth of a second, so run(60) plays 1000 ms.
            game->frame(1000.0 / 60, FrameSettings{});
        }
    }

    InputStateTracker tracker;
    IgnoredGameEvents events;
    std::unique_ptr<GameApi> game;
};

} // namespace tw::testing
