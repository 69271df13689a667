// Route scripts: an input script that says where it starts and what must hold when it ends, so that a stretch
// of the world's intended route can be played headlessly and checked.
#pragma once

#include "support/json_text.h"
#include "world_state/game_state.h"

#include <optional>
#include <string>
#include <vector>

namespace tw::cli {

/// What must hold at the end of a route; each absent field is not checked.
struct RouteExpectation {
    /// The room the started character (or the joined pair it became part of) is in at the end; for a route
    /// started as the pair, the room both are in, joined or apart.
    std::optional<std::string> room;
    /// The rooms it moved into, in order (for the pair, a room once however many of the two enter it).
    std::optional<std::vector<std::string>> entered;
    /// "room/pickupId" of pickups that must have been collected.
    std::vector<std::string> collected;
    /// The planets whose crowns were taken, in any order.
    std::optional<std::vector<std::string>> crowns;
    /// The started character's lives (each one's, for the pair).
    std::optional<double> lives;
    /// The characters that reached freedom, in any order.
    std::optional<std::vector<std::string>> freed;
};

struct RouteScript {
    /// Empty to start where the campaign starts the character.
    std::string room;
    CharacterName as = CharacterName::tibbit;
    /// The route this one goes on from, as a path from this route's folder; empty for none.
    std::string after;
    double ms = 0;
    /// As in the file; read by the input script parser.
    Json steps = Json::array();
    RouteExpectation expect;
};

/// Reads {"start": {"room", "as"} or {"after"}, "ms", "steps", "expect"}. Throws naming the field at fault.
RouteScript parseRouteScript(const Json& json);

/// A route and the routes it goes on from, played one after the other in one game.
struct RouteChain {
    /// The first route, which says where the game starts, to the route asked for, whose expectations count.
    std::vector<RouteScript> routes;
    /// The steps of every route, each route's shifted by the length of those before it.
    Json steps = Json::array();
    /// The length of the whole run, and when the last route's part of it begins.
    double ms = 0;
    double lastRouteStartMs = 0;
};

/// Reads the route in `file` and, through their "after", the routes before it. Throws "could not play route
/// FILE" around the reason, naming a route that comes after itself.
RouteChain loadRouteChain(const std::string& file);

/// What a run did that the expectations look at, gathered from its store actions.
struct RouteOutcome {
    std::vector<std::string> entered;
    std::vector<std::string> crowns;
    std::vector<std::string> freed;
};

/// Adds what one store action says to the outcome of a route started as `as`.
void recordRouteAction(const Json& action, CharacterName as, RouteOutcome& outcome);

/// One line per expectation that does not hold in the game state at the end.
std::vector<std::string> unmetExpectations(const RouteScript& route, const RouteOutcome& outcome,
                                           const GameState& gameState);

} // namespace tw::cli
