// Reading route scripts and checking their expectations against the end of a run.
#include "cli/route_script.h"

#include "campaign/definition_fields.h"
#include "cli/cli_files.h"
#include "support/error_chain.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace tw::cli {

namespace {

// An empty array passes, since all_of holds when there are no elements. So "entered": [] becomes a
// present but empty list, and unmetExpectations then demands that no room was entered, where a
// missing field demands nothing.
std::vector<std::string> stringList(const Json& json, const std::string& field) {
    if (!json.is_array() || !std::all_of(json.begin(), json.end(), [](const Json& e) { return e.is_string(); })) {
        throw std::runtime_error(field + " must be a list of strings, not " + describeJson(json));
    }
    return json.get<std::vector<std::string>>();
}

// The type is checked before the conversion so that the error carries the dotted field name, such
// as expect.room. An empty string passes: a start.room of "" leaves the route as it would be
// without one.
std::string stringField(const Json& json, const std::string& field) {
    if (!json.is_string()) {
        throw std::runtime_error(field + " must be a string, not " + describeJson(json));
    }
    return json.get<std::string>();
}

// Turns a misspelt field into an error; otherwise "crown" for "crowns" would be dropped and the
// route could pass with that expectation never checked. `where` follows the quoted key directly,
// so it is either empty or begins with a space. Callers make sure first that `record` is an
// object.
void rejectUnknownFields(const Json& record, std::initializer_list<std::string_view> known, const std::string& where) {
    for (const auto& [key, value] : record.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            throw std::runtime_error("unknown field \"" + key + "\"" + where);
        }
    }
}

// Sets only the fields that are present. An empty object is accepted and checks nothing, but the
// expect field itself has to be there.
RouteExpectation parseExpectation(const Json& expect) {
    if (!expect.is_object()) {
        throw std::runtime_error("expect must be an object, not " + describeJson(expect));
    }
    rejectUnknownFields(expect, {"room", "entered", "collected", "crowns", "lives", "freed"}, " in expect");
    RouteExpectation result;
    if (expect.contains("room")) {
        result.room = stringField(expect["room"], "expect.room");
    }
    if (expect.contains("entered")) {
        result.entered = stringList(expect["entered"], "expect.entered");
    }
    if (expect.contains("collected")) {
        result.collected = stringList(expect["collected"], "expect.collected");
        // The slash is required here because unmetExpectations splits each entry at its first
        // slash without looking whether there was one.
        for (const std::string& pickup : result.collected) {
            if (pickup.find('/') == std::string::npos) {
                throw std::runtime_error("expect.collected names \"room/pickupId\", not \"" + pickup + "\"");
            }
        }
    }
    if (expect.contains("crowns")) {
        result.crowns = stringList(expect["crowns"], "expect.crowns");
    }
    if (expect.contains("lives")) {
        if (!expect["lives"].is_number()) {
            throw std::runtime_error("expect.lives must be a number, not " + describeJson(expect["lives"]));
        }
        // Kept as a double and compared exactly, so a value such as 2.5 is not rounded to a whole
        // number of lives on the way.
        result.lives = expect["lives"].get<double>();
    }
    if (expect.contains("freed")) {
        result.freed = stringList(expect["freed"], "expect.freed");
    }
    return result;
}

// A size of 1 means that only the opening bracket is there yet, so the comma goes before each name
// but the first: a and b give "[a, b]", and no names give "[]".
std::string listText(std::vector<std::string> names) {
    std::string text = "[";
    for (const std::string& name : names) {
        text += (text.size() == 1 ? "" : ", ") + name;
    }
    return text + "]";
}

// Sorts its own copy, so the caller's list keeps its order. Duplicates stay, so comparing two
// sorted lists ignores the order but not how often a name occurs: [a, a] differs from [a].
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

/// The room the character is in: its own, or the joined pair's while it is part of it.
const RoomState* roomOfCharacter(const GameState& gameState, CharacterName name) {
    // A room of the character's own is tried before the pair's. The result is null when neither
    // has one, so callers must check it; the pointer is borrowed from the game state.
    if (const auto& own = gameState.roomOf(name)) {
        return own.get();
    }
    return gameState.roomOf(CharacterName::tibbitWendle).get();
}

/// The characters whose room and lives a route started as `as` checks: the pair's are both of theirs.
std::vector<CharacterName> checkedCharacters(CharacterName as) {
    // unmetExpectations loops over this list, so for the pair a single room or lives expectation
    // can give two lines, one for each character.
    if (as == CharacterName::tibbitWendle) {
        return {CharacterName::tibbit, CharacterName::wendle};
    }
    return {as};
}

std::string livesText(double lives) {
    // Infinity has to be caught first: it equals its own floor, so it would otherwise reach the
    // cast to long long, which is undefined for it.
    if (std::isinf(lives)) {
        return "infinite";
    }
    // Whole numbers print without a fraction, so 8.0 gives 8. A value such as 2.5 goes through the
    // JSON writer and stays 2.5, where std::to_string would give 2.500000.
    return lives == std::floor(lives) ? std::to_string(static_cast<long long>(lives)) : Json(lives).dump();
}

} // namespace

// Each check throws a plain reason and the one handler at the end wraps it, so every failure here
// leaves with the same outer message. Fields that are not given keep the defaults of RouteScript.
RouteScript parseRouteScript(const Json& json) {
    try {
        if (!json.is_object()) {
            throw std::runtime_error("a route script is an object, not " + describeJson(json));
        }
        rejectUnknownFields(json, {"start", "ms", "steps", "expect"}, "");
        RouteScript route;
        if (json.contains("start")) {
            const Json& start = json["start"];
            if (!start.is_object()) {
                throw std::runtime_error("start must be an object, not " + describeJson(start));
            }
            rejectUnknownFields(start, {"room", "as", "after"}, " in start");
            // Once "after" is accepted without "room" and "as", the two blocks further down find
            // nothing to read: route.room stays empty and route.as stays tibbit. That is why
            // runRoute takes both from the first route of the chain.
            if (start.contains("after")) {
                if (start.contains("room") || start.contains("as")) {
                    throw std::runtime_error("a route that goes on after another starts where that one ends: "
                                             "start.after takes no start.room or start.as");
                }
                // An empty string passes, as an empty path is not absolute, and loadRouteChain
                // then takes it as no route before this one.
                route.after = stringField(start["after"], "start.after");
                // Routes are committed beside one another: a path from elsewhere would work only on the
                // machine that wrote it.
                if (std::filesystem::path(route.after).is_absolute()) {
                    throw std::runtime_error("start.after names the route before relative to this one's folder, "
                                             "not an absolute path: " +
                                             route.after);
                }
            }
            if (start.contains("room")) {
                route.room = stringField(start["room"], "start.room");
            }
            if (start.contains("as")) {
                const std::string as = stringField(start["as"], "start.as");
                const auto name = parseEnum<CharacterName>(as);
                if (!name) {
                    throw std::runtime_error("start.as must be \"tibbit\", \"wendle\" or \"tibbitWendle\", not \"" +
                                             as + "\"");
                }
                route.as = *name;
            }
        }
        // At a length of 0 ScriptedGame::run would play no frame, and the expectations would be
        // checked against the bare start of the game.
        if (!json.contains("ms") || !json["ms"].is_number() || !(json["ms"].get<double>() > 0)) {
            throw std::runtime_error("ms, the length of the run, must be a number above 0");
        }
        route.ms = json["ms"].get<double>();
        if (json.contains("steps")) {
            // Only the outer list is checked here. What each step holds is left until the steps of
            // the whole chain have been joined and shifted.
            if (!json["steps"].is_array()) {
                throw std::runtime_error("steps must be a list of input steps, not " + describeJson(json["steps"]));
            }
            route.steps = json["steps"];
        }
        if (!json.contains("expect")) {
            throw std::runtime_error("a route script needs an expect: what must hold at its end");
        }
        route.expect = parseExpectation(json["expect"]);
        return route;
    } catch (const std::exception&) {
        throwWithCause("failed to read route script");
    }
}

// Walks back from the route asked for through each "after", putting every route it reads at the
// front, then goes forward once to join the steps. For c after b after a, `files` grows as c, b, a
// while chain.routes ends as a, b, c.
RouteChain loadRouteChain(const std::string& file) {
    RouteChain chain;
    std::vector<std::filesystem::path> files{std::filesystem::path(file)};
    for (;;) {
        // This refers to an element of `files`, and the push_back at the end of the loop may move
        // the elements. It is taken afresh each time round and must not be used after that push.
        const std::filesystem::path& current = files.back();
        try {
            chain.routes.insert(chain.routes.begin(), parseRouteScript(parseJsonText(readFile(current.string()))));
        } catch (const std::exception&) {
            throwWithCause("could not play route " + current.string());
        }
        if (chain.routes.front().after.empty()) {
            break;
        }
        // Resolved against the folder of the route that names it, not the working directory:
        // "../a.json" in routes/east/b.json gives routes/east/../a.json.
        std::filesystem::path before = current.parent_path() / chain.routes.front().after;
        for (const std::filesystem::path& seen : files) {
            if (std::filesystem::weakly_canonical(seen) == std::filesystem::weakly_canonical(before)) {
                throw std::runtime_error("could not play route " + file + ": route " + before.string() +
                                         " comes after itself");
            }
        }
        files.push_back(std::move(before));
    }
    for (const RouteScript& route : chain.routes) {
        // Overwritten each time round, so the value that remains is the last route's start. Routes
        // of 1000, 500 and 2000 ms start at 0, 1000 and 1500, which leaves lastRouteStartMs at
        // 1500 and chain.ms at 3500.
        chain.lastRouteStartMs = chain.ms;
        // Each step is a copy, so shifting and moving it leaves the route's own steps as they were
        // read.
        for (Json step : route.steps) {
            // After a route of 1000 ms, a step at 250 moves to 1250. A step without a numeric atMs
            // goes through unchanged and is left to the input script parser.
            if (step.is_object() && step.contains("atMs") && step["atMs"].is_number()) {
                step["atMs"] = step["atMs"].get<double>() + chain.ms;
            }
            chain.steps.push_back(std::move(step));
        }
        chain.ms += route.ms;
    }
    return chain;
}

// Sorts the action into one of the three lists by its type and passes over other types. Actions
// must come in the order they were dispatched, because `entered` is later compared as a sequence.
void recordRouteAction(const Json& action, CharacterName as, RouteOutcome& outcome) {
    const std::string type = action.value("type", std::string());
    // A missing payload becomes null, which the is_string checks below turn away. A room change
    // needs an object here, since value() throws on anything else.
    const Json& payload = action.contains("payload") ? action["payload"] : Json();
    if (type == "gameInPlay/characterRoomChange") {
        const std::string who = payload.value("characterName", std::string());
        const std::string roomId = payload.value("roomId", std::string());
        if (as == CharacterName::tibbitWendle) {
            // The pair moves on joined or one after the other: a room counts once, when the first of them enters.
            if (outcome.entered.empty() || outcome.entered.back() != roomId) {
                outcome.entered.push_back(roomId);
            }
        } else if (who == enumName(as) || who == enumName(CharacterName::tibbitWendle)) {
            // A character started alone may join the pair on the way, and the pair's moves then
            // count as its own. Moves of the other character by itself are left out.
            outcome.entered.push_back(roomId);
        }
    } else if (type == "gameInPlay/crownCollected" && payload.is_string()) {
        // `as` plays no part here or for freedom below: a crown counts whichever character took
        // it.
        outcome.crowns.push_back(payload.get<std::string>());
    } else if (type == "gameInPlay/characterReachesFreedom" && payload.is_string()) {
        outcome.freed.push_back(payload.get<std::string>());
    }
}

// Collects every failure instead of stopping at the first, so an empty result means that the route
// holds. Entered rooms, crowns and freed characters are judged by the recorded outcome; the final
// room, pickups and lives by the game state.
std::vector<std::string> unmetExpectations(const RouteScript& route, const RouteOutcome& outcome,
                                           const GameState& gameState) {
    const RouteExpectation& expect = route.expect;
    std::vector<std::string> unmet;
    const std::string who(enumName(route.as));
    if (expect.room) {
        for (CharacterName name : checkedCharacters(route.as)) {
            const RoomState* room = roomOfCharacter(gameState, name);
            if (room == nullptr || room->id != *expect.room) {
                unmet.push_back(std::string(enumName(name)) + " ends in " +
                                (room ? "room " + room->id : std::string("no room")) + ", not in room " + *expect.room);
            }
        }
    }
    // Compared as a sequence: the same rooms in another order, or one visit more, do not match.
    if (expect.entered && *expect.entered != outcome.entered) {
        unmet.push_back(who + " entered the rooms " + listText(outcome.entered) + ", not " + listText(*expect.entered));
    }
    for (const std::string& pickup : expect.collected) {
        // The first slash splits the entry, so "cellar/a/b" means pickup a/b in room cellar. With
        // no slash, npos + 1 would wrap to 0 and the whole text would serve as both room and
        // pickup id, which parseExpectation rules out.
        const std::size_t slash = pickup.find('/');
        const auto room = gameState.pickupsCollected.find(pickup.substr(0, slash));
        if (room == gameState.pickupsCollected.end() || !room->second.contains(pickup.substr(slash + 1))) {
            unmet.push_back("the pickup " + pickup + " was not collected");
        }
    }
    if (expect.crowns && sorted(*expect.crowns) != sorted(outcome.crowns)) {
        unmet.push_back("the crowns taken were " + listText(sorted(outcome.crowns)) + ", not " +
                        listText(sorted(*expect.crowns)));
    }
    if (expect.lives) {
        for (CharacterName name : checkedCharacters(route.as)) {
            const std::string whose(enumName(name));
            const CharacterFields* character = characterState(gameState, name);
            // A character out of play does not meet any expected number, not even 0.
            if (character == nullptr) {
                unmet.push_back(whose + " is out of play, so has no lives, not " + livesText(*expect.lives));
            } else if (character->lives != *expect.lives) {
                unmet.push_back(whose + " has " + livesText(character->lives) + " lives, not " +
                                livesText(*expect.lives));
            }
        }
    }
    if (expect.freed && sorted(*expect.freed) != sorted(outcome.freed)) {
        unmet.push_back("the characters freed were " + listText(sorted(outcome.freed)) + ", not " +
                        listText(sorted(*expect.freed)));
    }
    return unmet;
}

} // namespace tw::cli
