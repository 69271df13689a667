// A room entered as a new game would enter it, for the commands that draw or order one room.
#pragma once

#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"

#include <memory>
#include <string>

namespace tw::cli {

/// A room where the campaign starts a character is the running game's room (so it can be played on); any
/// other room is entered on its own, without characters.
class RoomInPlay {
public:
    RoomInPlay(std::shared_ptr<const Campaign> campaign, const std::string& roomId);

    GameState& gameState() { return game_ ? game_->gameState() : ownState_; }
    RoomState& room() { return *room_; }
    const Campaign& campaign() const { return *campaign_; }
    /// Runs the game for `ms` in frames of at most 16 ms, calling `afterFrame(frameMs)` after each.
    template <class AfterFrame> void run(double ms, AfterFrame&& afterFrame) {
        for (double elapsed = 0; elapsed < ms;) {
            const double frameMs = std::min(16.0, ms - elapsed);
            if (game_) {
                game_->frame(frameMs, FrameSettings{});
            }
            afterFrame(frameMs);
            elapsed += frameMs;
        }
    }
    /// Turns the camera by quarter turns clockwise, at once.
    void turnCamera(int quarterTurns);

private:
    std::shared_ptr<const Campaign> campaign_;
    InputStateTracker tracker_;
    IgnoredGameEvents events_;
    std::unique_ptr<GameApi> game_;
    GameState ownState_;
    std::shared_ptr<RoomState> room_;
};

} // namespace tw::cli
