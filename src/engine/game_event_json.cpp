// Writing game events as store actions: the one place where the simulation's reports become JSON.
#include "engine/game_event_json.h"

#include "world_state/game_state_json.h"
#include "world_state/item_in_play_json.h"

#include <cmath>

namespace tw {

namespace {

// Turns one typed game event into a store action, a type string with a JSON payload. storeActionOf
// picks a branch by the event's type at compile time, and the helpers before it write the values
// that need a form of their own: lives, enum names and scroll text. Nothing is kept between calls,
// so the result depends on the event and the objects it points to.
Json livesJson(Count lives) {
    // JSON has no number for infinity, so infinite lives are written as the text "infinite"; a
    // finite count stays a number.
    return std::isinf(lives) ? Json("infinite") : Json(lives);
}

std::string nameOf(CharacterName name) {
    return std::string(enumName(name));
}

Json scrollPayload(const game_event::ScrollRead& scroll) {
    if (scroll.source == ScrollSource::manual) {
        return {{"source", "manual"}, {"page", scroll.page}};
    }
    // The flag keeps two forms apart: {"Hi"} with it becomes the text "Hi", without it the
    // one-line list ["Hi"]. The size test keeps front() off an empty vector.
    Json markdown =
        scroll.markdownIsOneText && scroll.markdown.size() == 1 ? Json(scroll.markdown.front()) : Json(scroll.markdown);
    return {{"source", "inline"}, {"markdown", std::move(markdown)}};
}

} // namespace

StoreAction storeActionOf(const GameEvent& event) {
    using namespace game_event;
    return std::visit(
        [](const auto& e) -> StoreAction {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, RoomExplored>) {
                return {"gameInPlay/roomExplored", e.roomId};
            } else if constexpr (std::is_same_v<E, CharacterRoomChange>) {
                return {"gameInPlay/characterRoomChange",
                        {{"characterName", nameOf(e.characterName)}, {"roomId", e.roomId}}};
            } else if constexpr (std::is_same_v<E, LostLife>) {
                const DeathMenuParam& lives = e.deathMenuParam;
                // The item pointer is dereferenced here, so the event must carry an item.
                return {"gameInPlay/lostLife",
                        {{"characterLosingLifeItem", itemInPlayToJson(*e.characterLosingLifeItem)},
                         {"deathMenuParam",
                          {{"dyingCharacterName", nameOf(lives.dyingCharacterName)},
                           {"tibbitLives", livesJson(lives.tibbitLives)},
                           {"wendleLives", livesJson(lives.wendleLives)}}}}};
            } else if constexpr (std::is_same_v<E, LostAllLives>) {
                return {"gameInPlay/lostAllLives", nullptr};
            } else if constexpr (std::is_same_v<E, GameOver>) {
                return {"gameInPlay/gameOver", {{"reincarnationDeclined", e.reincarnationDeclined}}};
            } else if constexpr (std::is_same_v<E, CharacterReachesFreedom>) {
                return {"gameInPlay/characterReachesFreedom", nameOf(e.name)};
            } else if constexpr (std::is_same_v<E, ScrollRead>) {
                return {"gameInPlay/scrollRead", scrollPayload(e)};
            } else if constexpr (std::is_same_v<E, CrownCollected>) {
                return {"gameInPlay/crownCollected", std::string(enumName(e.planet))};
            } else if constexpr (std::is_same_v<E, ReincarnationFishEaten>) {
                return {"gameInPlay/reincarnationFishEaten", {{"gameState", gameStateToJson(*e.gameState)}}};
            } else if constexpr (std::is_same_v<E, ToggleUserSetting>) {
                return {"userSettings/toggleUserSetting", {{"path", e.path}}};
            } else {
                // The last branch takes whatever type is left, so a type added to the variant
                // without its own branch stops the build here.
                static_assert(std::is_same_v<E, ButtonPressed>);
                return {"userSettings/" + std::string(enumName(e.action)), nullptr};
            }
        },
        event);
}

} // namespace tw
