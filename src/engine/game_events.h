// The one seam through which the simulation reports to the application: typed game events and save requests.
#pragma once

#include "campaign/definition_enums.h"
#include "world_state/game_state.h"
#include "world_state/item_in_play.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tw {

/// What the simulation tells the application, one record per store action it becomes (game_event_json.h
/// names and writes them). Values are typed; nothing here is JSON.
namespace game_event {

/// "gameInPlay/roomExplored"
struct RoomExplored {
    std::string roomId;
};

/// "gameInPlay/characterRoomChange"
struct CharacterRoomChange {
    CharacterName characterName = CharacterName::tibbit;
    std::string roomId;
};

/// The lives the death dialog shows: both records of the joined character, or the dying character's lives
/// and the other's (0 when it is out of the game).
struct DeathMenuParam {
    CharacterName dyingCharacterName = CharacterName::tibbit;
    Count tibbitLives = 0;
    Count wendleLives = 0;
};

/// "gameInPlay/lostLife": the character as it started dying.
struct LostLife {
    std::shared_ptr<const ItemInPlay> characterLosingLifeItem;
    DeathMenuParam deathMenuParam;
};

/// "gameInPlay/lostAllLives"
struct LostAllLives {};

/// "gameInPlay/gameOver"
struct GameOver {
    bool reincarnationDeclined = false;
};

/// "gameInPlay/characterReachesFreedom"
struct CharacterReachesFreedom {
    CharacterName name = CharacterName::tibbit;
};

/// "gameInPlay/scrollRead": a manual page, or the scroll's own text as the campaign wrote it (one text, or a
/// list of lines).
struct ScrollRead {
    ScrollSource source = ScrollSource::manual;
    std::string page;
    std::vector<std::string> markdown;
    bool markdownIsOneText = false;
};

/// "gameInPlay/crownCollected"
struct CrownCollected {
    Planet planet = Planet::grimhold;
};

/// "gameInPlay/reincarnationFishEaten": the game state to come back to; the application completes the
/// saved-game record around it.
struct ReincarnationFishEaten {
    std::shared_ptr<const GameState> gameState;
};

/// "userSettings/toggleUserSetting": an in-store switch flips a boolean user setting.
struct ToggleUserSetting {
    std::string path;
};

/// "userSettings/<action>": an in-store button was pressed.
struct ButtonPressed {
    ButtonAction action = ButtonAction::nextSpritesOption;
};

} // namespace game_event

using GameEvent = std::variant<game_event::RoomExplored, game_event::CharacterRoomChange, game_event::LostLife,
                               game_event::LostAllLives, game_event::GameOver, game_event::CharacterReachesFreedom,
                               game_event::ScrollRead, game_event::CrownCollected, game_event::ReincarnationFishEaten,
                               game_event::ToggleUserSetting, game_event::ButtonPressed>;

/// The engine never reaches into the store: it dispatches events here, and asks here for the save-game
/// operation (which the application runs with the store's progress record).
class GameEvents {
public:
    virtual ~GameEvents() = default;
    virtual void dispatch(const GameEvent& event) = 0;
    virtual void saveGame() = 0;
};

/// Drops everything; for tests and tools that do not care.
class IgnoredGameEvents final : public GameEvents {
public:
    void dispatch(const GameEvent&) override {}
    void saveGame() override {}
};

} // namespace tw
