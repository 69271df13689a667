// The map dialog's content, drawing, clicks and per-frame input.
#include "app/map/map_dialog.h"

#include "app/map/map_colours.h"
#include "app/map/map_picture.h"
#include "app/store/actions.h"
#include "app/store/selectors.h"
#include "engine/characters/swop.h"
#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tw::map {

namespace {

/// Device pixels the view moves per frame while a direction is held.
constexpr double scrollSpeed = 8;

/// What the drawing leaves for the click that follows it.
struct ShownMap {
    // Replaced by every draw; a click searches its hotspots, so it hits what was last shown.
    MapPicture picture;
    // The map pixel at the view's top left corner in that draw.
    Xy scroll;
    double upscale = 1;
};

/// Half of the way left is covered every 60 ms.
Xy glide(Xy from, Xy to, double elapsedMs) {
    // Halving by elapsed time makes the glide independent of the frame rate: two steps of 30 ms
    // cover as much as one of 60. After 120 ms, 1 - 0.25 = 0.75 of the way is done. A clock that
    // steps back counts as no time.
    const double covered = 1 - std::pow(0.5, std::max(0.0, elapsedMs) / 60);
    return {from.x + (to.x - from.x) * covered, from.y + (to.y - from.y) * covered};
}

// Keeps the view inside the map: a map 1000 wide in a view of 400 scrolls from 0 to 600. A map
// smaller than the view stays at 0, and the inner max keeps the upper limit from falling below the
// lower one, which std::clamp requires.
Xy clampedScroll(Xy scroll, const Xy& size, const Xy& view) {
    return {std::clamp(scroll.x, 0.0, std::max(0.0, size.x - view.x)),
            std::clamp(scroll.y, 0.0, std::max(0.0, size.y - view.y))};
}

// The inputs hold addresses of the game's campaign and state, so the game must outlive them. The
// upscale is left at its default here, as it is known only when drawing.
MapInputs inputsFor(const store::RootState& state, ui::Theme theme, GameApi& game) {
    MapInputs inputs;
    inputs.campaign = &game.campaign();
    inputs.gameState = &game.gameState();
    inputs.roomsExplored = state.gameInPlay.gameInPlay.roomsExplored;
    inputs.cheatsOn = store::selectCheatsOn(state);
    inputs.selectedRoomId = store::selectSelectedRoomId(state);
    inputs.theme = theme;
    const auto& locator = state.gameInPlay.gameInPlay.campaignLocator;
    // Goes by the locator's user, not by the campaign's name; without a locator the campaign does
    // not count as the built-in one.
    inputs.originalCampaign = locator && locator->userId == CampaignLocator::builtIn().userId;
    return inputs;
}

} // namespace

// Sets up the frame, then hangs three callbacks on it: draw computes the picture and moves the
// glide, click looks up what draw left in ShownMap, and everyFrame turns keys into swops and
// scrolling. The scroll lives in the caller's MapView, not in the content, so it survives when the
// content is built again.
ui::DialogContent mapDialogContent(const MapDialogInputs& in) {
    ui::DialogContent content;
    content.id = "map";
    content.frame = ui::FrameKind::fullScreen;
    content.background = ui::Themed{"pureBlack", "zxBlack", "quinceBlack"}.in(in.theme);
    content.border = content.background;
    content.text = ui::Themed{"lightGrey", "zxWhite", "quinceGrey1"}.in(in.theme);
    content.focused = ui::Themed{"white", "zxYellow", "quinceWarm1"}.in(in.theme);
    content.titleBar = ui::TitleBar{{"Map"}};
    content.clickGoesBack = true;
    // An empty function is tested first, because calling an empty std::function throws.
    GameApi* game = in.game ? in.game() : nullptr;
    if (!game || !game->currentRoom()) {
        return content;
    }
    const PlanetScenery scenery = planetScenery(game->currentRoom()->planet, in.theme);
    if (scenery.background) {
        content.background = scenery.background;
        content.border = scenery.background;
    }
    // Shared by the draw and click callbacks, which both live on after this function returns.
    auto shown = std::make_shared<ShownMap>();
    // Taken once when the content is built; needs in.state to be set whenever a game has a current
    // room.
    const MapInputs inputs = inputsFor(*in.state, in.theme, *game);
    MapView* view = in.view;

    ui::Picture picture;
    picture.draw = [shown, inputs, view](const ui::PictureArea& area, const ui::DialogSurface& surface) {
        // The map is drawn in device pixels, as fine as the screen shows, and scaled down into the dialog.
        const double upscale = std::max(surface.upscale, 1.0);
        // From here on sizes and positions are in device pixels, the units of the map picture and
        // of the scroll.
        const Xy viewSize{area.size.x * upscale, area.size.y * upscale};
        const Xy start = view && view->scroll ? *view->scroll : Xy{};
        std::optional<Xy> pointer;
        if (area.pointer) {
            // Turns the pointer into a point on the map: 100 across the area at upscale 2, with
            // the view scrolled by 300, is 500 on the map.
            pointer = Xy{area.pointer->x * upscale + start.x, area.pointer->y * upscale + start.y};
        }
        MapInputs scaled = inputs;
        scaled.upscale = upscale;
        shown->picture = drawMap(scaled, viewSize.x, pointer);
        const MapPicture& map = shown->picture;
        // A cell near the map's edge cannot be centred: a centre at 100 in a view 400 wide would
        // need -100 and gets 0.
        const Xy middle = clampedScroll(
            {map.currentCellCentre.x - viewSize.x / 2, map.currentCellCentre.y - viewSize.y / 2}, map.size, viewSize);
        // The keys move the scroll without knowing the map's size, so it is brought back into
        // range here.
        Xy at = clampedScroll(start, map.size, viewSize);
        if (view) {
            if (!view->scroll) {
                // Opening: the view glides from the top of the map down to the current room's cell.
                at = clampedScroll({middle.x, 0}, map.size, viewSize);
                // The target is set once, on opening. Storing the time too makes the next draw
                // measure its step from this one.
                view->glidingTo = middle;
                view->lastMs = surface.timeMs;
            } else if (view->glidingTo) {
                at = glide(at, *view->glidingTo, surface.timeMs - view->lastMs);
                view->lastMs = surface.timeMs;
                // Halving the distance never quite arrives, so within one pixel on both axes the
                // view jumps to the target and the glide ends.
                if (std::abs(at.x - view->glidingTo->x) < 1 && std::abs(at.y - view->glidingTo->y) < 1) {
                    at = *view->glidingTo;
                    view->glidingTo.reset();
                }
            }
            view->scroll = at;
        } else {
            // Without a MapView nothing can be remembered, so each draw centres the current room.
            at = middle;
        }
        shown->scroll = at;
        shown->upscale = upscale;
        // A copy, so that the hover label is not added to the picture kept for clicks.
        std::vector<ui::PictureShape> shapes = map.shapes;
        if (map.hoveredRoomId && pointer) {
            ui::PictureText hint{{{*map.hoveredRoomId, std::nullopt, std::nullopt}},
                                 {pointer->x + 8 * upscale, pointer->y - 12 * upscale}};
            hint.colour = ui::uiColour("white");
            shapes.push_back(std::move(hint));
        }
        auto node = std::make_unique<gfx::Node>("map");
        // The outer node shrinks and the inner one shifts, so the shift is in map pixels: a scroll
        // of 300 at upscale 2 moves the drawing by 150 in the dialog.
        node->scale = {1 / upscale, 1 / upscale};
        std::unique_ptr<gfx::Node> drawing = ui::drawPicture(shapes, surface);
        drawing->position = {-at.x, -at.y};
        node->addChild(std::move(drawing));
        return node;
    };
    store::Store* store = in.store;
    const std::function<GameApi*()> gameOf = in.game;
    picture.click = [shown, store, gameOf](Xy point) {
        GameApi* game = gameOf ? gameOf() : nullptr;
        // Undoes the drawing's scale and shift with the values of the last draw, so the click
        // finds the spot under it even if the view has since moved.
        const MapHotspot* spot = hotspotAt(
            shown->picture, {point.x * shown->upscale + shown->scroll.x, point.y * shown->upscale + shown->scroll.y});
        if (!game || !spot) {
            return false;
        }
        // A swop leaves the dialog open; only the room change below goes back to the parent menu.
        if (spot->kind == MapHotspot::Kind::character) {
            swopPlayables(game->simulation(), spot->target == "tibbit" ? CharacterName::tibbit : CharacterName::wendle);
            return true;
        }
        store->dispatch(store::actions::roomSelected(spot->target));
        game->changeRoom(spot->target);
        store->dispatch(store::actions::backToParentMenu());
        return true;
    };
    content.blocks.push_back(std::move(picture));

    content.everyFrame = [view, gameOf](InputStateTracker& tracker) {
        GameApi* game = gameOf ? gameOf() : nullptr;
        const auto tapped = [&tracker](InputAction action) {
            return tracker.currentActionPress(action) == ActionPress::tap;
        };
        // The game is asked for anew on each frame, and without one the keys still scroll the map.
        if (game && (tapped(InputAction::swop) || tapped(InputAction::swopTibbit) || tapped(InputAction::swopWendle))) {
            // Runs before the loop below marks the presses as handled.
            game->mainLoop().swopOnInput();
            // The press is the swop's: a select key on the same key (Enter) must not also pick the Back button.
            for (const InputAction action : {InputAction::swop, InputAction::swopTibbit, InputAction::swopWendle,
                                             InputAction::menu_select, InputAction::jump}) {
                if (tapped(action)) {
                    tracker.inputWasHandled(action);
                }
            }
        }
        const Xyz& direction = tracker.directionVector();
        if (view && view->scroll && (direction.x != 0 || direction.y != 0)) {
            // The view follows the direction as the map shows it: the default camera's projection.
            view->glidingTo.reset();
            // Same projection as projectedCellOrigin: direction (1, 0) moves the view by (-8, -4)
            // and (0, 1) by (8, -4). Limits are applied by the next draw.
            view->scroll = Xy{view->scroll->x + (direction.y - direction.x) * scrollSpeed,
                              view->scroll->y - (direction.x + direction.y) / 2 * scrollSpeed};
        }
    };
    return content;
}

} // namespace tw::map
