// `tibbitwendle room enter` and `tibbitwendle simulate`: room entry and the main loop, headless.
#include "campaign/campaign.h"
#include "cli/cli_files.h"
#include "cli/commands.h"
#include "cli/route_script.h"
#include "cli/scripted_game.h"
#include "engine/game_api.h"
#include "engine/game_event_json.h"
#include "support/error_chain.h"
#include "world_state/game_state_json.h"
#include "world_state/room_entry.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tw::cli {

namespace {

Json boxJson(const Box& box) {
    return Json{{"x", box.x}, {"y", box.y}, {"z", box.z}, {"xd", box.xd}, {"yd", box.yd}, {"zd", box.zd}};
}

// An item without a jsonItemId gets null for it, so every entry has the same keys.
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

/// Collects what the engine dispatched during one frame, with a {"type":"save"} where the game was saved.
class RecordedEvents final : public GameEvents {
public:
    // Stored in the form of a store action because recordRouteAction picks its cases by the
    // action's type and payload.
    void dispatch(const GameEvent& event) override { frameEvents.push_back(storeActionOf(event).toJson()); }
    void saveGame() override { frameEvents.push_back(Json{{"type", "save"}}); }

    // Grows until playTraced empties it after each frame. Anything dispatched while the game is
    // being constructed lands here too, ahead of the first frame's events.
    Json frameEvents = Json::array();
};

struct SimulateOptions {
    ScriptedGameOptions game;
    // Not used for a route, which is played at speed 1, nor for a recorded session, whose frames
    // carry their own settings.
    double gameSpeed = defaultGameSpeed;
    std::string traceFile;
    std::string traceItems;
    /// A route script to play and check instead of --room, --as, --ms and --input.
    std::string routeFile;
    /// After the last frame, the game state as printed, written here.
    std::string dumpGameFile;
};

void dumpGame(const SimulateOptions& options, const GameState& state) {
    if (!options.dumpGameFile.empty()) {
        writeFile(options.dumpGameFile, prettyJson(gameStateToJson(state)) + "\n");
    }
}

// Empty pieces are dropped, so "a,,b," gives a and b. Spaces are kept as part of an id.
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
    // An item may have no free state, or have one and stand on nothing. Both cases must be ruled
    // out before refName is given the reference, and both print as null.
    const bool standing = item.state.free && item.state.free->standingOn;
    return Json{
        {"box", boxJson(item.state.box)},
        {"action", playable ? Json(enumName(playable->action)) : Json(nullptr)},
        {"standingOnItemId", standing ? Json(std::string(refName(item, item.state.free->standingOn))) : Json(nullptr)}};
}

/// Ids asked for with --trace-items that no frame has found yet.
using UnseenIds = std::set<std::string>;

Json frameTrace(int frame, const GameState& gameState, const std::vector<std::string>& traceIds, UnseenIds& unseen,
                Json events) {
    Json items = Json::object();
    // The characters come first, under their names, and only those in play get a key. A traced id
    // equal to a character's name would replace that entry below.
    for (CharacterName name : allCharacterNames) {
        if (const ItemInPlay* item = playableItem(gameState, name)) {
            items[std::string(enumName(name))] = tracedItemJson(*item);
        }
    }
    const RoomState* room = currentRoom(gameState);
    for (const std::string& id : traceIds) {
        // Only the current room is searched, and nothing is found while there is none. Being found
        // in one frame is enough to take an id off the unseen list for good.
        if (const ItemInPlay* item = room ? room->items.find(id) : nullptr) {
            items[id] = tracedItemJson(*item);
            unseen.erase(id);
        }
    }
    return Json{{"frame", frame},
                {"gameTime", gameState.gameTime},
                {"currentCharacter", enumName(gameState.currentCharacterName)},
                {"room", room ? Json(room->id) : Json(nullptr)},
                {"items", items},
                {"events", std::move(events)}};
}

/// Runs the game over the options' length at `gameSpeed`, writing the trace when one is asked for and handing
/// each frame's store actions to `onActions(actions, elapsedBeforeTheFrame)`.
template <class OnActions>
void playTraced(const SimulateOptions& options, double gameSpeed, ScriptedGame& game, RecordedEvents& events,
                OnActions onActions) {
    // Must be set before the run, since ScriptedGame::frame hands these settings to the game each
    // time.
    game.settings.gameSpeed = gameSpeed;
    std::ofstream trace;
    if (!options.traceFile.empty()) {
        trace.open(options.traceFile);
        // Opened before the first frame, so a path that cannot be written fails at once and not
        // after a long run.
        if (!trace) {
            throw std::runtime_error("cannot write " + options.traceFile);
        }
    }
    const std::vector<std::string> traceIds = splitIds(options.traceItems);
    UnseenIds unseen(traceIds.begin(), traceIds.end());
    game.run(options.game, [&](int frame, const FrameResult&, double elapsedBefore, double) {
        // Has to come before the trace line, which moves the events away.
        onActions(events.frameEvents, elapsedBefore);
        if (trace.is_open()) {
            trace << frameTrace(frame, game.game().gameState(), traceIds, unseen, std::move(events.frameEvents)).dump()
                  << "\n";
        }
        // Needed with or without a trace: a moved-from value should not be relied on, and without
        // a trace the array still holds this frame's events, which would be handed out again next
        // time.
        events.frameEvents = Json::array();
    });
    for (const std::string& id : unseen) {
        std::cerr << "warning: --trace-items: no item \"" << id << "\" was in the current room in any frame\n";
    }
    if (trace.is_open()) {
        // Closing flushes what is still buffered, so a failed write such as one to a full disk may
        // show only now. The stream is therefore checked after the close.
        trace.close();
        if (!trace) {
            throw std::runtime_error("cannot write " + options.traceFile + ": " + std::strerror(errno));
        }
    }
}

/// Plays a route script, after the routes it goes on from, at game speed 1 and prints {"route", "ms" (its own
/// part), "gameTime" (of the whole run), "room"}, then one line per expectation that does not hold; false when
/// any does not.
bool runRoute(SimulateOptions options) {
    // `options` is this function's own copy, because the chain's start, length and steps overwrite
    // its game part below.
    const RouteChain chain = loadRouteChain(options.routeFile);
    const RouteScript& first = chain.routes.front();
    const RouteScript& route = chain.routes.back();
    options.game.roomId = first.room;
    options.game.as = enumName(first.as);
    options.game.ms = chain.ms;
    // The joined steps travel as JSON text, which the ScriptedGame constructor parses again. The
    // text is read only while inputFile is empty, and the command line ensures that by excluding
    // --input with --route.
    options.game.inputText = chain.steps.dump();
    // The limit applies to the whole chain: three routes of 25 minutes each make 75 minutes and
    // are refused, though each alone would fit.
    checkRunLength(options.game, longestRunMs);
    RecordedEvents events;
    ScriptedGame game(options.game, events);
    // The start itself (a level select into the first room) is not part of the route.
    events.frameEvents = Json::array();
    RouteOutcome outcome;
    playTraced(options, 1, game, events, [&](const Json& actions, double elapsedBefore) {
        // Goes by the start of the frame, and frames need not line up with the end of a route.
        // With frames of 16 ms and a last route starting at 1000, the frame at 992 is left out and
        // recording begins with the one at 1008.
        if (elapsedBefore >= chain.lastRouteStartMs) {
            for (const Json& action : actions) {
                recordRouteAction(action, first.as, outcome);
            }
        }
    });
    const GameState& state = game.game().gameState();
    // Written before the expectations are checked, so the state can be looked at when the route
    // does not hold.
    dumpGame(options, state);
    const RoomState* room = currentRoom(state);
    std::cout << Json{{"route", options.routeFile},
                      {"ms", route.ms},
                      {"gameTime", state.gameTime},
                      {"room", room ? Json(room->id) : Json(nullptr)}}
                     .dump()
              << "\n";
    RouteScript checked = route;
    // A route that goes on from another has no start.as and holds the default tibbit. The
    // expectations must be checked for the character the chain began with, or a wendle chain would
    // be judged by tibbit's room and lives.
    checked.as = first.as;
    const auto unmet = unmetExpectations(checked, outcome, state);
    for (const std::string& line : unmet) {
        std::cout << line << "\n";
    }
    return unmet.empty();
}

void runSimulate(const SimulateOptions& options, const std::optional<SessionRecording>& recording) {
    if (!options.traceItems.empty() && options.traceFile.empty()) {
        throw UsageError("--trace-items needs --trace");
    }
    RecordedEvents events;
    std::unique_ptr<ScriptedGame> game;
    if (recording) {
        // The run length check is skipped here because this constructor measures the recorded
        // frames itself.
        game = std::make_unique<ScriptedGame>(loadRecordedCampaign(*recording), *recording, events);
    } else {
        checkRunLength(options.game, longestRunMs);
        game = std::make_unique<ScriptedGame>(options.game, events);
    }
    playTraced(options, options.gameSpeed, *game, events, [](const Json&, double) {});
    // Turned into text once, so the dump file and the printed output are the same.
    const std::string state = prettyJson(gameStateToJson(game->game().gameState())) + "\n";
    if (!options.dumpGameFile.empty()) {
        writeFile(options.dumpGameFile, state);
    }
    std::cout << state;
}

} // namespace

// Only registers the commands; the work is done in the callbacks, which CLI11 runs while parsing
// the command line. `exitCode` is held by reference, so it must outlive that parse.
void addSimulateCommands(CLI::App& app, int& exitCode) {
    auto* room = app.add_subcommand("room", "Rooms in play");
    room->require_subcommand(1);
    auto* enter = room->add_subcommand("enter", "Print the items a room has when it is entered");
    // Static because CLI11 keeps references to the variables bound to options and fills them after
    // this function has returned. The callback can therefore use them without capturing anything.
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
        GameProgress progress;
        // The inputs hold plain pointers: the definition lives in the campaign, and both it and
        // `progress` must last through enterRoom. The progress is a newly built one, so nothing
        // from an earlier game affects the room.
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

    // Static for the same reason as the variables of `room enter`: it is filled and read after
    // this function has returned.
    static SimulateOptions options;
    auto* simulate = app.add_subcommand("simulate", "Run the main loop without drawing and print the game state");
    simulate->add_option("--campaign", options.game.campaignFile, "campaign file (default: the built-in one)");
    simulate->add_option("--room", options.game.roomId, "start the first character in this room");
    simulate->add_option("--as", options.game.as, "the character to start as")
        ->check(CLI::IsMember({"tibbit", "wendle", "tibbitWendle"}));
    // The option itself is kept because the value cannot tell --ms 0 from no --ms at all; the
    // callback asks for its count instead.
    auto* ms = simulate->add_option("--ms", options.game.ms, "frame time to run, in ms");
    simulate->add_option("--frame-ms", options.game.frameMs, "length of one frame, in ms");
    simulate->add_option("--game-speed", options.gameSpeed, "game speed setting")
        ->check(CLI::IsMember({1.0, 1.2, 1.5, 2.0}));
    simulate->add_option("--input", options.game.inputFile, "input script (JSON)");
    simulate->add_option("--trace", options.traceFile, "write one JSON line per frame here");
    simulate->add_option("--trace-items", options.traceItems, "item ids to trace besides the characters");
    simulate->add_option("--dump-game", options.dumpGameFile, "after the last frame, write the game state here");
    // Added last because excludes looks the other options up by name and needs them to exist.
    // --campaign and --frame-ms are not excluded and apply to a route as well.
    simulate
        ->add_option("--route", options.routeFile,
                     "play a route script (start, ms, steps, expect) at game speed 1 and check its expectations")
        ->excludes(ms)
        ->excludes("--room")
        ->excludes("--as")
        ->excludes("--input");
    simulate->callback([&exitCode, simulate, ms] {
        if (!options.routeFile.empty()) {
            // An expectation that does not hold gives exit code 1. A route that cannot be read or
            // started leaves as an exception instead.
            exitCode = runRoute(options) ? 0 : 1;
            return;
        }
        // --input takes either kind of file. When it turns out not to be a recorded session, the
        // file is read again as an input script once the game is built.
        const auto recording =
            options.game.inputFile.empty() ? std::nullopt : readSessionRecording(options.game.inputFile);
        if (recording) {
            // The count is checked, not the value, so an option given with its default value is
            // refused too. The trace and dump options still work with a recorded session.
            for (const char* option : {"--campaign", "--room", "--as", "--ms", "--frame-ms", "--game-speed"}) {
                if (simulate->get_option(option)->count() > 0) {
                    throw UsageError("--input " + options.game.inputFile +
                                     " is a recorded session, which brings its "
                                     "own campaign, start, frames and speed: " +
                                     option + " cannot go with it");
                }
            }
        } else if (ms->count() == 0) {
            throw UsageError("simulate needs --ms, or a --route or a recorded session that gives its own");
        }
        runSimulate(options, recording);
    });
}

} // namespace tw::cli
