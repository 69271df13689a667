// Making saved-game records.
#include "app/saved_games/saved_game.h"

#include "world_state/game_state_json.h"

#include <chrono>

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

} // namespace tw::app
