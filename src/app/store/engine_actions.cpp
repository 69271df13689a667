// Reading the engine's actions: the payload shapes the simulation sends, one branch per action type.
#include "app/store/engine_actions.h"

#include "app/store/actions.h"
#include "support/error_chain.h"

#include <stdexcept>

namespace tw::store {

namespace {

/// The dying character's position from the item the engine sends, when it has one.
std::optional<Xyz> positionOf(const Json& item) {
    // A missing item, state or position ends up as null and so as no position. The is_object test
    // is needed because value() throws on anything but an object; a state that is present but is
    // not an object still throws.
    const Json position = item.is_object() ? item.value("state", Json::object()).value("position", Json()) : Json();
    if (!position.is_object()) {
        return std::nullopt;
    }
    // Coordinates left out count as 0: {"x": 2, "z": 5} gives (2, 0, 5).
    return Xyz{position.value("x", 0.0), position.value("y", 0.0), position.value("z", 0.0)};
}

// Compares the type with each action's own constant, so the names are not repeated here. Required
// members are read with at() or get(), which throw when the member is missing or of the wrong
// kind; optional ones go through value() with a default.
Action read(const StoreAction& engineAction) {
    const std::string_view type = engineAction.type;
    const Json& payload = engineAction.payload;
    if (type == actions::RoomExplored::type) {
        return actions::RoomExplored{payload.get<std::string>()};
    }
    if (type == actions::CharacterRoomChange::type) {
        return actions::CharacterRoomChange{payload.at("characterName").get<std::string>(),
                                            payload.at("roomId").get<std::string>()};
    }
    if (type == actions::LostLife::type) {
        return actions::LostLife{positionOf(payload.value("characterLosingLifeItem", Json())),
                                 payload.at("deathMenuParam")};
    }
    if (type == actions::LostAllLives::type) {
        return actions::LostAllLives{};
    }
    if (type == actions::ScrollRead::type) {
        return actions::ScrollRead{actions::scrollContentFromJson(payload)};
    }
    if (type == actions::CrownCollected::type) {
        return actions::CrownCollected{payload.get<std::string>()};
    }
    if (type == actions::ReincarnationFishEaten::type) {
        return actions::reincarnationFishEaten(payload);
    }
    if (type == actions::CharacterReachesFreedom::type) {
        return actions::CharacterReachesFreedom{payload.get<std::string>()};
    }
    if (type == actions::GameOver::type) {
        // This action may come without a payload. The object test keeps value() from throwing on
        // null and gives false instead.
        return actions::GameOver{payload.is_object() && payload.value("reincarnationDeclined", false)};
    }
    if (type == actions::ToggleUserSetting::type) {
        const Json& value = payload.value("value", Json());
        // Only a real boolean is passed on, so an explicit false stays distinct from no value:
        // {"path": "p", "value": false} carries false, while {"path": "p"} carries nothing.
        return actions::ToggleUserSetting{payload.at("path").get<std::string>(),
                                          value.is_boolean() ? std::optional(value.get<bool>()) : std::nullopt};
    }
    if (type == actions::NextSpritesOption::type) {
        return actions::NextSpritesOption{payload.is_object() && payload.value("includeDebug", false)};
    }
    throw std::runtime_error("the store has no action \"" + engineAction.type + "\"");
}

} // namespace

Action actionFromEngine(const StoreAction& engineAction) {
    try {
        // An unknown type and a malformed payload both throw from here, so both get the outer
        // message naming the action.
        return read(engineAction);
    } catch (const std::exception&) {
        // This call must not return, since no return statement follows it.
        throwWithCause("could not read the engine's action " + engineAction.type);
    }
}

} // namespace tw::store
