// Entering one room for drawing.
#include "cli/room_in_play.h"

#include "cli/cli_files.h"
#include "support/error_chain.h"

namespace tw::cli {

// Enters one room, preferring a running game in which a character starts there. The id is checked
// first, outside the try blocks, so an unknown room is reported as such. If the game cannot start,
// or no character is in the room, the room is entered alone and gameState() falls back to
// ownState_.
RoomInPlay::RoomInPlay(std::shared_ptr<const Campaign> campaign, const std::string& roomId)
    : campaign_(std::move(campaign)) {
    const RoomDefinition& definition = requireRoom(*campaign_, roomId);
    try {
        game_ = gameMain(campaign_, &tracker_, events_, GameStartOptions{});
    } catch (const std::exception&) {
        // A campaign that starts no character still has rooms to look at.
        game_.reset();
    }
    if (game_) {
        GameState& state = game_->gameState();
        for (CharacterName name : allCharacterNames) {
            const auto& room = state.roomOf(name);
            if (room && room->id == roomId) {
                room_ = room;
                // Switches character only if the current one is elsewhere.
                if (!currentRoom(state) || currentRoom(state)->id != roomId) {
                    state.currentCharacterName = name;
                }
                return;
            }
        }
        game_.reset();
    }
    RoomEntryInputs inputs;
    GameProgress progress;
    inputs.room = &definition;
    inputs.progress = &progress;
    try {
        room_ = enterRoom(inputs);
    } catch (const std::exception&) {
        throwWithCause("could not enter room \"" + roomId + "\"");
    }
}

void RoomInPlay::turnCamera(int quarterTurns) {
    GameState& state = gameState();
    // Brings any count into 0 to 3: -1 becomes 3, and 5 becomes 1.
    for (int i = 0; i < ((quarterTurns % 4) + 4) % 4; ++i) {
        // Clockwise multiplies the angle by (0, -1).
        const Xy a = state.targetCameraAngle;
        // For example, (1, 0) becomes (0, -1).
        state.targetCameraAngle = {a.y, -a.x};
    }
    state.cameraTransition.reset();
}

} // namespace tw::cli
