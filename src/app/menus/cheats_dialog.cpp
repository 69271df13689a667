// The cheats panel, for building and testing the game: room select, the debugging aids of the room renderer,
// summoning characters and items, the game speed, the lives poke, losing the GPU context and writing state to
// the log or the clipboard.
#include "app/menus/dialog_builders.h"
#include "app/menus/dialog_parts.h"
#include "app/store/selectors.h"
#include "campaign/natural_order.h"
#include "engine/cheat_actions.h"
#include "engine/game_api.h"
#include "render/colour/machine_colours.h"
#include "render/ui/switches.h"
#include "support/error_chain.h"
#include "world_state/game_state_json.h"
#include "world_state/item_in_play_json.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>

namespace tw::menus {

using ui::Themed;

namespace {

/// Buttons for a room each, shown only when the campaign has the room.
struct RoomButton {
    std::string_view label;
    // Looked up with findRoom before the button is made, then handed to changeRoom when it is
    // pressed.
    std::string_view roomId;
};
// The order here is the order on the panel, two buttons to a row. A room the loaded campaign lacks
// leaves no gap, because roomSelect skips its entry before adding anything to the grid.
constexpr RoomButton roomButtons[] = {
    {"Starting room", "grimhold1tibbit"},
    {"Final room", "finalroom"},
    {"grimhold45market", "grimhold45market"},
    {"moonbase1", "moonbase1"},
    {"sandmere1", "sandmere1"},
    {"safari1", "safari1"},
    {"inkdeep1", "inkdeep1"},
    {"penitentiary1", "penitentiary1"},
};

// These are the values dispatched as the game speed. The text from speedLabel also goes into the
// menu item ids, so two speeds must not format to the same text.
constexpr double gameSpeeds[] = {-1, 0, 0.001, 0.01, 0.05, 0.2, 0.5, 1, 1.2, 1.5, 2, 5, 10, 25, 100, 250};

/// "0.5" as ".5", "-1" as is.
std::string speedLabel(double speed) {
    char text[32];
    // With %g trailing zeros are dropped and six significant digits kept, so 0.2 gives "0.2" and
    // 250 gives "250".
    std::snprintf(text, sizeof text, "%g", speed);
    std::string shown = text;
    // The test needs the point as well, so plain "0" keeps its digit, while "0.001" becomes
    // ".001".
    if (shown.starts_with("0.")) {
        shown.erase(0, 1);
    }
    return shown;
}

/// The panel's buttons side by side, `columns` to a row, each after a leader of `leaderBlocks`.
ui::MenuList buttonGrid(int columns, double leaderBlocks) {
    ui::MenuList list;
    list.columns = columns;
    list.leaderBlocks = leaderBlocks;
    return list;
}

ui::TextBlock heading(std::string text, const ui::TextColours& colours) {
    ui::TextBlock block;
    block.spans = {span(std::move(text), colours.strong)};
    block.style = ui::LineStyle::single;
    return block;
}

// The ids are copied out so that sorting them leaves the order of the campaign's own rooms alone.
std::vector<std::string> sortedRoomIds(const Campaign& campaign) {
    std::vector<std::string> ids;
    for (const RoomDefinition& room : campaign.rooms) {
        ids.push_back(room.id);
    }
    std::sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
    return ids;
}

/// Runs a cheat on the game; a failure is logged, as the panel's buttons do, and play goes on.
void logged(const std::function<void()>& cheat) {
    // Handlers run from the menu, so an exception that got past here would leave through the code
    // that called the handler. What is caught is std::exception and the types derived from it.
    try {
        cheat();
    } catch (const std::exception& error) {
        std::clog << "cheat failed: " << formatErrorChain(error) << '\n';
    }
}

// Adds the current room's name, the shortcut buttons, a search field and the list of rooms that
// match the search. Current room, selection and search text are read afresh on each call, so the
// highlights and the filter are as they were when the content was built.
void roomSelect(const DialogContext& c, GameApi& game, ui::DialogContent& content, const ui::TextColours& colours) {
    content.blocks.push_back(heading("room select:", colours));
    const RoomState* current = game.currentRoom();
    content.blocks.push_back(markdownBlock("in **" + (current ? current->id : std::string("no room")) + "**", colours));
    ui::MenuList buttons = buttonGrid(2, 1);
    for (const RoomButton& button : roomButtons) {
        // The handler outlives this loop, so it captures a string of its own. The game is captured
        // by reference and has to outlive the menu item.
        const std::string roomId(button.roomId);
        if (!game.campaign().findRoom(roomId)) {
            continue;
        }
        // The "jump:" prefix keeps this id apart from the "room:" entry for the same room further
        // down: sandmere1 can appear as both jump:sandmere1 and room:sandmere1.
        buttons.items.push_back(menuItem("jump:" + roomId, std::string(button.label),
                                         [&game, roomId] { logged([&] { game.changeRoom(roomId); }); }));
    }
    content.blocks.push_back(std::move(buttons));

    ui::MenuList search;
    search.leaderBlocks = 1;
    // The same id is passed to typedText below to read the search text back, so the two must
    // change together.
    search.items.push_back(textEntryItem(c, "roomSearch", "", "search rooms..."));
    content.blocks.push_back(std::move(search));

    const GameState& state = game.gameState();
    ui::MenuList rooms = buttonGrid(2, 1);
    // Binding the store to a local lets the handlers capture the store itself and not the context,
    // which they might outlive.
    store::Store& store = c.store;
    const std::optional<std::string>& selected = store::selectSelectedRoomId(c.state);
    const std::string& query = typedText(c, "roomSearch");
    for (const std::string& roomId : sortedRoomIds(game.campaign())) {
        if (!ui::containsIgnoringCase(roomId, query)) {
            continue;
        }
        // The chosen room is also the map's selected room.
        ui::MenuItem item = menuItem("room:" + roomId, roomId, [&game, &store, roomId] {
            // The selection is dispatched before the room change and outside logged, so the map's
            // selected room moves even when changeRoom throws.
            store.dispatch(store::actions::roomSelected(roomId));
            logged([&] { game.changeRoom(roomId); });
        });
        // The id was just taken from this campaign's rooms, so the result is used without a null
        // check.
        const RoomDefinition* room = game.campaign().findRoom(roomId);
        item.colour = render::roomMachineColour(room->color);
        // The first character found in the room supplies the sprite, and later ones are ignored
        // because leaderSprite is already set. With tibbit and wendle in the same room, tibbit is
        // shown. The combined character uses tibbit's sprite too.
        for (const CharacterName name : {CharacterName::tibbit, CharacterName::wendle, CharacterName::tibbitWendle}) {
            const auto& in = state.roomOf(name);
            if (in && in->id == roomId && !item.leaderSprite) {
                item.leaderSprite =
                    ui::SpriteSpec{name == CharacterName::wendle ? "wendle.standing.d6" : "tibbit.standing.d6"};
            }
        }
        // The current room is tested first, so a room that is both current and selected gets the
        // red marking and not the selection's. Its label is replaced whole to change the text
        // colour, and the new label's one span then takes the background.
        if (current && current->id == roomId) {
            item.label = {span(roomId, Themed{"white", "zxYellow", "quinceWarm1"}, c.theme)};
            item.label.front().background = Themed{"midRed", "zxRed", "quincePink2"}.in(c.theme);
        } else if (selected == roomId) {
            // An unset selection equals no room id, so without a selection nothing is marked here.
            // Just the background changes; the label keeps its text and colour.
            item.label.front().background = Themed{"midGrey", "zxBlueDimmed", "quinceCool3"}.in(c.theme);
        }
        rooms.items.push_back(std::move(item));
    }
    // An empty grid is not added; the message quotes the search text so that the reason for the
    // empty list is visible.
    if (rooms.items.empty()) {
        ui::TextBlock none;
        none.spans = {span("No room matches \"" + query + "\".")};
        content.blocks.push_back(std::move(none));
    } else {
        content.blocks.push_back(std::move(rooms));
    }
}

// The switch and its sound are fixed from `on` when the item is built. Selecting the item does not
// flip them here: onSelect has to change the underlying state, and the next build shows the
// result.
ui::MenuItem switchItem(const DialogContext& c, std::string id, std::string label, bool on,
                        std::function<void()> onSelect) {
    ui::MenuItem item = menuItem(std::move(id), std::move(label), std::move(onSelect));
    item.value = {ui::onOffSwitch(on, c.theme)};
    item.switchSound = ui::onOffSound(on);
    return item;
}

void debugRendering(const DialogContext& c, GameApi& game, ui::DialogContent& content, const ui::TextColours& colours) {
    store::Store& store = c.store;
    content.blocks.push_back(heading("debug rendering:", colours));
    const std::set<std::string> shown = store::selectBoundingBoxTypesShown(c.state);
    ui::MenuList switches;
    // The setting path is written twice, once to read the value and once to toggle it. If the two
    // differed, the switch would show one setting and change another.
    switches.items.push_back(switchItem(
        c, "scrollBounds", "scroll bounds", settingBool(c.state, "displaySettings.showRoomScrollBounds"),
        [&store] { store.dispatch(store::actions::toggleUserSetting("displaySettings.showRoomScrollBounds")); }));
    switches.items.push_back(
        switchItem(c, "subRooms", "sub-rooms", settingBool(c.state, "displaySettings.showSubrooms"),
                   [&store] { store.dispatch(store::actions::toggleUserSetting("displaySettings.showSubrooms")); }));
    // The set holds each type once, so its size can be compared with the number of types. The cast
    // keeps the comparison between signed integers.
    const bool all = static_cast<int>(shown.size()) >= itemTypeCount;
    // The index picks from none, some and all, in that order. With 3 types shown out of a larger
    // number, the set is not empty and `all` is false, giving 1.
    const int itemsIndex = shown.empty() ? 0 : all ? 2 : 1;
    // Dispatches without naming a type, unlike the switches per type below. The flag is true from
    // both "none" and "some", and false from "all".
    ui::MenuItem items = menuItem("bbItems", "BB: items",
                                  [&store, all] { store.dispatch(store::actions::setShowBoundingBoxType({}, !all)); });
    items.value = {ui::multiValueSwitch({"none", "some", "all"}, itemsIndex, c.theme)};
    items.switchSound = ui::multiValueSound(itemsIndex);
    switches.items.push_back(std::move(items));
    const bool shadow = settingBool(c.state, "displaySettings.showShadowMasks");
    // Sends the opposite of the value read when the item was built, where the first two switches
    // ask the store to toggle.
    switches.items.push_back(switchItem(c, "shadowMasks", "shadow", shadow, [&store, shadow] {
        store.dispatch(store::actions::setShowShadowMasks(!shadow));
    }));
    content.blocks.push_back(std::move(switches));

    ui::MenuList filter;
    filter.leaderBlocks = 1;
    filter.items.push_back(textEntryItem(c, "bbFilter", "", "filter types..."));
    content.blocks.push_back(std::move(filter));

    const std::string& query = typedText(c, "bbFilter");
    // A set, so a type with ten items in the room is listed once, and the names come out sorted.
    // It stays empty when there is no current room, which puts all the types under "Others".
    std::set<std::string> inRoom;
    if (const RoomState* room = game.currentRoom()) {
        for (const auto& item : room->items) {
            inRoom.insert(std::string(itemTypeName(item->type)));
        }
    }
    std::vector<std::string> others;
    // The cast relies on the ItemType values running without gaps from 0 to itemTypeCount - 1. The
    // names in `others` keep that order and are not sorted.
    for (int i = 0; i < itemTypeCount; ++i) {
        const std::string type(itemTypeName(static_cast<ItemType>(i)));
        if (!inRoom.contains(type)) {
            others.push_back(type);
        }
    }
    // Generic over the container because one call passes a set and the other a vector. The heading
    // is added even if the filter leaves no type under it; the list is added only when it has
    // items.
    const auto typeList = [&](const std::string& title, const auto& types) {
        content.blocks.push_back(heading(title, colours));
        ui::MenuList list = buttonGrid(2, 1);
        for (const std::string& type : types) {
            if (!ui::containsIgnoringCase(type, query)) {
                continue;
            }
            const bool on = shown.contains(type);
            // The handler keeps its own copy of the type name and of the state at build time, and
            // asks for the opposite state.
            ui::MenuItem item = switchItem(c, "bb:" + type, type, on, [&store, type, on] {
                store.dispatch(store::actions::setShowBoundingBoxType(type, !on));
            });
            list.items.push_back(std::move(item));
        }
        if (!list.items.empty()) {
            content.blocks.push_back(std::move(list));
        }
    };
    typeList("In room:", inRoom);
    typeList("Others", others);
}

void summons(GameApi& game, ui::DialogContent& content, const ui::TextColours& colours) {
    content.blocks.push_back(heading("summon character:", colours));
    ui::MenuList characters = buttonGrid(3, 2);
    // The sprite to show beside each character. There is one for tibbit and one for wendle, and
    // the combined character borrows tibbit's.
    const std::pair<CharacterName, const char*> faces[] = {{CharacterName::tibbit, "tibbit.standing.d6"},
                                                           {CharacterName::wendle, "wendle.standing.d6"},
                                                           {CharacterName::tibbitWendle, "tibbit.standing.d6"}};
    for (const auto& [name, face] : faces) {
        ui::MenuItem item =
            menuItem("summon:" + std::string(enumName(name)), std::string(enumName(name)), [&game, name] {
                logged([&] {
                    // A summons can fail in two ways: a returned refusal, written out here, or an
                    // exception, which logged catches. Both end up in the log.
                    if (const auto refused = summonCharacter(game.simulation(), name)) {
                        std::clog << *refused << '\n';
                    }
                });
            });
        item.leaderSprite = ui::SpriteSpec{face};
        characters.items.push_back(std::move(item));
    }
    content.blocks.push_back(std::move(characters));

    content.blocks.push_back(heading("summon item:", colours));
    ui::MenuList items = buttonGrid(2, 1);
    for (const std::string& name : summonableItemNames()) {
        items.items.push_back(menuItem("summonItem:" + name, name, [&game, name] {
            logged([&] {
                // Fetched when the button is pressed, not when the panel is built, so that the
                // progression is the one at that moment. With no current room the number passed is
                // 0.
                RoomState* room = game.currentRoom();
                // The room's progression grows with every item added, so each summoned item gets an id of its own.
                summonItem(game.simulation(), name, room ? static_cast<int>(room->progression) : 0);
            });
        }));
    }
    content.blocks.push_back(std::move(items));
}

void speedAndPokes(const DialogContext& c, GameApi& game, ui::DialogContent& content, const ui::TextColours& colours) {
    store::Store& store = c.store;
    content.blocks.push_back(heading("game speed:", colours));
    const double speed = settingNumber(c.state, "gameSpeed");
    ui::MenuList speeds = buttonGrid(4, 1);
    for (const double value : gameSpeeds) {
        ui::MenuItem item = menuItem("speed:" + speedLabel(value), speedLabel(value),
                                     [&store, value] { store.dispatch(store::actions::setGameSpeed(value)); });
        // Compared with a tolerance because both are doubles. The closest two speeds, 0 and 0.001,
        // are far more than 1e-9 apart, so at most one button is marked; a speed outside the table
        // marks none.
        if (std::abs(value - speed) < 1e-9) {
            item.label.front().background = Themed{"midRed", "zxRed", "quincePink2"}.in(c.theme);
        }
        speeds.items.push_back(std::move(item));
    }
    content.blocks.push_back(std::move(speeds));

    content.blocks.push_back(heading("pokes:", colours));
    ui::MenuList pokes = buttonGrid(2, 1);
    // The pokes act directly on the game's state, where the speed buttons above go through the
    // store.
    pokes.items.push_back(menuItem("lives++", "lives++", [&game] { changeLives(game.gameState(), 1); }));
    pokes.items.push_back(menuItem("lives--", "lives--", [&game] { changeLives(game.gameState(), -1); }));
    content.blocks.push_back(std::move(pokes));

    content.blocks.push_back(heading("WebGL context:", colours));
    ui::MenuList context;
    MenuServices& services = c.services;
    context.items.push_back(menuItem("loseContext", "Lose & restore WebGL context", [&services] {
        // The hook is optional and is tested when the button is pressed. Without it the button
        // does nothing.
        if (services.loseGlContext) {
            services.loseGlContext();
        }
    }));
    content.blocks.push_back(std::move(context));
}

// Pairs each value with two buttons, one that writes it to the log and one that copies it. The
// grid has two columns, so adding the two items together keeps each pair on one row.
void writeToConsole(const DialogContext& c, GameApi& game, ui::DialogContent& content, const ui::TextColours& colours) {
    content.blocks.push_back(heading("write to console:", colours));
    MenuServices& services = c.services;
    using Value = std::function<Json()>;
    // Functions and not finished values: the state is turned into JSON only when a button is
    // pressed, so the output shows the game at that moment and building the panel costs no
    // serialising.
    const std::pair<std::string, Value> values[] = {
        {"gameState", [&game] { return gameStateToJson(game.gameState()); }},
        {"Room JSON",
         [&game] {
             const RoomState* room = game.currentRoom();
             // Gives a default-constructed Json when there is no room, or when the room carries no
             // source JSON.
             return room && room->roomJson ? room->roomJson->source() : Json();
         }},
        {"Room state",
         [&game] {
             const RoomState* room = game.currentRoom();
             return room ? roomStateToJson(*room) : Json();
         }},
        {"playable",
         [&game] {
             const ItemInPlay* playable = currentPlayable(game.gameState());
             return playable ? itemInPlayToJson(*playable) : Json();
         }},
    };
    ui::MenuList list = buttonGrid(2, 2);
    for (const auto& [label, value] : values) {
        // Label and function are copied into the handler because the array they come from is gone
        // once this function returns.
        ui::MenuItem write = menuItem("log:" + label, label, [label, value] {
            // The value is made inside logged, so a failure while turning the state into JSON is
            // logged as well.
            logged([&] { std::clog << label << ": " << value().dump() << '\n'; });
        });
        if (label == "playable") {
            // Decided when the panel is built. Any current character other than wendle, the
            // combined one included, shows tibbit's sprite.
            const bool wendle = game.gameState().currentCharacterName == CharacterName::wendle;
            write.leaderSprite = ui::SpriteSpec{wendle ? "wendle.standing.d6" : "tibbit.standing.d6"};
        }
        list.items.push_back(std::move(write));
        // All the copy buttons read "cpy", so the id carries the value's label to tell them apart.
        list.items.push_back(menuItem("cpy:" + label, "cpy", [&services, value] {
            logged([&] {
                if (services.copyToClipboard) {
                    services.copyToClipboard(value().dump(2));
                }
            });
        }));
    }
    content.blocks.push_back(std::move(list));
}

} // namespace

// Builds the whole panel from the present state of the store and the game. The sections are added
// in the order of the calls below, which is their order on screen.
ui::DialogContent cheatsDialog(const DialogContext& c) {
    ui::DialogContent content;
    content.id = "cheats";
    content.frame = ui::FrameKind::tall;
    // Set before textColours is called, since that is handed the content.
    useOptionsColours(content, c.theme);
    content.titleBar = ui::TitleBar{{"Cheats"}};
    const ui::TextColours colours = textColours(content, c.theme);
    // There may be no way to get a game, no game, or one that has stopped. All three end in the
    // same message, and the sections below can then take the game by reference.
    GameApi* game = c.services.game ? c.services.game() : nullptr;
    if (!game || game->stopped()) {
        content.blocks.push_back(markdownBlock("No game is loaded.", colours));
        return content;
    }
    roomSelect(c, *game, content, colours);
    debugRendering(c, *game, content, colours);
    summons(*game, content, colours);
    speedAndPokes(c, *game, content, colours);
    writeToConsole(c, *game, content, colours);
    return content;
}

} // namespace tw::menus
