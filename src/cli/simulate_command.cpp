// `tibbitwendle room enter` and `tibbitwendle simulate`: room entry and the main loop, headless.
#include "campaign/campaign.h"
#include "campaign/campaign_text.h"
#include "campaign/game_state_json.h"
#include "campaign/room_entry.h"
#include "cli/cli_files.h"
#include "cli/commands.h"
#include "cli/room_loading.h"
#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "engine/input/scripted_input_source.h"
#include "support/error_chain.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tw::cli {

namespace {

// Runs room entry and the main loop without drawing, and prints the results as JSON. The simulate
// path checks the run length, loads the campaign and script, starts the game, and then repeats a
// cycle of sampling input, running a frame and optionally writing a trace line. RecordedEvents
// gathers the engine's actions during a frame, and the loop empties it before the next one. The
// room enter command skips the game and lists a room's items straight after entry.
Json boxJson(const Box& box) {
    return Json{{"x", box.x}, {"y", box.y}, {"z", box.z}, {"xd", box.xd}, {"yd", box.yd}, {"zd", box.zd}};
}

Json roomItemsJson(const RoomState& room) {
    Json items = Json::array();
    for (const auto& item : room.items) {
        items.push_back(Json{{"id", item->id},
                             {"type", itemTypeName(item->type)},
                             {"jsonItemId", item->jsonItemId ? Json(*item->jsonItemId) : Json(nullptr)},
                             {"box", boxJson(item->state.box)}});
    }
    return Json{{"id", room.id}, {"items", items}};
}

/// Collects what the engine dispatched during one frame; saves are only counted.
class RecordedEvents final : public GameEvents {
public:
    void dispatch(const StoreAction& action) override { frameEvents.push_back(action.toJson()); }
    void saveGame() override { ++saves; }

    // Grows with each dispatch until the main loop replaces it with a new array, so it holds one
    // frame's actions at a time.
    Json frameEvents = Json::array();
    int saves = 0;
};

struct SimulateOptions {
    std::string campaignFile;
    std::string roomId;
    std::string as;
    double ms = 0;
    double frameMs = 16;
    double gameSpeed = defaultGameSpeed;
    std::string inputFile;
    std::string traceFile;
    std::string traceItems;
};

// Empty parts are dropped, so "a,,b," gives a and b, and an empty text gives no ids. Spaces are
// kept as part of an id.
std::vector<std::string> splitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::stringstream stream(text);
    std::string id;
    while (std::getline(stream, id, ',')) {
        if (!id.empty()) {
            ids.push_back(id);
        }
    }
    return ids;
}

Json tracedItemJson(const ItemInPlay& item) {
    const PlayableFields* playable = playableFields(item);
    // An item without free state counts as standing on nothing. The conditional makes a temporary
    // optional, which the const reference keeps alive to the end of the function.
    const auto& standingOn = item.state.free ? item.state.free->standingOnItemId : std::nullopt;
    return Json{{"box", boxJson(item.state.box)},
                {"action", playable ? Json(enumName(playable->action)) : Json(nullptr)},
                {"standingOnItemId", standingOn ? Json(*standingOn) : Json(nullptr)}};
}

// Builds one trace line. Characters are keyed by name and looked up in the whole game state, while
// the extra ids are looked up only in the current character's room. An extra id equal to a
// character's name would replace that character's entry.
Json frameTrace(int frame, const GameState& gameState, const std::vector<std::string>& traceIds, Json events) {
    Json items = Json::object();
    for (CharacterName name : allCharacterNames) {
        if (const ItemInPlay* item = playableItem(gameState, name)) {
            items[std::string(enumName(name))] = tracedItemJson(*item);
        }
    }
    const RoomState* room = currentRoom(gameState);
    for (const std::string& id : traceIds) {
        // An item that is not in the current room, or no longer there, is left out of the line
        // instead of appearing as null. With no current room, all extra ids are skipped.
        if (const ItemInPlay* item = room ? room->items.find(id) : nullptr) {
            items[id] = tracedItemJson(*item);
        }
    }
    return Json{{"frame", frame},
                {"gameTime", gameState.gameTime},
                {"currentCharacter", enumName(gameState.currentCharacterName)},
                {"room", room ? Json(room->id) : Json(nullptr)},
                {"items", items},
                {"events", std::move(events)}};
}

void runSimulate(const SimulateOptions& options) {
    // A frame length of 0 would never advance the loop below. Both comparisons are negated so that
    // a NaN fails too, while --ms 0 is allowed and prints the state at the start.
    if (!(options.ms >= 0) || !(options.frameMs > 0)) {
        throw UsageError("--ms must be 0 or more and --frame-ms more than 0");
    }
    const auto campaign = loadCampaign(options.campaignFile);
    GameStartOptions start;
    if (!options.roomId.empty()) {
        requireRoom(*campaign, options.roomId);
        start.levelSelectRoomId = options.roomId;
    }
    start.playAsWendle = options.as == "wendle";

    std::unique_ptr<ScriptedInputSource> script;
    if (!options.inputFile.empty()) {
        try {
            script = std::make_unique<ScriptedInputSource>(parseInputScript(readTextFile(options.inputFile)));
        } catch (const std::exception&) {
            throwWithCause("could not read input script " + options.inputFile);
        }
    }
    // With no input file the script pointer is null. The script, the tracker and the events are
    // declared before the game because it works with them by pointer or reference, so they must be
    // destroyed after it.
    InputStateTracker tracker(script.get());
    RecordedEvents events;
    std::unique_ptr<GameApi> game;
    try {
        game = gameMain(campaign, &tracker, events, start);
    } catch (const std::exception&) {
        throwWithCause("could not start the game");
    }

    std::ofstream trace;
    if (!options.traceFile.empty()) {
        // Opened before the first frame, so a path that cannot be written stops the command before
        // a long run.
        trace.open(options.traceFile);
        if (!trace) {
            throw std::runtime_error("cannot write " + options.traceFile);
        }
    }
    const std::vector<std::string> traceIds = splitIds(options.traceItems);
    const FrameSettings settings{options.gameSpeed, false, false};
    double elapsed = 0;
    for (int frame = 0; elapsed < options.ms; ++frame) {
        // The last frame is shortened so that the total is exactly what was asked: 50 ms in frames
        // of 16 runs 16, 16, 16 and 2.
        const double frameMs = std::min(options.frameMs, options.ms - elapsed);
        // Uses the time before the frame, so that 16 ms frames sample the script at 0, 16, 32 and
        // so on. It has to come before the frame that reads the input.
        tracker.sample(elapsed);
        game->frame(frameMs, settings);
        elapsed += frameMs;
        if (trace.is_open()) {
            trace << frameTrace(frame, game->gameState(), traceIds, std::move(events.frameEvents)).dump() << "\n";
        }
        // The array may just have been moved into the trace, so it needs a new value before the
        // next dispatch. Without a trace, this also stops events from piling up over the whole
        // run.
        events.frameEvents = Json::array();
    }
    std::cout << prettyJson(gameStateToJson(game->gameState())) << "\n";
}

} // namespace

void addSimulateCommands(CLI::App& app, int& exitCode) {
    (void)exitCode;
    auto* room = app.add_subcommand("room", "Rooms in play");
    room->require_subcommand(1);
    auto* enter = room->add_subcommand("enter", "Print the items a room has when it is entered");
    // Static like the other options, since the parser and the callback use them after this
    // function has returned.
    static std::string enterCampaign;
    static std::string enterRoomId;
    static bool newGame = false;
    enter->add_option("--campaign", enterCampaign, "campaign file (default: the built-in one)");
    enter->add_option("--room", enterRoomId, "room id")->required();
    enter->add_flag("--new-game", newGame, "as at the start of a game: player definitions become characters");
    enter->callback([] {
        const auto campaign = loadCampaign(enterCampaign);
        const RoomDefinition& definition = requireRoom(*campaign, enterRoomId);
        RoomEntryInputs inputs;
        // A fresh progress stands in for a game's own. It is passed by address, so it must live
        // until enterRoom returns.
        GameProgress progress;
        inputs.room = &definition;
        inputs.progress = &progress;
        inputs.isNewGame = newGame;
        std::shared_ptr<RoomState> entered;
        try {
            entered = enterRoom(inputs);
        } catch (const std::exception&) {
            throwWithCause("could not enter room \"" + enterRoomId + "\"");
        }
        std::cout << roomItemsJson(*entered).dump() << "\n";
    });

    static SimulateOptions options;
    auto* simulate = app.add_subcommand("simulate", "Run the main loop without drawing and print the game state");
    simulate->add_option("--campaign", options.campaignFile, "campaign file (default: the built-in one)");
    simulate->add_option("--room", options.roomId, "start the first character in this room");
    simulate->add_option("--as", options.as, "the character to start as")->check(CLI::IsMember({"tibbit", "wendle"}));
    simulate->add_option("--ms", options.ms, "frame time to run, in ms")->required();
    simulate->add_option("--frame-ms", options.frameMs, "length of one frame, in ms");
    simulate->add_option("--game-speed", options.gameSpeed, "game speed setting")
        ->check(CLI::IsMember({1.0, 1.2, 1.5, 2.0}));
    simulate->add_option("--input", options.inputFile, "input script (JSON)");
    simulate->add_option("--trace", options.traceFile, "write one JSON line per frame here");
    simulate->add_option("--trace-items", options.traceItems, "item ids to trace besides the characters");
    // Runs during parsing, so a UsageError thrown inside reaches main's handler for parse errors
    // and gives exit code 2, while other exceptions give 1.
    simulate->callback([] { runSimulate(options); });
}

} // namespace tw::cli
