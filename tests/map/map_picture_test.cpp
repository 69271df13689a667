// The map's picture and dialog on a small campaign with a game in play: the colours of the current, selected and
// explored cells, the characters and notable items, the cells under the pointer with cheats on, and the clicks.
#include "app/map/map_colours.h"
#include "app/map/map_dialog.h"
#include "app/map/map_picture.h"
#include "app/store/actions.h"
#include "app/store/selectors.h"
#include "app/store/store_listeners.h"
#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "map_fixture.h"

#include <gtest/gtest.h>

namespace tw::map {
namespace {

/// A new game of the fixture: both characters start in the hall's right-hand part, tibbit near its first corner
/// and wendle near its far one.
class MapPictureTest : public ::testing::Test {
protected:
    MapPictureTest() : campaign_(fixtureCampaign()), game_(gameMain(campaign_, &tracker_, events_, {})) {}

    MapInputs inputs() const {
        MapInputs in;
        in.campaign = campaign_.get();
        in.gameState = &game_->gameState();
        return in;
    }

    std::shared_ptr<const Campaign> campaign_;
    InputStateTracker tracker_;
    IgnoredGameEvents events_;
    std::unique_ptr<GameApi> game_;
};

std::vector<const ui::PicturePolygon*> polygonsOf(const MapPicture& picture, ui::Rgb colour) {
    std::vector<const ui::PicturePolygon*> found;
    for (const ui::PictureShape& shape : picture.shapes) {
        const auto* polygon = std::get_if<ui::PicturePolygon>(&shape);
        if (polygon && polygon->colour == colour) {
            found.push_back(polygon);
        }
    }
    return found;
}

std::vector<ui::PictureSprite> spritesOf(const MapPicture& picture) {
    std::vector<ui::PictureSprite> found;
    for (const ui::PictureShape& shape : picture.shapes) {
        if (const auto* sprite = std::get_if<ui::PictureSprite>(&shape)) {
            found.push_back(*sprite);
        }
    }
    return found;
}

Xy middleOf(const std::vector<Xy>& outline) {
    Xy sum;
    for (const Xy& point : outline) {
        sum = {sum.x + point.x / outline.size(), sum.y + point.y / outline.size()};
    }
    return sum;
}

TEST_F(MapPictureTest, CurrentSelectedAndExploredCellsStandApart) {
    MapInputs in = inputs();
    in.roomsExplored = {"hall", "hub"};
    in.selectedRoomId = "annex";
    const MapPicture picture = drawMap(in, 256, std::nullopt);
    const auto theme = ui::Theme::colourised;
    // The room shape of each cell in its floor colour: the current room's two parts, then the selected room.
    EXPECT_FALSE(polygonsOf(picture, floorColour(CellRole::current, theme)).empty());
    EXPECT_FALSE(polygonsOf(picture, floorColour(CellRole::selected, theme)).empty());
    // An explored marker is a white ellipse, one for each cell of an explored room: hub and the hall's two parts.
    int markers = 0;
    for (const auto* polygon : polygonsOf(picture, ui::uiColour("white"))) {
        markers += polygon->points.size() == 24;
    }
    EXPECT_EQ(markers, 3);
    EXPECT_GE(picture.size.x, 256);
    EXPECT_FALSE(picture.hoveredRoomId);
}

TEST_F(MapPictureTest, CharactersShareACellAtTheSlotsNearestThemAndItemsShowWhereNoCharacterIs) {
    const MapPicture picture = drawMap(inputs(), 256, std::nullopt);
    std::optional<ui::PictureSprite> tibbit;
    std::optional<ui::PictureSprite> wendle;
    std::vector<std::string> items;
    for (const ui::PictureSprite& sprite : spritesOf(picture)) {
        if (sprite.sprite.id.starts_with("tibbit.")) {
            tibbit = sprite;
        } else if (sprite.sprite.id.starts_with("wendle.")) {
            wendle = sprite;
        } else {
            items.push_back(sprite.sprite.id);
        }
    }
    ASSERT_TRUE(tibbit && wendle);
    // tibbit is controlled and walks; wendle stands. Both at 1.5 when they share a cell.
    EXPECT_TRUE(tibbit->sprite.id.starts_with("tibbit.walking.d") && tibbit->sprite.animated);
    EXPECT_TRUE(wendle->sprite.id.starts_with("wendle.standing.d") && !wendle->sprite.animated);
    EXPECT_EQ(tibbit->scale, 1.5);
    // tibbit stands near the part's first corner (the near one, lower on the screen), wendle near the far one.
    EXPECT_GT(tibbit->at.y, wendle->at.y + 8);
    // The hub's notable items, drawn where no character is: three, one of each type in turn (the room's first
    // pickup is its first crown), the scroll never.
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::string>{"crown.safari", "hushPuppy", "teleporter"}));
}

TEST_F(MapPictureTest, WithCheatsTheCellUnderThePointerIsHoveredAndTakesClicks) {
    MapInputs in = inputs();
    const MapPicture plain = drawMap(in, 256, std::nullopt);
    EXPECT_TRUE(std::none_of(plain.hotspots.begin(), plain.hotspots.end(),
                             [](const MapHotspot& spot) { return spot.kind == MapHotspot::Kind::room; }));

    in.cheatsOn = true;
    const MapPicture unhovered = drawMap(in, 256, std::nullopt);
    Xy annexMiddle;
    for (const MapHotspot& spot : unhovered.hotspots) {
        if (spot.kind == MapHotspot::Kind::room && spot.target == "annex") {
            annexMiddle = middleOf(spot.outline);
        }
    }
    const MapPicture hovered = drawMap(in, 256, annexMiddle);
    EXPECT_EQ(hovered.hoveredRoomId, "annex");
    EXPECT_FALSE(polygonsOf(hovered, hoveredHint(in.theme)).empty());
    const MapHotspot* spot = hotspotAt(hovered, annexMiddle);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->target, "annex");
}

/// The built-in campaign's castle side in a line, from the way out at the top down to tibbit's start: each room
/// one step towards the player from the one before.
std::shared_ptr<const Campaign> castleLine() {
    const std::vector<std::string> line{
        "finalroom",        "grimhold83tofreedom", "grimhold87crown",  "moonbase35",       "moonbase4",
        "grimhold62fish",   "grimhold44market",    "grimhold45market", "grimhold48market", "grimhold53market",
        "grimhold52market", "grimhold24",          "grimhold1tibbit"};
    Json rooms = Json::object();
    for (std::size_t i = 0; i < line.size(); ++i) {
        Json items{{"floor",
                    {{"type", "floor"},
                     {"position", {{"x", 0}, {"y", 0}, {"z", 0}}},
                     {"config", {{"floorType", "standable"}, {"scenery", "jail"}, {"times", {{"x", 8}, {"y", 8}}}}}}}};
        if (i + 1 < line.size()) {
            items["towards"] = {{"type", "door"},
                                {"position", {{"x", 3}, {"y", 0}, {"z", 0}}},
                                {"config", {{"direction", "towards"}, {"toRoom", line[i + 1]}}}};
        }
        if (i > 0) {
            items["away"] = {{"type", "door"},
                             {"position", {{"x", 3}, {"y", 8}, {"z", 0}}},
                             {"config", {{"direction", "away"}, {"toRoom", line[i - 1]}}}};
        }
        Json room{{"id", line[i]}, {"planet", "grimhold"}, {"color", {{"hue", "white"}, {"shade", "basic"}}}};
        if (line[i] == "grimhold62fish") {
            room["meta"] = {
                {"subRooms",
                 {{"right",
                   {{"gridPosition", {{"x", 0}, {"y", 0}}},
                    {"physicalPosition", {{"from", {{"x", 0}, {"y", 0}}}, {"to", {{"x", 8}, {"y", 8}}}}}}}}}};
        }
        if (line[i] == "grimhold1tibbit") {
            items["tibbit"] = {
                {"type", "player"}, {"position", {{"x", 3}, {"y", 3}, {"z", 0}}}, {"config", {{"which", "tibbit"}}}};
        }
        room["items"] = std::move(items);
        rooms[line[i]] = std::move(room);
    }
    return loadCampaignText(Json{{"rooms", rooms}}.dump());
}

std::vector<std::pair<std::string, double>> titlesOf(const MapPicture& picture) {
    std::vector<std::pair<std::string, double>> titles;
    for (const ui::PictureShape& shape : picture.shapes) {
        if (const auto* text = std::get_if<ui::PictureText>(&shape); text && text->scale > 1) {
            titles.emplace_back(text->spans.front().text, text->at.y);
        }
    }
    return titles;
}

TEST(MapBackground, TheBuiltInCastleSideHasItsBandsFromFreedomDownToTheJail) {
    const auto campaign = castleLine();
    InputStateTracker tracker;
    IgnoredGameEvents events;
    const auto game = gameMain(campaign, &tracker, events, {});
    MapInputs in;
    in.campaign = campaign.get();
    in.gameState = &game->gameState();
    in.upscale = 2;
    in.originalCampaign = true;
    const auto titles = titlesOf(drawMap(in, 256, std::nullopt));
    std::vector<std::string> names;
    double above = -1;
    for (const auto& [name, y] : titles) {
        names.push_back(name);
        // Each band starts under the one before; the market area is drawn over them where its rooms are.
        if (name != "Market") {
            EXPECT_GT(y, above) << name << " lies under the band before";
            above = y;
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Freedom", "Castle Grimhold", "Moonbase", "Grimhold escape", "Market",
                                               "Jail"}));
    // Another campaign, or one without the rooms the bands are placed by: one band for the planet, its title
    // two blocks in at the interface's size.
    in.originalCampaign = false;
    EXPECT_EQ(titlesOf(drawMap(in, 256, std::nullopt)),
              (std::vector<std::pair<std::string, double>>{{"Grimhold", 48}}));
}

/// The dialog over a real store: its picture drawn once (no font or sheet needed for the places), then clicked.
class MapDialogTest : public MapPictureTest {
protected:
    MapDialogTest() : store_(store::createStore(store::StoreEnvironment{})) {}

    ui::DialogContent content() {
        return mapDialogContent(
            {&store_->getState(), store_.get(), ui::Theme::colourised, [this] { return game_.get(); }, &view_});
    }

    /// Draws the dialog's picture at upscale 1 in a 256 x 160 area and clicks where `where` says.
    bool click(const std::function<Xy(const MapPicture&)>& where) {
        const ui::DialogContent dialog = content();
        const auto& picture = std::get<ui::Picture>(dialog.blocks.front());
        picture.draw({{256, 160}, std::nullopt}, ui::DialogSurface{});
        MapInputs in;
        in.campaign = campaign_.get();
        in.gameState = &game_->gameState();
        in.cheatsOn = store::selectCheatsOn(store_->getState());
        const MapPicture map = drawMap(in, 256, std::nullopt);
        const Xy at = where(map);
        return picture.click({at.x - view_.scroll->x, at.y - view_.scroll->y});
    }

    std::unique_ptr<store::Store> store_;
    MapView view_;
};

TEST_F(MapDialogTest, ClickingACharacterSwopsToItAndKeepsTheMapOpen) {
    store_->dispatch(store::actions::goToSubmenu("map"));
    const bool used = click([](const MapPicture& map) {
        for (const MapHotspot& spot : map.hotspots) {
            if (spot.target == "wendle") {
                return middleOf(spot.outline);
            }
        }
        return Xy{};
    });
    EXPECT_TRUE(used);
    EXPECT_EQ(game_->gameState().currentCharacterName, CharacterName::wendle);
    EXPECT_EQ(store_->getState().gameMenus.openMenus.front().menuId, "map");
}

TEST_F(MapDialogTest, AClickOnNothingIsLeftToTheDialogWhichGoesBack) {
    EXPECT_FALSE(click([](const MapPicture&) { return Xy{1, 1}; }));
    EXPECT_EQ(game_->gameState().currentCharacterName, CharacterName::tibbit);
}

TEST_F(MapDialogTest, WithCheatsClickingACellSelectsItsRoomMovesThereAndClosesTheMap) {
    store::StoreEnvironment environment;
    environment.launchParameters.set("cheats", "1");
    store_ = store::createStore(environment);
    store_->dispatch(store::actions::goToSubmenu("map"));
    const bool used = click([](const MapPicture& map) {
        for (const MapHotspot& spot : map.hotspots) {
            if (spot.kind == MapHotspot::Kind::room && spot.target == "annex") {
                return middleOf(spot.outline);
            }
        }
        return Xy{};
    });
    EXPECT_TRUE(used);
    EXPECT_EQ(store_->getState().debug.selectedRoomId, "annex");
    EXPECT_EQ(game_->currentRoom()->id, "annex");
    const auto& menus = store_->getState().gameMenus.openMenus;
    EXPECT_TRUE(menus.empty() || menus.front().menuId != "map");
}

TEST(MapColours, UnknownHuesFailAndUnlistedPlanetsGetTheShadowBand) {
    EXPECT_EQ(hintColours("cyan", ui::Theme::zx).hint, ui::uiColour("zxCyan"));
    EXPECT_EQ(hintColours("white", ui::Theme::quince).darker, ui::uiColour("quinceGrey2"));
    try {
        hintColours("purple", ui::Theme::colourised);
        FAIL() << "expected a failure";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "unknown hue");
    }
    const PlanetScenery elsewhere = planetScenery("nowhere", ui::Theme::colourised);
    EXPECT_EQ(elsewhere.band, ui::uiColour("shadow"));
    EXPECT_FALSE(elsewhere.text || elsewhere.background);
}

} // namespace
} // namespace tw::map
