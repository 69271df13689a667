// The dialogs of a game in play: pause, death, score, crowns and emperor, the end-game question and the
// reincarnation offer and restart.
#include "app/menus/death_outcome.h"
#include "app/menus/dialog_builders.h"
#include "app/menus/dialog_parts.h"
#include "app/menus/input_labels.h"
#include "app/menus/score.h"
#include "app/store/selectors.h"
#include "app/store/user_settings.h"
#include "engine/input/input_assignment.h"

#include <cmath>
#include <cstdio>

namespace tw::menus {

using ui::Themed;

namespace {

// Builds the dialogs of a game in play as content values: a builder reads the context's state,
// theme and focus, adds blocks from top to bottom and returns the result, and drawing happens
// elsewhere. Transparent messages start from overlay(), the two end-of-game questions from
// endOfGameQuestion(), and most text rows go through line(). The builders dispatch nothing
// themselves; the store changes later, when an item's callback runs. reincarnate() is the callback
// shared by both questions, and its steps have a fixed order.
InputAssignment currentAssignment(const store::RootState& state) {
    return inputAssignmentFromJson(store::selectUserSetting(state, "inputAssignment"));
}

// Reads the saved assignment and any assignment in progress afresh on each call, so the keys named
// in a dialog follow the settings. The context's time is passed on for the spans to use.
std::vector<ui::Span> inputsOf(const DialogContext& c, InputAction action, std::optional<InputAction> without,
                               ui::Rgb colour) {
    return inputSpans(currentAssignment(c.state), collectedInputs(c.state), action, without,
                      {colour, ui::uiColour("midGrey")}, c.timeMs);
}

// Rows are centred and sit on black unless told otherwise. Full-page dialogs pass std::nullopt so
// that the row has no ground of its own over the page.
ui::TextBlock line(std::vector<ui::Span> spans, ui::LineStyle style = ui::LineStyle::single,
                   std::optional<ui::Rgb> background = ui::uiColour("zxBlack")) {
    ui::TextBlock block;
    block.spans = std::move(spans);
    block.style = style;
    block.centred = true;
    block.background = background;
    return block;
}

// Transparent dialogs that shrink to their content and go back when clicked.
ui::DialogContent overlay(std::string id) {
    // No palette is applied here, so the rows bring their own colours through their spans and
    // line()'s black ground.
    ui::DialogContent content;
    content.id = std::move(id);
    content.frame = ui::FrameKind::small;
    content.clickGoesBack = true;
    return content;
}

// Anything but a number, a missing key included, gives no value, which deathOutcome takes as
// infinite lives. A caller that forgets a count therefore gets a respawn or a donation rather than
// a game over.
std::optional<int> livesParam(const Json& param, const char* name) {
    const Json value = param.value(name, Json());
    if (value.is_number()) {
        return value.get<int>();
    }
    return std::nullopt;
}

// Names other than the two single ones, "tibbitWendle" among them, come out as the joined name.
std::string displayName(const std::string& character) {
    if (character == "tibbit") {
        return "Tibbit";
    }
    if (character == "wendle") {
        return "Wendle";
    }
    return "TibbitWendle";
}

// Falls back the same way as displayName, so a name and its colour stay in step: an unknown
// character shows the joined name in the third colour set.
ui::Span nameSpan(const std::string& character, ui::Theme theme) {
    const Themed colour = character == "tibbit"   ? Themed{"zxCyan", "zxCyan", "quinceCool2"}
                          : character == "wendle" ? Themed{"zxMagenta", "zxMagenta", "quincePink2"}
                                                  : Themed{"zxWhite", "zxWhite", "quinceWarm1"};
    return span(displayName(character), colour, theme);
}

std::vector<ui::Rgb> colourList(std::initializer_list<Themed> colours, ui::Theme theme) {
    std::vector<ui::Rgb> list;
    for (const Themed& colour : colours) {
        list.push_back(colour.in(theme));
    }
    return list;
}

} // namespace

// Runs when the player accepts. Without a reincarnation point it returns before touching anything,
// so a caller may offer it without checking first, though the item would then have no effect.
void reincarnate(const DialogContext& c) {
    const store::SharedJson& point = c.state.gameInPlay.gameInPlay.reincarnationPoint;
    if (!point) {
        return;
    }
    // The state may change under us with the first dispatch: keep the record.
    const Json savedGame = *point;
    // The game state is rebuilt first, while the store still holds the old progress. The service
    // is optional: when it is empty the record below is still restored.
    if (c.services.reincarnateFrom) {
        c.services.reincarnateFrom(savedGame);
    }
    // A saved record without a "gameInPlay" key restores from an empty object instead of failing
    // here.
    c.store.dispatch(store::actions::gameRestoreFromSave(savedGame.value("gameInPlay", Json::object())));
    // Comes last, because the restore before it replaces the progress record that the accepted
    // reincarnation builds on.
    c.store.dispatch(store::actions::reincarnationAccepted());
}

// Desktops get two rows naming the keys for hold and map; other devices get a tap prompt and no
// mention of the map. Either way the dialog closes by a click or through the hidden Back item.
ui::DialogContent holdDialog(const DialogContext& c) {
    ui::DialogContent content = overlay("hold");
    const ui::Rgb cyan = Themed{"zxCyan", "zxCyan", "quinceCool1"}.in(c.theme);
    const ui::Rgb white = ui::uiColour("zxWhite");
    content.blocks.push_back(line({span("PAUSED", cyan)}, ui::LineStyle::doubleHeight));
    if (c.state.deviceType == store::DeviceType::desktop) {
        std::vector<ui::Span> toContinue{span("To ", white), span("continue", cyan), span(" press: ", white)};
        // The loop keeps the returned vector alive until it ends, so its spans can be moved out
        // into the row.
        for (ui::Span& s : inputsOf(c, InputAction::hold, std::nullopt, white)) {
            toContinue.push_back(std::move(s));
        }
        content.blocks.push_back(line(std::move(toContinue)));
        std::vector<ui::Span> forMap{span("For ", white), span("Map", cyan), span(" press: ", white)};
        for (ui::Span& s : inputsOf(c, InputAction::map, std::nullopt, white)) {
            forMap.push_back(std::move(s));
        }
        content.blocks.push_back(line(std::move(forMap)));
    } else {
        content.blocks.push_back(line({span("Tap screen", white)}));
        content.blocks.push_back(line({span("to continue", white)}));
    }
    content.blocks.push_back(hiddenBackList(c.store));
    return content;
}

// Turns the menu's parameter into an outcome and words it. For a dying tibbit with 1 life and a
// wendle with 4, deathOutcome gives a donation of 2, and the rows read "Wendle will donate 2
// lives" and "so Tibbit can continue with 1". An empty parameter object means tibbit with infinite
// lives on both sides, which gives a respawn.
ui::DialogContent deathDialog(const DialogContext& c) {
    ui::DialogContent content = overlay("death");
    const Json& param = c.menu.menuParam;
    const std::string dying = param.value("dyingCharacterName", "tibbit");
    const DeathOutcome outcome =
        deathOutcome(dying, livesParam(param, "tibbitLives"), livesParam(param, "wendleLives"));
    const ui::Rgb white = ui::uiColour("zxWhite");
    const ui::Rgb red = Themed{"zxRed", "zxRed", "quincePink2"}.in(c.theme);
    content.blocks.push_back(
        line({span("UH-OH!", Themed{"zxYellow", "zxYellow", "quinceWarm1"}, c.theme)}, ui::LineStyle::doubleHeight));

    // The verb ends the prompt on both kinds of device. Respawn and donate keep this default; the
    // other two outcomes replace it.
    std::string verb = "respawn";
    switch (outcome.kind) {
    case DeathOutcomeKind::respawn:
        break;
    case DeathOutcomeKind::donate:
        content.blocks.push_back(line({nameSpan(outcome.donor, c.theme), span(" will donate ", white),
                                       span(std::to_string(outcome.livesDonated), white),
                                       span(outcome.livesDonated == 1 ? " life" : " lives", white)}));
        content.blocks.push_back(line({span("so ", white), nameSpan(outcome.receiver, c.theme),
                                       span(" can continue with ", white), span("1", white)}));
        break;
    case DeathOutcomeKind::carryOnAlone:
        // In this outcome the donor field holds the survivor and the receiver the character who is
        // out, although no lives change hands.
        content.blocks.push_back(line({nameSpan(outcome.receiver, c.theme), span(" out of the game", white)}));
        content.blocks.push_back(line({nameSpan(outcome.donor, c.theme), span(" will carry on alone", white)}));
        verb = "continue as " + displayName(outcome.donor);
        break;
    case DeathOutcomeKind::gameOver:
        content.blocks.push_back(line({span("Game over", white)}));
        verb = "continue";
        break;
    }
    if (c.state.deviceType == store::DeviceType::desktop) {
        std::vector<ui::Span> press{span("Press ", white), span("JUMP", red), span(" to " + verb + ": ", white)};
        // Jump is the key asked for, with carry passed as the action to leave out of account.
        for (ui::Span& s : inputsOf(c, InputAction::jump, InputAction::carry, red)) {
            press.push_back(std::move(s));
        }
        content.blocks.push_back(line(std::move(press)));
    } else {
        content.blocks.push_back(line({span("Tap screen", ui::uiColour("zxRed"))}));
        content.blocks.push_back(line({span("to " + verb, white)}));
    }
    content.blocks.push_back(hiddenBackList(c.store));
    return content;
}

// Shows the rank, the score and the figures behind it from the progress record. Both the border
// and the page go back on a click, and the heading is dropped on a handheld screen. Rows pass no
// background so that they lie on the main menu's colours.
ui::DialogContent scoreDialog(const DialogContext& c) {
    const store::ProgressRecord& progress = c.state.gameInPlay.gameInPlay;
    ui::DialogContent content;
    content.id = "score";
    content.frame = ui::FrameKind::standardFullHeight;
    useMainMenuColours(content, c.theme);
    content.border = Themed{"metallicBlue", "zxCyan", "quinceCool3"}.in(c.theme);
    content.borderGoesBack = true;
    content.clickGoesBack = true;
    content.centreVertically = true;
    if (!c.handheld) {
        content.blocks.push_back(productHeading(c.theme));
    }
    // The service is empty while no game is loaded, and the room count is then 0. The percentage
    // below has to allow for that.
    const long long rooms = c.services.campaignRoomCount ? static_cast<long long>(c.services.campaignRoomCount()) : 0;
    const long long explored = static_cast<long long>(progress.roomsExplored.size());
    const long long freeCount = static_cast<long long>(progress.freeCharacters.size());
    const Score score = scoreFor(explored, store::selectPlanetsLiberatedCount(c.state), freeCount, rooms);
    const std::vector<ui::Rgb> cycling = colourList({{"pink", "zxMagenta", "quincePink1"},
                                                     {"metallicBlue", "zxCyan", "quinceCool2"},
                                                     {"highlightBeige", "zxYellow", "quinceWarm3"}},
                                                    c.theme);
    std::string rank = score.rank;
    for (char& ch : rank) {
        // toupper is undefined for negative values, which a plain char may hold, hence the step
        // through unsigned char.
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    ui::TextBlock rankBlock = line({span(rank)}, ui::LineStyle::doubleHeight, std::nullopt);
    rankBlock.cyclingColours = cycling;
    content.blocks.push_back(rankBlock);
    content.blocks.push_back(line({span("Score "), span(withThousandsSeparators(score.score), content.focused)},
                                  ui::LineStyle::single, std::nullopt));
    // The fixed list sets the order, tibbit before wendle, whatever order the set of free
    // characters keeps. A character who isn't free gets no row.
    for (const char* character : {"tibbit", "wendle"}) {
        if (!progress.freeCharacters.contains(character)) {
            continue;
        }
        const bool tibbit = std::string(character) == "tibbit";
        ui::TextBlock free = line(
            {span(tibbit ? "Tibbit" : "Wendle",
                  tibbit ? Themed{"metallicBlue", "zxBlue", "quinceCool2"} : Themed{"pink", "zxWhite", "quincePink1"},
                  c.theme),
             span(" is")},
            ui::LineStyle::single, std::nullopt);
        // Colour cycling on a block would take in the whole row. Splitting just this word into
        // glyph cells, and adding one span per cell, lets the name keep its own colour.
        for (const ui::GlyphCell& cell : ui::lineCells({span(" free")}, 0, cycling)) {
            free.spans.push_back({cell.glyph, cell.colour, {}});
        }
        content.blocks.push_back(std::move(free));
    }
    char percentage[32];
    // Guards the division when there are no rooms and prints 0.0 instead. With 45 of 300 rooms
    // explored it prints 15.0.
    std::snprintf(percentage, sizeof percentage, "%.1f",
                  rooms > 0 ? 100.0 * static_cast<double>(explored) / static_cast<double>(rooms) : 0.0);
    content.blocks.push_back(line(
        {span("Explored " + std::to_string(explored) + " / " + std::to_string(rooms) + " rooms (" + percentage + "%)")},
        ui::LineStyle::single, std::nullopt));
    content.blocks.push_back(
        line({span("Liberated " + std::to_string(store::selectPlanetsLiberatedCount(c.state)) + " planets")},
             ui::LineStyle::single, std::nullopt));
    content.blocks.push_back(hiddenBackList(c.store));
    return content;
}

// Places five planets on a canvas, each with a crown above and its name below, at full brightness
// when liberated and dimmed when not. The dialog also serves as the loading screen: while assets
// load, the ways back are withheld.
ui::DialogContent crownsDialog(const DialogContext& c) {
    ui::DialogContent content;
    content.id = "crowns";
    content.frame = ui::FrameKind::standardFullHeight;
    content.background = Themed{"pureBlack", "zxBlack", "quinceBlack"}.in(c.theme);
    content.border = content.background;
    content.centreVertically = true;
    const bool loading = store::selectAssetsLoadingCount(c.state) > 0;
    // Works together with the last block below: while loading, the click is off and no hidden Back
    // item is added. Change one without the other and the dialog could be dismissed early.
    content.clickGoesBack = !loading;
    content.blocks.push_back(
        line({span("The Grimhold Empire", Themed{"highlightBeige", "zxYellow", "quinceWarm3"}, c.theme)},
             ui::LineStyle::doubleHeight, std::nullopt));

    // The place across is a fraction of the width, and y is the offset the crown, planet and name
    // are measured from. An initializer_list doesn't own its elements: here they last as long as
    // the places array, but a PlanetPlace copied out of this function would refer to dead ones.
    struct PlanetPlace {
        const char* planet;
        const char* name;
        double across;
        double y;
        std::initializer_list<Themed> colours;
    };
    // The planet id does double duty: it is the key in planetsLiberated and the ending of the
    // sprite names, so it must match both. The name is just for display.
    const PlanetPlace places[] = {
        {"sandmere",
         "Sandmere",
         0.2,
         0,
         {{"lightBeige", "", "quinceWarm2"}, {"midRed", "", "quincePink2"}, {"highlightBeige", "", "quinceWarm3"}}},
        {"penitentiary",
         "Penitentiary",
         0.8,
         0,
         {{"shadow", "", "quinceGrey3"}, {"metallicBlue", "", "quinceCool3"}, {"midGrey", "", "quinceGrey2"}}},
        {"grimhold",
         "Grimhold",
         0.5,
         34,
         {{"midGrey", "", "quinceGrey2"},
          {"lightGrey", "", "quinceGrey1"},
          {"moss", "", "quinceCool2"},
          {"midRed", "", "quincePink2"}}},
        {"safari",
         "Safari",
         0.2,
         68,
         {{"moss", "", "quinceCool2"}, {"midRed", "", "quincePink2"}, {"highlightBeige", "", "quinceWarm3"}}},
        {"inkdeep",
         "Inkdeep",
         0.8,
         68,
         {{"midRed", "", "quincePink2"}, {"redShadow", "", "quinceWarm5"}, {"midGrey", "", "quinceGrey2"}}},
    };
    const bool zx = c.theme == ui::Theme::zx;
    ui::Canvas canvas;
    // The lowest row starts at 68 and the extra 48 makes room for its parts. Its name is placed at
    // 68 + 37 = 105, inside the height of 116.
    canvas.height = 68 + 48;
    for (const PlanetPlace& place : places) {
        // A planet absent from the record counts as not liberated. The contains test comes first
        // because at() throws on a missing key.
        const bool liberated = c.state.gameInPlay.gameInPlay.planetsLiberated.contains(place.planet) &&
                               c.state.gameInPlay.gameInPlay.planetsLiberated.at(place.planet);
        const double dim = liberated ? 1 : 0.5;
        // Scales red, green and blue separately and puts them back in place, so that one channel
        // can't spill into the next. White at half brightness becomes 0x808080, since 127.5 rounds
        // up to 128; at 1 the colour is unchanged.
        const auto scaled = [dim](ui::Rgb rgb) {
            const auto channel = [&](int shift) {
                return static_cast<ui::Rgb>(std::lround(((rgb >> shift) & 0xff) * dim)) << shift;
            };
            return channel(16) | channel(8) | channel(0);
        };
        // The zx theme shares one crown and one ball among the planets and shows their state by
        // tint colour. The other themes have a sprite per planet and dim it through a white or
        // grey tint.
        ui::SpriteSpec crown{zx ? "crown.uncolourised" : std::string("crown.") + place.planet};
        ui::SpriteSpec planet{zx ? "ball.uncolourised" : std::string("planet.") + place.planet};
        if (zx) {
            crown.tint = ui::uiColour(liberated ? "zxYellow" : "zxYellowDimmed");
            planet.tint = ui::uiColour(liberated ? "zxWhite" : "zxWhiteDimmed");
        } else {
            crown.tint = scaled(0xffffff);
            planet.tint = scaled(0xffffff);
        }
        canvas.entries.push_back({place.across, place.y + 20, crown});
        canvas.entries.push_back({place.across, place.y + 36, planet});
        // Built by hand rather than through line(), which would give the name a black ground on
        // the canvas.
        ui::TextBlock name;
        name.style = ui::LineStyle::single;
        name.spans = {span(place.name)};
        // One fixed colour is used here, so the place's colour list is read just for the other
        // themes, where it is dimmed along with the sprites.
        if (zx) {
            name.spans[0].colour = ui::uiColour(liberated ? "zxMagenta" : "zxMagentaDimmed");
        } else {
            for (const Themed& colour : place.colours) {
                name.cyclingColours.push_back(scaled(colour.in(c.theme)));
            }
        }
        canvas.entries.push_back({place.across, place.y + 37, name});
    }
    content.blocks.push_back(std::move(canvas));
    // The flashing notice takes the place of the Back item until the assets are in.
    if (loading) {
        ui::TextBlock flashing = line({span("LOADING", Themed{"midRed", "zxRed", "quincePink2"}, c.theme)},
                                      ui::LineStyle::doubleHeight, ui::uiColour("white"));
        flashing.flashing = true;
        content.blocks.push_back(std::move(flashing));
    } else {
        content.blocks.push_back(hiddenBackList(c.store));
    }
    return content;
}

// The page is black in every theme. Each character stands directly below a crown, at the same
// fraction of the width and 36 further down, so move them in pairs.
ui::DialogContent proclaimEmperorDialog(const DialogContext& c) {
    ui::DialogContent content;
    content.id = "proclaimEmperor";
    content.frame = ui::FrameKind::standardFullHeight;
    content.background = ui::uiColour("pureBlack");
    content.border = content.background;
    content.clickGoesBack = true;
    content.centreVertically = true;
    const bool zx = c.theme == ui::Theme::zx;
    ui::SpriteSpec crown{zx ? "crown.uncolourised" : "crown.grimhold"};
    // The uncolourised crown needs a tint to be yellow; the other crown keeps the sprite's
    // default.
    if (zx) {
        crown.tint = ui::uiColour("zxYellow");
    }
    ui::Canvas canvas;
    canvas.height = 60;
    canvas.entries.push_back({0.35, 20, crown});
    canvas.entries.push_back({0.65, 20, crown});
    canvas.entries.push_back({0.35, 56, ui::SpriteSpec{"tibbit.idle.d4", true}});
    canvas.entries.push_back({0.65, 56, ui::SpriteSpec{"wendle.idle.d6", true}});
    content.blocks.push_back(std::move(canvas));
    const Themed grey{"lightGrey", "zxCyan", "quinceCool1"};
    content.blocks.push_back(
        line({span("The people salute your heroism", grey, c.theme)}, ui::LineStyle::single, std::nullopt));
    content.blocks.push_back(line({span("and proclaim you", grey, c.theme)}, ui::LineStyle::single, std::nullopt));
    ui::TextBlock emperor = line({span("EMPEROR")}, ui::LineStyle::doubleHeight, std::nullopt);
    emperor.cyclingColours = colourList({{"pink", "zxMagenta", "quincePink1"},
                                         {"metallicBlue", "zxCyan", "quinceCool2"},
                                         {"highlightBeige", "zxYellow", "quinceWarm3"}},
                                        c.theme);
    content.blocks.push_back(std::move(emperor));
    content.blocks.push_back(hiddenBackList(c.store));
    return content;
}

namespace {

// The two questions at the end of a game: a white page in a red border, the question as the heading.
ui::DialogContent endOfGameQuestion(const DialogContext& c, std::string id, const Themed& background,
                                    const Themed& border, std::string heading) {
    // Sets the background, text and focused colours before returning, because both callers hand
    // the result to textColours, which reads them. The id given here is also the dialog's menu id.
    ui::DialogContent content;
    content.id = std::move(id);
    content.background = background.in(c.theme);
    content.border = border.in(c.theme);
    content.text = Themed{"metallicBlueHalfbrite", "zxWhite", "quinceWarm3"}.in(c.theme);
    content.focused = Themed{"metallicBlue", "zxYellow", "quinceWarm1"}.in(c.theme);
    content.centreVertically = true;
    content.blocks.push_back(line({span(std::move(heading), Themed{"midRed", "zxWhite", "quinceWarm1"}, c.theme)},
                                  ui::LineStyle::doubleHeight, std::nullopt));
    return content;
}

} // namespace

// The focused item's id drives three things: the walking character, the bubbles' last flag and the
// explanation under the list. The ids compared must therefore match those given to menuItem. With
// nothing focused the optional equals none of them, and the explanation is the one for going back.
ui::DialogContent quitGameConfirmDialog(const DialogContext& c) {
    store::Store& store = c.store;
    ui::DialogContent content = endOfGameQuestion(c, "quitGameConfirm", {"white", "zxRedDimmed", "quinceWarm6"},
                                                  {"midRed", "zxYellowDimmed", "quincePink2"}, "End the Game?");
    const std::optional<std::string>& focused = c.menu.focussedItemId;
    ui::MenuList list;
    ui::MenuItem no = menuItem("no", "Back", [&store] { store.dispatch(store::actions::backToParentMenu()); });
    no.leaderSprite = ui::SpriteSpec{focused == "no" ? "tibbit.walking.d4" : "tibbit.idle.d4", true};
    list.items.push_back(std::move(no));
    // Tests the same pointer that reincarnate() does, so the item appears just when choosing it
    // would have an effect.
    if (c.state.gameInPlay.gameInPlay.reincarnationPoint) {
        // Capturing c copies the context, but its state, store, menu and services are references.
        // What they refer to must still exist when the item is selected.
        ui::MenuItem again = menuItem("reincarnate", "Reincarnate", [c] { reincarnate(c); });
        again.leaderSprite = ui::SpriteSpec{"fish", true};
        list.items.push_back(std::move(again));
    }
    // Ends the game with false, while "Stay dead" in the reincarnation offer passes true.
    ui::MenuItem yes = menuItem("yes", "End game", [&store] { store.dispatch(store::actions::gameOver(false)); });
    yes.leaderSprite = ui::SpriteSpec{"bubbles.bounce.white", true, focused == "yes"};
    list.items.push_back(std::move(yes));
    content.blocks.push_back(std::move(list));
    // The explanation is left out on a handheld screen; the items themselves are the same.
    if (!c.handheld) {
        const ui::TextColours colours = textColours(content, c.theme);
        const std::string_view explanation = focused == "reincarnate"
                                                 ? "Go back and continue from the last **Reincarnation Fish** you ate"
                                             : focused == "yes" ? "**Warning!** This game will end!"
                                                                : "Back to the game";
        ui::TextBlock block = markdownBlock(explanation, colours);
        block.centred = true;
        content.blocks.push_back(std::move(block));
    }
    return content;
}

// Meant to be opened when the progress record holds a reincarnation point: without one, the
// Reincarnate item does nothing. There is no Back item in the list, so the choice is between the
// two answers.
ui::DialogContent offerReincarnationDialog(const DialogContext& c) {
    store::Store& store = c.store;
    ui::DialogContent content = endOfGameQuestion(c, "offerReincarnation", {"white", "zxRed", "quinceWarm6"},
                                                  {"midRed", "zxYellow", "quincePink2"}, "Uh-oh! No lives left.");
    ui::SpriteRow fish;
    fish.entries.push_back(ui::SpriteSpec{"fish", true});
    content.blocks.push_back(std::move(fish));
    ui::TextBlock text =
        markdownBlock("Ah, But you ate a Reincarnation Fish! Reincarnate?", textColours(content, c.theme));
    text.centred = true;
    content.blocks.push_back(std::move(text));
    ui::MenuList list;
    list.items.push_back(menuItem("reincarnate", "Reincarnate", [c] { reincarnate(c); }));
    list.items.push_back(
        menuItem("donotreincarnate", "Stay dead", [&store] { store.dispatch(store::actions::gameOver(true)); }));
    content.blocks.push_back(std::move(list));
    return content;
}

// Confirms the restart after reincarnate() has put the game back. It offers no choice, and the
// hidden Back item or a click dismisses it.
ui::DialogContent reincarnatedRestartDialog(const DialogContext& c) {
    ui::DialogContent content = overlay("reincarnatedRestart");
    const auto block = [&](std::string text, const Themed& colour, ui::LineStyle style) {
        ui::TextBlock b = line({span(std::move(text), colour, c.theme)}, style);
        // A common width for the four messages, so the long ones wrap alike.
        b.widthBlocks = 24;
        return b;
    };
    content.blocks.push_back(
        block("You don\u2019t go towards the light", {"midRed", "zxRed", "quincePink2"}, ui::LineStyle::multi));
    content.blocks.push_back(block("You have a horrible taste in your mouth",
                                   {"highlightBeige", "zxYellow", "quinceWarm3"}, ui::LineStyle::multi));
    content.blocks.push_back(
        block("You have reincarnated!", {"moss", "zxGreen", "quinceCool2"}, ui::LineStyle::doubleHeight));
    content.blocks.push_back(block("Everything is back to how it was when you ate the fish",
                                   {"pastelBlue", "zxCyan", "quinceCool1"}, ui::LineStyle::multi));
    ui::SpriteRow fish;
    fish.entries.push_back(ui::SpriteSpec{"fish", true});
    content.blocks.push_back(std::move(fish));
    content.blocks.push_back(hiddenBackList(c.store));
    return content;
}

} // namespace tw::menus
