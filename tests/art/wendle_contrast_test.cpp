// Wendle stays visible against the floor of every room: recoloured as each planet, hue and shade recolours the
// sheet, no more than 30 % of its pixels come near the colours the floor mostly takes.
#include "render/colour/colour_plan.h"
#include "render/sprites/sprite_assets.h"
#include "support/asset_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace tw::render {
namespace {

// For each planet, hue and shade the test makes the room's colour plan, turns it into lookup
// tables and runs the floor tile and three Wendle frames through them. Floor colours that cover at
// least a tenth of the tile are compared with Wendle's pixels, and pixels too close to one of them
// count as lost. Decoded sheets are kept for the whole run, and a room's ambient tables are shared
// by the frames drawn in it.
struct Sheet {
    sprites::FrameTable table;
    sprites::RgbaImage image;
};

// The caller holds one option's sheet while asking for another's. That works because adding to a
// std::map does not move its existing entries, so references handed out earlier stay valid.
const Sheet& sheetOf(const std::string& option) {
    static std::map<std::string, Sheet> sheets;
    auto found = sheets.find(option);
    if (found == sheets.end()) {
        found = sheets
                    .emplace(option, Sheet{sprites::loadFrameTable(option),
                                           sprites::decodeImage(
                                               loadAsset(sprites::sheetImageAsset(sprites::sheetNameFor(option))))})
                    .first;
    }
    return found->second;
}

// The plan is held by reference and must outlive this object. The ambient tables keep the plan's
// order, which is the order they are applied in.
struct RoomLuts {
    const ColourPlan& plan;
    std::vector<gfx::Image> ambient;

    explicit RoomLuts(const ColourPlan& roomPlan) : plan(roomPlan) {
        for (const auto& entry : plan.ambient) {
            ambient.push_back(entry.lutType == LutType::sparse ? buildSparseLut(entry.swops)
                                                               : buildVoronoiLut(entry.swops));
        }
    }
};

/// A frame's opaque pixels as the room's sheet shows them: its texture-specific swops in order, then the
/// ambient ones unless an entry keeps them off.
std::vector<Rgb> recolouredPixels(const Sheet& sheet, const RoomLuts& room, const std::string& id) {
    std::vector<gfx::Image> own;
    bool dodge = false;
    for (const auto& entry : room.plan.textureSpecific) {
        if (entry.textureIds(id)) {
            own.push_back(buildSparseLut(entry.swop.swops));
            // One matching entry that dodges the ambient swops keeps them off the frame, whatever
            // the other matches say.
            dodge = dodge || entry.dodgeAmbient;
        }
    }
    std::vector<const gfx::Image*> luts;
    // The pointers are taken only once `own` is complete, since a later push_back could move the
    // images and leave them dangling.
    for (const auto& lut : own) {
        luts.push_back(&lut);
    }
    if (!dodge) {
        for (const auto& lut : room.ambient) {
            luts.push_back(&lut);
        }
    }
    const sprites::Frame& frame = sheet.table.frames.at(id);
    std::vector<Rgb> pixels;
    for (int y = frame.y; y < frame.y + frame.h; ++y) {
        for (int x = frame.x; x < frame.x + frame.w; ++x) {
            const auto* p = sheet.image.at(x, y);
            // Pixels that are not fully opaque are left out, so the size of the result is the
            // count of opaque pixels and the shares below are taken of that.
            if (p[3] != 255) {
                continue;
            }
            std::uint32_t rgba = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (p[2] << 8) | 0xffu;
            // Each table is given the colour the one before it produced, so changing their order
            // can change the result.
            for (const gfx::Image* lut : luts) {
                rgba = applyLut(*lut, rgba);
            }
            // Dropping the alpha byte turns 0x336699ff into the Rgb 0x336699.
            pixels.push_back(rgba >> 8);
        }
    }
    return pixels;
}

// This is the straight-line distance between two colours with channels from 0 to 255. Colours 24
// apart in red and 32 in green are 40 apart, just outside the limit used below.
double distance(Rgb a, Rgb b) {
    const auto channel = [](Rgb c, int shift) { return double((c >> shift) & 0xff); };
    return std::hypot(channel(a, 16) - channel(b, 16), channel(a, 8) - channel(b, 8), channel(a, 0) - channel(b, 0));
}

class WendleContrast : public testing::TestWithParam<std::string> {};

TEST_P(WendleContrast, MostOfWendleDiffersFromTheFloorInEveryRoom) {
    const std::string option = GetParam();
    const Sheet& sheet = sheetOf(option);
    // The plan takes Cubewright's palette whichever option is under test.
    const OptionPalette cubewright(sheetOf("Cubewright").table.meta);
    for (const Planet planet : {Planet::grimhold, Planet::jail, Planet::sandmere, Planet::inkdeep, Planet::penitentiary,
                                Planet::safari, Planet::moonbase, Planet::market}) {
        for (const std::string hue : {"white", "yellow", "magenta", "cyan", "green"}) {
            for (const RoomShade shade : {RoomShade::basic, RoomShade::dimmed}) {
                const ColourPlan plan = colourPlanFor(planet, {hue, shade}, option, cubewright);
                const RoomLuts luts(plan);
                const std::string name(enumName(planet));
                std::string floorId = name + ".floor";
                // A dimmed room uses the planet's dark floor if the sheet has one, and otherwise
                // the ordinary tile under the dimmed plan.
                if (shade == RoomShade::dimmed && sheet.table.frames.contains(name + ".dark.floor")) {
                    floorId = name + ".dark.floor";
                }
                const std::vector<Rgb> floor = recolouredPixels(sheet, luts, floorId);
                std::map<Rgb, int> counts;
                for (const Rgb c : floor) {
                    ++counts[c];
                }
                std::vector<Rgb> floorColours;
                for (const auto& [colour, count] : counts) {
                    // Multiplying avoids rounding: of 512 floor pixels, 52 in one colour are
                    // enough and 51 are not.
                    if (count * 10 >= int(floor.size())) {
                        floorColours.push_back(colour);
                    }
                }
                const std::string room = name + " " + hue + (shade == RoomShade::dimmed ? " dimmed" : " basic");
                for (const char* id : {"wendle.walking.d2.2", "wendle.walking.d4.2", "wendle.walking.d6.2"}) {
                    const std::vector<Rgb> wendle = recolouredPixels(sheet, luts, id);
                    int lost = 0;
                    for (const Rgb c : wendle) {
                        for (const Rgb f : floorColours) {
                            if (distance(c, f) < 40) {
                                ++lost;
                                // A pixel close to several floor colours is lost only once.
                                break;
                            }
                        }
                    }
                    // The limit is strict: of 200 pixels, 59 lost pass and 60 fail. A frame
                    // without opaque pixels fails too, as 0 is not below 0.
                    EXPECT_LT(lost * 10, int(wendle.size()) * 3)
                        << option << " " << id << " blends into the floor of a " << room << " room: " << lost << " of "
                        << wendle.size() << " pixels";
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Options, WendleContrast, testing::Values("Cubewright", "Quince"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace tw::render
