// A small game driven frame by frame with scripted presses, for the engine tests.
#pragma once

#include "campaign/campaign.h"
#include "engine/game_api.h"
#include "engine/game_event_json.h"
#include "engine/input/input_state_tracker.h"
#include "support/json_text.h"
#include "world_state/game_state.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw::test {

// Positions count blocks, not pixels: 16 along x and y and 12 along z. A player at (3, 2, 0) gets
// a box that begins at (49, 33, 0), one pixel into its cell.
inline Json at(double x, double y, double z = 0) {
    return {{"x", x}, {"y", y}, {"z", z}};
}

inline Json item(std::string_view type, Json position, Json config = Json::object()) {
    return {{"type", type}, {"position", std::move(position)}, {"config", std::move(config)}};
}

// A floor of tx by ty blocks that starts at the given position; a raised position makes a ledge.
inline Json floorItem(double tx, double ty, Json position = at(0, 0)) {
    return item("floor", std::move(position),
                {{"floorType", "standable"}, {"scenery", "jail"}, {"times", {{"x", tx}, {"y", ty}}}});
}

inline Json room(std::string id, Json items) {
    Json room = {{"id", id}, {"planet", "jail"}, {"color", {{"hue", "white"}, {"shade", "basic"}}}};
    // The items are an object keyed by id, and tests find them in play under the same id.
    room["items"] = std::move(items);
    return room;
}

inline std::shared_ptr<const Campaign> campaignOf(std::initializer_list<Json> rooms) {
    Json map = Json::object();
    for (const Json& r : rooms) {
        // Keyed by the room's own id, so of two rooms with the same id the later one replaces the
        // earlier.
        map[r["id"].get<std::string>()] = r;
    }
    return buildCampaign(Json{{"rooms", map}});
}

/// Records every dispatched action and counts saves.
class RecordingEvents final : public GameEvents {
public:
    // Kept in the form of store actions, so that tests can look them up by type and read their
    // payload as JSON.
    void dispatch(const GameEvent& event) override { actions.push_back(storeActionOf(event)); }
    void saveGame() override { ++saves; }
    std::vector<StoreAction> actions;
    int saves = 0;
};

/// Runs a game at game speed 1 in frames of `frameMs`, with actions held through the touch input state.
class TestGame {
public:
    // The game is given the tracker and the events, so both must exist before it and outlive it.
    // Members are built in the order they are declared and destroyed in reverse, so game_ has to
    // stay declared after them.
    explicit TestGame(std::shared_ptr<const Campaign> campaign, GameStartOptions options = {})
        : campaign_(std::move(campaign)), game_(gameMain(campaign_, &tracker_, events, options)) {}

    void hold(InputAction action, bool down = true) { tracker_.hudInputState().setPressed(action, down); }
    void release(InputAction action) { hold(action, false); }

    void run(double ms, double frameMs = 10) {
        // Only whole frames are run: 25 ms in frames of 10 make three frames and 30 ms. Input is
        // sampled before each frame, so a press counts in the very next one.
        for (double done = 0; done < ms; done += frameMs) {
            tracker_.sample(now_);
            game_->frame(frameMs, FrameSettings{1, false, false});
            now_ += frameMs;
        }
    }
    /// One frame with the action pressed, then released.
    void tap(InputAction action, double frameMs = 10) {
        hold(action);
        run(frameMs, frameMs);
        release(action);
    }

    GameState& state() { return game_->gameState(); }
    // There must be a current room: after game over there is none to dereference.
    RoomState& room() { return *game_->currentRoom(); }
    ItemInPlay& item(std::string_view id) {
        // Searches the current room only. The reference is good while that item stays there, so
        // fetch it again after a death or a join.
        ItemInPlay* found = room().items.find(id);
        if (!found) {
            throw std::runtime_error("no item " + std::string(id));
        }
        return *found;
    }
    GameApi& api() { return *game_; }

    RecordingEvents events;

private:
    std::shared_ptr<const Campaign> campaign_;
    InputStateTracker tracker_;
    std::unique_ptr<GameApi> game_;
    double now_ = 0;
};

} // namespace tw::test
