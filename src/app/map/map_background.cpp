// The map's bands and the market area.
#include "app/map/map_background.h"

#include "app/map/map_colours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace tw::map {

namespace {

/// How far a title sits into its band: a block at the interface's size.
double titleInset(double upscale) {
    return 8 * upscale;
}

ui::PictureText titleText(const std::string& title, Xy at, const std::optional<ui::Rgb>& colour, double upscale) {
    ui::PictureText text{{{title, std::nullopt, std::nullopt}}, at};
    text.style = ui::LineStyle::doubleHeight;
    text.colour = colour.value_or(ui::uiColour("white"));
    text.scale = upscale;
    return text;
}

/// A band from `top` down to the picture's bottom in the planet's colour, its title (if any) near its top.
void addBand(std::vector<ui::PictureShape>& shapes, const MapBackgroundInputs& in, const std::string& planet,
             const std::string& title, double top) {
    const PlanetScenery scenery = planetScenery(planet, in.theme);
    shapes.push_back(ui::PicturePolygon{{{0, top}, {in.size.x, top}, in.size, {0, in.size.y}}, scenery.band});
    if (!title.empty()) {
        const double a = titleInset(in.upscale);
        shapes.push_back(titleText(title, {8 + 2 * a, top + 16 + 2 * a}, scenery.text, in.upscale));
    }
}

double cross(Xy o, Xy a, Xy b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// The convex hull of the points (monotone chain), counter-clockwise on the screen.
std::vector<Xy> hull(std::vector<Xy> points) {
    std::sort(points.begin(), points.end(), [](Xy a, Xy b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Xy> out(2 * points.size());
    std::size_t k = 0;
    for (const Xy& p : points) {
        while (k >= 2 && cross(out[k - 2], out[k - 1], p) <= 0) {
            --k;
        }
        out[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(out[k - 2], out[k - 1], points[i]) <= 0) {
            --k;
        }
        out[k++] = points[i];
    }
    out.resize(k > 1 ? k - 1 : k);
    return out;
}

/// The castle side's bands; none when a room they are placed by is not on the map.
std::optional<std::vector<ui::PictureShape>> originalBands(const MapBackgroundInputs& in) {
    // Half-way between two rooms: the first cell's origin and the second's lifted by one grid step in x and y.
    const auto between = [&](const std::string& first, const std::string& second) -> std::optional<double> {
        const auto a = in.cellOrigin(first);
        const auto b = in.cellOrigin(second);
        if (!a || !b) {
            return std::nullopt;
        }
        return (a->y + b->y - 48) / 2;
    };
    const auto castle = between("finalroom/*", "grimhold83tofreedom/*");
    const auto moonbase = between("grimhold87crown/*", "moonbase35/*");
    const auto escape = between("moonbase4/*", "grimhold62fish/right");
    const auto jail = between("grimhold24/*", "grimhold1tibbit/*");
    std::vector<Xy> marketCorners;
    for (const char* room :
         {"grimhold44market", "grimhold45market", "grimhold48market", "grimhold53market", "grimhold52market"}) {
        const auto origin = in.cellOrigin(std::string(room) + "/*");
        if (!origin) {
            return std::nullopt;
        }
        // The projected corners of the cell's floor and of its top, each widened by half the outline's 12 units
        // all round: the outline, in the area's own colour, pads the area around its rooms.
        for (const Xy corner : std::array<Xy, 6>{{{0, 0}, {-48, -24}, {48, -24}, {0, -48}, {-48, -60}, {48, -60}}}) {
            for (int step = 0; step < 8; ++step) {
                const double angle = std::numbers::pi * step / 4;
                marketCorners.push_back(
                    {origin->x + corner.x + 6 * std::cos(angle), origin->y + corner.y + 6 * std::sin(angle)});
            }
        }
    }
    if (!castle || !moonbase || !escape || !jail) {
        return std::nullopt;
    }
    std::vector<ui::PictureShape> shapes;
    addBand(shapes, in, "freedom", "Freedom", 0);
    addBand(shapes, in, "grimhold", "Castle Grimhold", *castle);
    addBand(shapes, in, "moonbase", "Moonbase", *moonbase);
    addBand(shapes, in, "grimhold", "Grimhold escape", *escape);
    const std::vector<Xy> market = hull(marketCorners);
    const PlanetScenery marketScenery = planetScenery("market", in.theme);
    shapes.push_back(ui::PicturePolygon{market, marketScenery.band});
    const auto top = std::min_element(market.begin(), market.end(), [](Xy a, Xy b) { return a.y < b.y; });
    shapes.push_back(
        titleText("Market", {top->x, top->y + 16 + 2 * titleInset(in.upscale)}, marketScenery.text, in.upscale));
    addBand(shapes, in, "jail", "Jail", *jail);
    return shapes;
}

} // namespace

std::vector<ui::PictureShape> mapBackground(const MapBackgroundInputs& in) {
    static const std::map<std::string, std::string, std::less<>> titles{
        {"grimhold", "Grimhold"}, {"jail", "Grimhold"}, {"inkdeep", "Inkdeep"}, {"sandmere", "Sandmere"},
        {"moonbase", "Moonbase"}, {"market", "Market"}, {"safari", "Safari"},   {"penitentiary", "Penitentiary"}};
    std::vector<ui::PictureShape> shapes;
    static const std::array<std::string_view, 4> slavePlanets{"penitentiary", "inkdeep", "sandmere", "safari"};
    if (in.originalCampaign && std::find(slavePlanets.begin(), slavePlanets.end(), in.planet) == slavePlanets.end()) {
        if (auto bands = originalBands(in)) {
            return std::move(*bands);
        }
    }
    const auto title = titles.find(in.planet);
    addBand(shapes, in, in.planet, title != titles.end() ? title->second : std::string(), 0);
    return shapes;
}

} // namespace tw::map
