// Route scripts: an input script that says where it starts and what must hold when it ends, so that a stretch
// of the world's intended route can be played headlessly and checked.
#pragma once

#include "campaign/game_state.h"
#include "support/json_text.h"

#include <optional>
#include <string>
#include <vector>

namespace tw::cli {

/// What must hold at the end of a route; each absent field is not checked.
struct RouteExpectation {
    /// The room the started character (or the joined pair it became part of) is in at the end.
    std::optional<std::string> room;
    /// The rooms it moved into, in order.
    std::optional<std::vector<std::string>> entered;
    /// "room/pickupId" of pickups that must have been collected.
    std::vector<std::string> collected;
    /// The planets whose crowns were taken, in any order.
    std::optional<std::vector<std::string>> crowns;
    /// The started character's lives.
    std::optional<double> lives;
    /// The characters that reached freedom, in any order.
    std::optional<std::vector<std::string>> freed;
};

struct RouteScript {
    /// Empty to start where the campaign starts the character.
    std::string room;
    CharacterName as = CharacterName::tibbit;
    double ms = 0;
    RouteExpectation expect;
};

/// Reads {"start": {"room", "as"}, "ms", "steps", "expect"}; the steps are read by the input script parser.
/// Throws naming the field at fault.
RouteScript parseRouteScript(const Json& json);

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
