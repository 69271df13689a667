// Loading the original sheets and building a room's recoloured sheet: cells grouped by the filters they go
// through, packed into one 1024 x 1024 target and drawn there through lookup-table filters in one pass.
#include "render/colour/room_spritesheets.h"

#include "render/colour/effect_filters.h"
#include "render/sprites/sheet_overrides.h"
#include "render/sprites/sprite_assets.h"
#include "support/error_chain.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace tw::render {

namespace {

// Loads an option's sheet and bakes a recoloured copy of it for each room. loadImage must succeed
// for an option before rebuild; it leaves the original texture, the frame table and the Cubewright
// palette as shared members. rebuild gives ids cells keyed by filter group and source rectangle,
// packs the cells, draws them through each group's filters into a new texture, and wraps that with
// the moved frames as the room's sheet. The two sheet accessors throw until their sheet exists.
constexpr int sheetSize = 1024;
// Texels left clear between neighbouring cells and along the sheet's border.
constexpr int packingMargin = 2;

gfx::Image toImage(const sprites::RgbaImage& image) {
    gfx::Image result;
    result.width = image.width;
    result.height = image.height;
    result.pixels = image.pixels;
    return result;
}

std::unordered_map<std::string, sprites::Frame> tableCells(const sprites::FrameTable& table) {
    std::unordered_map<std::string, sprites::Frame> cells;
    for (const auto& [id, frame] : table.frames) {
        cells.emplace(id, frame);
    }
    return cells;
}

// One rectangle to draw: `key` names the filter group, `source` is its place on the original
// sheet, and packCells fills in the position on the room sheet.
struct Cell {
    std::string key;
    sprites::Frame source;
    int x = 0;
    int y = 0;
    bool placed = false;
};

// Names the filters an id needs, so that ids with equal keys can share a group. Shadows, masks and
// HUD sprites bypass the plan's swops. Other ids list the matching texture-specific entries, each
// followed by a comma: matches 0 and 2 give "base:0,2,", no match gives "base:". rebuild parses
// this text again, so the two must change together.
std::string baseGroupKey(std::string_view id, const ColourPlan& plan) {
    if (id.starts_with("shadow.")) {
        return "copy:shadow";
    }
    if (id.starts_with("shadowMask.")) {
        return "copy:shadowMask";
    }
    if (id.starts_with("hud.")) {
        return "copy:hud";
    }
    std::string key = "base:";
    for (std::size_t i = 0; i < plan.textureSpecific.size(); ++i) {
        if (plan.textureSpecific[i].textureIds(id)) {
            key += std::to_string(i) + ",";
        }
    }
    return key;
}

// Rows across the width, group by group and each group's tallest cells first; a row is as tall as its tallest
// cell. Returns the height used. Each group is drawn through its filters in a layer as large as its cells'
// bounds, so keeping a group's cells together keeps those layers to a strip of the sheet instead of all of it.
int packCells(std::vector<Cell>& cells) {
    std::sort(cells.begin(), cells.end(),
              [](const Cell& a, const Cell& b) { return std::tie(a.key, b.source.h) < std::tie(b.key, a.source.h); });
    int x = packingMargin;
    int y = packingMargin;
    int rowHeight = 0;
    for (Cell& cell : cells) {
        if (x + cell.source.w > sheetSize - packingMargin && x > packingMargin) {
            y += rowHeight + packingMargin;
            x = packingMargin;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, cell.source.h);
        cell.x = x;
        cell.y = y;
        cell.placed = true;
        x += cell.source.w + packingMargin;
    }
    return y + rowHeight + packingMargin;
}

} // namespace

bool RoomSpritesheets::isTextureLoaded(std::string_view optionName) const {
    return original_ && loadedOption_ == sprites::sheetNameFor(optionName) &&
           loadedOverrides_ == sprites::SheetOverrides::instance().generation();
}

RoomSpritesheets::PreparedImage RoomSpritesheets::prepared(const std::string& sheet) {
    PreparedImage result{sprites::loadFrameTable(sheet), sprites::loadPreparedSheet(sheet), Json()};
    result.cubewrightMeta = sheet == "Cubewright" ? result.table.meta : sprites::loadFrameTable("Cubewright").meta;
    return result;
}

void RoomSpritesheets::prepareImage(std::string_view optionName) {
    const std::string sheet = sprites::sheetNameFor(optionName);
    if (isTextureLoaded(optionName) || (preparing_.valid() && preparingOption_ == sheet &&
                                        preparingOverrides_ == sprites::SheetOverrides::instance().generation())) {
        return;
    }
    preparingOption_ = sheet;
    preparingOverrides_ = sprites::SheetOverrides::instance().generation();
    preparing_ = std::async(std::launch::async, prepared, sheet);
}

void RoomSpritesheets::loadImage(gfx::Renderer& /*renderer*/, std::string_view optionName) {
    if (isTextureLoaded(optionName)) {
        return;
    }
    const std::string sheet = sprites::sheetNameFor(optionName);
    const std::uint64_t overrides = sprites::SheetOverrides::instance().generation();
    try {
        const bool usePrepared = preparing_.valid() && preparingOption_ == sheet && preparingOverrides_ == overrides;
        PreparedImage image = usePrepared ? preparing_.get() : prepared(sheet);
        table_ = std::move(image.table);
        original_ = std::make_shared<gfx::Texture>(toImage(image.image));
        cubewright_ = OptionPalette(image.cubewrightMeta);
    } catch (const std::exception&) {
        original_.reset();
        throwWithCause("failed to load spritesheet from " + sprites::sheetImageAsset(sheet));
    }
    loadedOption_ = sheet;
    loadedOverrides_ = overrides;
    roomSheet_.reset();
    originalSheet_ = std::make_unique<SpriteSheet>(original_, table_, tableCells(table_), SpriteOption{sheet, false},
                                                   table_.meta, ColourPlan{});
}

bool RoomSpritesheets::rebuild(gfx::Renderer& renderer, Planet planet, const RoomColor& roomColour,
                               const SpriteOption& option) {
    if (!isTextureLoaded(option.name)) {
        throw std::runtime_error("rebuild() requires loadImage() to have built the original sheet for \"" +
                                 option.name + "\" first");
    }
    const bool uncolourised = option.uncolourised && table_.meta.value("supportsUncolourised", false);
    auto builtFor = std::make_tuple(planet, roomColour.hue, roomColour.shade, option.name, uncolourised);
    if (roomSheet_ && builtFor_ == builtFor) {
        return false;
    }
    const Json& meta = uncolourised ? table_.uncolourisedMeta : table_.meta;
    const OptionPalette palette(meta);
    const ColourPlan plan = uncolourised ? uncolourisedColourPlan(cubewright_)
                                         : colourPlanFor(planet, roomColour, option.name, cubewright_);
    const VariantContext context{option.name, &meta, &palette, &cubewright_, planet, roomColour, uncolourised};

    std::map<std::string, std::optional<std::vector<SwopEntry>>> variantPlans;
    const auto planOf = [&](const std::string& group) -> const std::optional<std::vector<SwopEntry>>& {
        auto found = variantPlans.find(group);
        if (found == variantPlans.end()) {
            found = variantPlans.emplace(group, variantPlan(group, context)).first;
        }
        return found->second;
    };

    std::vector<Cell> cells;
    std::map<std::tuple<std::string, int, int, int, int>, std::size_t> cellOf;
    std::vector<std::pair<std::string, std::size_t>> idCells;
    const auto addCell = [&](const std::string& key, const sprites::Frame& frame, std::string id) {
        const auto slot = std::make_tuple(key, frame.x, frame.y, frame.w, frame.h);
        auto found = cellOf.find(slot);
        if (found == cellOf.end()) {
            found = cellOf.emplace(slot, cells.size()).first;
            cells.push_back({key, frame});
        }
        idCells.emplace_back(std::move(id), found->second);
    };
    for (const auto& [id, frame] : table_.frames) {
        addCell(baseGroupKey(id, plan), frame, id);
        for (const std::string& suffix : variantSuffixes()) {
            if (!variantAppliesTo(suffix, id)) {
                continue;
            }
            const std::string group = variantGroupName(suffix, id);
            if (planOf(group)) {
                addCell("variant:" + group, frame, id + "." + suffix);
            }
        }
    }
    // Ids point at cells by index, so remember each cell's key and source before packing reorders them.
    std::vector<std::tuple<std::string, int, int, int, int>> slots(cells.size());
    for (const auto& [slot, index] : cellOf) {
        slots[index] = slot;
    }
    // With every variant the cells outgrow one 1024 x 1024 sheet; the target grows in height rather than lose
    // the last (shortest) cells, which are the floor tiles and edges. It grows by powers of two, which keep texel
    // edges exact in texture coordinates: at other heights nearest sampling can pick a neighbouring texel.
    const int usedHeight = packCells(cells);
    int targetHeight = sheetSize;
    while (targetHeight < usedHeight) {
        targetHeight *= 2;
    }
    sheetHeight_ = targetHeight;
    std::map<std::tuple<std::string, int, int, int, int>, const Cell*> packed;
    for (const Cell& cell : cells) {
        packed.emplace(std::make_tuple(cell.key, cell.source.x, cell.source.y, cell.source.w, cell.source.h), &cell);
    }

    // Each group's tables are chained into one, so a group costs one filter pass whatever its number of swops.
    std::vector<gfx::Image> ambient;
    for (const SwopEntry& entry : plan.ambient) {
        ambient.push_back(lutFor(entry));
    }
    std::map<std::size_t, gfx::Image> specific;
    // The cells of each group, the groups in the order they first appear.
    std::vector<std::string> groupOrder;
    std::map<std::string, std::vector<const Cell*>> cellsOfGroup;
    for (const Cell& cell : cells) {
        if (!cell.placed) {
            continue;
        }
        std::vector<const Cell*>& grouped = cellsOfGroup[cell.key];
        if (grouped.empty()) {
            groupOrder.push_back(cell.key);
        }
        grouped.push_back(&cell);
    }
    // A fresh texture per room keeps the previous room's sheet intact for anything still holding it.
    auto target = std::make_unique<gfx::RenderTexture>(sheetSize, targetHeight);
    renderer.render(gfx::Node{}, *target, 0x00000000);
    // One group at a time, each with its own lookup-table texture made just before it is drawn and dropped just
    // after: the renderer holds a layer per filter pass of a drawing until the drawing is done, and all groups
    // at once would hold every group's table (a megabyte each) and a sheet-wide strip for every pass together.
    // The groups' cells do not overlap, so the order and the separate passes change nothing in the result.
    for (const std::string& key : groupOrder) {
        gfx::Node group(key);
        std::vector<const gfx::Image*> luts;
        std::vector<gfx::Image> variantLuts;
        if (key.starts_with("base:")) {
            bool dodge = false;
            std::string numbers = key.substr(5);
            for (std::size_t start = 0; start < numbers.size();) {
                const std::size_t comma = numbers.find(',', start);
                const std::size_t index = std::stoul(numbers.substr(start, comma - start));
                auto found = specific.find(index);
                if (found == specific.end()) {
                    found = specific.emplace(index, lutFor(plan.textureSpecific[index].swop)).first;
                }
                luts.push_back(&found->second);
                dodge = dodge || plan.textureSpecific[index].dodgeAmbient;
                start = comma + 1;
            }
            if (!dodge) {
                for (const gfx::Image& lut : ambient) {
                    luts.push_back(&lut);
                }
            }
        } else if (key.starts_with("variant:")) {
            for (const SwopEntry& entry : *planOf(key.substr(8))) {
                variantLuts.push_back(lutFor(entry));
            }
            for (const gfx::Image& lut : variantLuts) {
                luts.push_back(&lut);
            }
        }
        if (!luts.empty()) {
            group.filters.push_back(lutFilterFor(luts));
        } else if (uncolourised && key == "copy:shadow") {
            group.filters.push_back(std::make_shared<const gfx::Filter>(shadowCopyFilter()));
        } else if (uncolourised && key == "copy:shadowMask") {
            group.filters.push_back(std::make_shared<const gfx::Filter>(shadowMaskCopyFilter()));
        }
        for (const Cell* cell : cellsOfGroup[key]) {
            auto sprite = std::make_unique<gfx::Sprite>(
                gfx::TextureFrame{original_,
                                  {static_cast<double>(cell->source.x), static_cast<double>(cell->source.y),
                                   static_cast<double>(cell->source.w), static_cast<double>(cell->source.h)}});
            sprite->anchor = {0, 0};
            sprite->position = {static_cast<double>(cell->x), static_cast<double>(cell->y)};
            group.addChild(std::move(sprite));
        }
        renderer.render(group, *target, std::nullopt);
    }

    std::unordered_map<std::string, sprites::Frame> roomCells;
    for (const auto& [id, index] : idCells) {
        const auto found = packed.find(slots[index]);
        if (found == packed.end() || !found->second->placed) {
            continue;
        }
        // Variant ids carry their base frame's pivot and mirroring.
        const auto split = splitVariantId(id);
        sprites::Frame frame = table_.frames.find(split ? split->first : id)->second;
        frame.x = found->second->x;
        frame.y = found->second->y;
        roomCells.emplace(id, frame);
    }
    target_ = std::move(target);
    roomSheet_ = std::make_unique<SpriteSheet>(target_->texture(), table_, roomCells,
                                               SpriteOption{option.name, uncolourised}, meta, plan);
    builtFor_ = std::move(builtFor);
    return true;
}

const SpriteSheet& RoomSpritesheets::originalSpritesheet() const {
    if (!originalSheet_) {
        throw std::runtime_error("originalSpritesheet not available \u2014 loadImage() not yet completed");
    }
    return *originalSheet_;
}

// The reference lasts until the next rebuild, load of another sheet or invalidation replaces the
// sheet.
const SpriteSheet& RoomSpritesheets::spritesheetForCurrentRoom() const {
    if (!roomSheet_) {
        throw std::runtime_error("spritesheetForCurrentRoom not available \u2014 rebuild() not yet called");
    }
    return *roomSheet_;
}

// Clears the loaded mark together with the textures, since loadImage would otherwise return early.
// Both loadImage and rebuild must run again before a room sheet is available.
void RoomSpritesheets::invalidateBakedTextures() {
    loadedOption_.clear();
    original_.reset();
    originalSheet_.reset();
    roomSheet_.reset();
    target_.reset();
}

} // namespace tw::render
