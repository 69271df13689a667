// Building the sprite-sheet browser's scene from the option's frame table and its prepared sheet.
#include "app/developer_pages/sprites_page.h"

#include "app/developer_pages/display_p3.h"
#include "app/developer_pages/page_builder.h"
#include "render/colour/machine_colours.h"
#include "render/colour/option_palette.h"
#include "render/sprites/sheet_overrides.h"
#include "render/sprites/sprite_assets.h"
#include "support/error_chain.h"

#include <algorithm>

namespace tw::app {

namespace {

// Builds the browser's scene anew on each draw: a scrolled column of palette, font, sheet,
// animations and sprite list, then a fixed toolbar, then a box for the swatch under the pointer.
// The frame table and sheet texture are loaded first and kept between draws until the option or
// the overrides change. The sections share one PageBuilder, whose cursor carries the layout from
// each to the next, so their order sets their places. The palette hands back the hovered swatch's
// lines and the sheet hands back its top, which the toolbar and the hover box use afterwards.
constexpr std::uint32_t headingColour = 0xffff40;
constexpr std::uint32_t dimColour = 0xa0a0a0;
constexpr std::uint32_t frameColour = 0x606060;
constexpr std::uint32_t matchColour = 0xff40ff;
// Must equal the number of lines draw puts in the toolbar, since the toolbar's height and the
// content's start come from it.
constexpr double toolbarLines = 4;
constexpr double swatchWidth = 136;
constexpr double swatchHeight = 12;

std::shared_ptr<gfx::Texture> sheetTexture(const sprites::RgbaImage& image) {
    gfx::Image pixels;
    pixels.width = image.width;
    pixels.height = image.height;
    pixels.pixels = image.pixels;
    return std::make_shared<gfx::Texture>(pixels);
}

bool isLeftOut(std::string_view colour) {
    return colour == "replaceLight" || colour == "replaceDark" || colour == "ss_alphaKey" || colour == "ss_background";
}

// The casts cut fractions off, so (12.9, 3.2) reads "(12, 3)", the pixel that holds the point.
std::string pointText(double x, double y) {
    return "(" + std::to_string(static_cast<int>(x)) + ", " + std::to_string(static_cast<int>(y)) + ")";
}

/// The swatches; returns the lines of the one under `pointer` (in the content's pixels): its name, hex value and
/// Display P3 form.
std::vector<std::string> palette(PageBuilder& page, const sprites::FrameTable& table, const Xy& screen,
                                 const std::optional<Xy>& pointer) {
    page.line("Palette", headingColour, true);
    const render::OptionPalette colours(table.meta);
    std::vector<std::string> names;
    // Two passes over the same names put the plain colours first and the "swop_" and "shadow_"
    // ones after them, each group keeping the order names() gives.
    for (const bool effects : {false, true}) {
        for (const std::string& name : colours.names()) {
            const bool effect = name.starts_with("swop_") || name.starts_with("shadow_");
            if (effect == effects && !isLeftOut(name)) {
                names.push_back(name);
            }
        }
    }
    // On a screen 640 wide, (640 - 8) / 136 is about 4.6, so four swatches fit in a row. The
    // minimum of one prevents a division by zero on a narrow screen.
    const int perRow = std::max(1, static_cast<int>((screen.x - 8) / swatchWidth));
    const double top = page.y();
    const double rowHeight = swatchHeight + 2 * page.lineHeight() + 4;
    std::vector<std::string> hovered;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const double x = 4 + static_cast<double>(i % perRow) * swatchWidth;
        const double y = top + static_cast<double>(i / perRow) * rowHeight;
        const render::Rgb colour = colours.colour(names[i]);
        page.fill({x, y, swatchWidth - 8, swatchHeight}, colour);
        page.outline({x, y, swatchWidth - 8, swatchHeight}, dimColour);
        page.textAt(names[i], x, y + swatchHeight + 2);
        page.textAt(render::hexColour(colour), x, y + swatchHeight + 2 + page.lineHeight(), dimColour);
        // The hit area takes in the swatch and its two text lines but not the 8 pixels to the
        // right or the 4 below, so at most one swatch is hovered. It is tested even for swatches
        // the builder leaves out.
        if (pointer && pointer->x >= x && pointer->x < x + swatchWidth - 8 && pointer->y >= y &&
            pointer->y < y + rowHeight - 4) {
            hovered = {names[i], render::hexColour(colour), displayP3Text(colour)};
        }
    }
    // The swatches were placed without moving the cursor, so it is moved here past all rows, a
    // part-filled one included. With no names the gap is 0.
    page.gap(static_cast<double>((names.size() + perRow - 1) / perRow) * rowHeight);
    return hovered;
}

/// The hovered swatch's lines in a box beside the pointer (in page pixels), kept on the screen.
void hoverBox(PageBuilder& box, const std::vector<std::string>& lines, const Xy& pointer, const Xy& screen,
              double advance) {
    std::size_t longest = 0;
    for (const std::string& line : lines) {
        longest = std::max(longest, line.size());
    }
    const double width = static_cast<double>(longest) * advance + 8;
    const double height = static_cast<double>(lines.size()) * box.lineHeight() + 6;
    // Moves the box back when it would pass the right edge: a 38-character line with an advance of
    // 8 makes it 312 wide, so on a 640-wide screen x is at most 328. The inner maximum keeps the
    // upper bound from falling below 0, which std::clamp does not allow; a box wider than the
    // screen then starts at 0.
    const double x = std::clamp(pointer.x + 8, 0.0, std::max(0.0, screen.x - width));
    const double y = std::clamp(pointer.y + 12, 0.0, std::max(0.0, screen.y - height));
    box.fill({x, y, width, height}, 0x000000);
    box.outline({x, y, width, height}, 0xffffff);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        box.textAt(lines[i], x + 4, y + 3 + static_cast<double>(i) * box.lineHeight(), i == 0 ? 0xffffff : dimColour);
    }
}

void fontSpecimen(PageBuilder& page) {
    page.line("Font", headingColour, true);
    const std::string lines[] = {
        "The quick brown fox jumps over the lazy dog", "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG",
        "0123456789 !?.,:;'\"()+-*/=%&#@",
        "\xee\x80\xa0 \xee\x80\xa1 \xee\x80\xa2 \xe2\x9e\xa1 \xe2\x86\x91 \xe2\x86\x93 \xe2\x99\xa5"};
    for (const bool doubleHeight : {false, true}) {
        for (const std::string& text : lines) {
            page.line(text, 0xffffff, doubleHeight);
        }
    }
    // Taken before the line moves the cursor, so that the rule can be placed on the line's last
    // pixel row. Its width counts the text's 18 characters at 8 pixels each, 144 in all.
    const double y = page.y();
    page.line("An underlined line");
    page.fill({page.x(), y + page.lineHeight() - 1, 18 * 8, 1}, 0xffffff);
}

void sheet(PageBuilder& page, const sprites::FrameTable& table, const std::shared_ptr<gfx::Texture>& texture,
           const SpritesPageState& state, double& sheetTop) {
    page.line("Sheet", headingColour, true);
    // Read after the heading, so it is the image's own top edge; draw subtracts it to turn the
    // pointer into sheet pixels.
    sheetTop = page.y();
    page.image(texture, table.height);
    for (const auto& [id, frame] : table.frames) {
        // An empty filter has to be ruled out first, because find returns 0 for an empty string
        // and every frame would match. The match is a case-sensitive search anywhere in the id.
        const bool match = !state.filter.text.empty() && id.find(state.filter.text) != std::string::npos;
        page.outline(
            {page.x() + frame.x, sheetTop + frame.y, static_cast<double>(frame.w), static_cast<double>(frame.h)},
            match ? matchColour : frameColour);
    }
    page.gap(4);
}

void animations(PageBuilder& page, const sprites::FrameTable& table) {
    page.line("Animations", headingColour, true);
    for (const auto& [id, animation] : table.animations) {
        std::string text = id + ": " + std::to_string(animation.frames.size()) + " frames, speed: ";
        char speed[32];
        // With %g a speed of 0.5 reads "0.5", where std::to_string would give "0.500000".
        std::snprintf(speed, sizeof speed, "%g", animation.animationSpeed);
        text += speed;
        // Finds the first frame id the table lacks; the line then turns red and names that one,
        // even if more are absent.
        const auto missing = std::find_if(animation.frames.begin(), animation.frames.end(),
                                          [&](const std::string& frame) { return !table.frames.contains(frame); });
        if (missing != animation.frames.end()) {
            text += " missingFrame: " + *missing;
        }
        page.line(text, missing != animation.frames.end() ? 0xff6060 : 0xffffff);
    }
    page.gap(4);
}

void spriteList(PageBuilder& page, const sprites::FrameTable& table, const SpritesPageState& state) {
    page.line("Sprites", headingColour, true);
    for (const auto& [id, frame] : table.frames) {
        std::string text = id + " " + std::to_string(frame.w) + "x" + std::to_string(frame.h) + " ";
        text += frame.pivot ? "pivot " + pointText(frame.pivot->x, frame.pivot->y) : std::string("no pivot");
        text += " at " + pointText(frame.x, frame.y);
        // The same test as on the sheet, so a match is coloured alike in both places.
        const bool match = !state.filter.text.empty() && id.find(state.filter.text) != std::string::npos;
        page.line(text, match ? matchColour : 0xffffff);
    }
}

} // namespace

std::vector<render::SpriteOption> spritesPageOptions() {
    // Cubewright is listed twice, and only the uncolourised flag tells the entries apart, which is
    // why the label has to look at the flag before the name.
    return {{"Cubewright", false}, {"Cubewright", true}, {"Quince", false}, {"Debug", false}};
}

std::string spriteOptionLabel(const render::SpriteOption& option) {
    return option.uncolourised ? "Speccy" : option.name;
}

void SpritesPage::load(const std::string& optionName) {
    const std::uint64_t overrides = sprites::SheetOverrides::instance().generation();
    // Runs on each draw, so it returns early unless the option or the override generation has
    // changed. Only the name is compared: both Cubewright entries share one table and sheet.
    if (loadedOption_ == optionName && loadedOverrides_ == overrides) {
        return;
    }
    try {
        table_ = sprites::loadFrameTable(optionName);
        sheet_ = sheetTexture(sprites::loadPreparedSheet(optionName));
    } catch (const std::exception&) {
        // The table may already be the new one while the sheet is still the old, so the key is
        // cleared to make the next call load both again.
        loadedOption_.clear();
        throwWithCause("the sprite browser could not load the " + optionName + " sheet");
    }
    loadedOption_ = optionName;
    loadedOverrides_ = overrides;
}

gfx::Node& SpritesPage::draw(const SpritesPageState& state, const Xy& screen) {
    load(state.option.name);
    root_ = std::make_unique<gfx::Node>("SpritesPage");
    auto* content = root_->add(std::make_unique<gfx::Node>("content"));
    const double toolbarHeight = toolbarLines * (font_.glyphHeight() + 2) + 6;
    // Content pixel 0 lies just under the toolbar when unscrolled. With glyphs 8 high the toolbar
    // is 4 * 10 + 6 = 46 pixels, so scrolling by 200 puts the content at -154.
    content->position = {0, toolbarHeight - state.scrollY};
    // The band is in content pixels and so moves with the scroll; the 32 extra pixels above it
    // keep items that are partly scrolled off.
    PageBuilder page(font_, *content, state.scrollY - 32, state.scrollY + screen.y);
    std::optional<Xy> contentPointer;
    // A pointer over the toolbar gives no content position, so swatches scrolled beneath it do not
    // react. Below it, with a 46-pixel toolbar and a scroll of 200, screen y 100 becomes content y
    // 254.
    if (state.pointer && state.pointer->y >= toolbarHeight) {
        contentPointer = Xy{state.pointer->x, state.pointer->y - toolbarHeight + state.scrollY};
    }
    swatchHover_ = palette(page, table_, screen, contentPointer);
    fontSpecimen(page);
    double sheetTop = 0;
    sheet(page, table_, sheet_, state, sheetTop);
    animations(page, table_);
    spriteList(page, table_, state);
    // The cursor has passed every section, shown or not, so this is the whole page's height with
    // the toolbar included.
    height_ = page.y() + toolbarHeight;

    // The toolbar over the scrolled content, pinned to the top.
    auto* toolbar = root_->add(std::make_unique<gfx::Node>("toolbar"));
    PageBuilder bar(font_, *toolbar);
    bar.fill({0, 0, screen.x, toolbarHeight}, 0x202020);
    bar.line("F10 to cycle skins, or choose: " + spriteOptionLabel(state.option), 0xffffff);
    bar.line("Upscale: " + std::to_string(state.upscale) + " (keys 1-8)    " + std::to_string(table_.frames.size()) +
                 " sprites, " + std::to_string(table_.animations.size()) + " animations",
             dimColour);
    const bool overridden = sprites::SheetOverrides::instance().image(state.option.name) != nullptr;
    std::string name = overridden ? "(overridden)" : sprites::sheetImageAsset(state.option.name);
    // Only an asset path is cut down to its file name; the override note is kept whole.
    if (const auto slash = name.rfind('/'); !overridden && slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    const std::string filterLabel = "Filter: ";
    // Kept before the line moves the cursor, so that the caret lands on the filter's own line.
    const double filterY = bar.y();
    const bool placeholder = state.filter.text.empty();
    bar.line(filterLabel + (placeholder ? std::string("texture id...") : state.filter.text) + "    " + name,
             placeholder       ? dimColour
             : state.filtering ? headingColour
                               : 0xffffff);
    if (state.filtering) {
        // The label's 8 characters come before the caret's column: with an advance of 8 and the
        // margin at 4, column 3 puts it at 4 + 8 * 11 = 92.
        const double caretX =
            bar.x() + font_.advance() * static_cast<double>(filterLabel.size() + ui::caretColumn(state.filter));
        bar.fill({caretX, filterY, 1, bar.lineHeight()}, headingColour);
    }
    std::string actions = "\xe2\xac\x87 Download (D)";
    if (state.option.name == "Quince") {
        actions += overridden ? "    x Clear override (Delete)" : "    \xe2\xac\x86 Override (drop a WebP/PNG here)";
    }
    actions += "    \xe2\xac\x86 Top (Home)";
    if (state.pointer) {
        // The 4 is the builder's starting left margin, where the sheet is drawn. With a 46-pixel
        // toolbar, a scroll of 500 and the sheet's top at 700, the pointer at (104, 300) reads
        // (100, 54).
        const double sheetX = state.pointer->x - 4;
        const double sheetY = state.pointer->y - toolbarHeight + state.scrollY - sheetTop;
        if (sheetX >= 0 && sheetY >= 0 && sheetX < table_.width && sheetY < table_.height) {
            actions += "    " + pointText(sheetX, sheetY);
        }
    }
    bar.line(actions, dimColour);
    // Lines are present only when the pointer gave a content position, so it has a value here. The
    // box's node is added last to lie over the toolbar as well.
    if (!swatchHover_.empty()) {
        auto* hover = root_->add(std::make_unique<gfx::Node>("swatchHover"));
        PageBuilder box(font_, *hover);
        hoverBox(box, swatchHover_, *state.pointer, screen, font_.advance());
    }
    return *root_;
}

} // namespace tw::app
