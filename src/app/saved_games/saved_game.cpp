// Making saved-game records and the action that stores one for its campaign.
#include "app/saved_games/saved_game.h"

#include "campaign/game_state_json.h"

#include <chrono>
#include <stdexcept>

namespace tw::app {

std::int64_t saveTimeNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Json savedGameRecord(Json gameStateMembers, const Json& progressRecord, std::int64_t saveTime) {
    // The members are already a fresh tree of their own; the progress record is copied, so later changes to the
    // store's record do not reach the save.
    return Json{{"saveTime", saveTime}, {"gameState", std::move(gameStateMembers)}, {"gameInPlay", progressRecord}};
}

Json createSavedGame(const GameState& gameState, const Json& progressRecord, std::int64_t saveTime) {
    return savedGameRecord(gameStateToJson(gameState), progressRecord, saveTime);
}

bool campaignFromLaunchParameter(std::string_view campaignNameParameter) {
    return campaignNameParameter.starts_with("data:");
}

std::optional<StoreAction> saveGameRecordedAction(const GameState& gameState, const Json& progressRecord,
                                                  std::string_view campaignNameParameter, std::int64_t saveTime) {
    if (campaignFromLaunchParameter(campaignNameParameter)) {
        return std::nullopt;
    }
    if (!progressRecord.is_object() || !progressRecord.contains("campaignLocator") ||
        progressRecord["campaignLocator"].is_null()) {
        throw std::runtime_error("trying to save a game, but seems like there's no campaign to save against");
    }
    Json locator = progressRecord["campaignLocator"];
    return StoreAction{
        "savedGames/saveGameRecorded",
        Json{{"save", createSavedGame(gameState, progressRecord, saveTime)}, {"campaignLocator", std::move(locator)}}};
}

} // namespace tw::app
