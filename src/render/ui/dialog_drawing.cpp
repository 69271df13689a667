// Dialog layout and drawing.
#include "render/ui/dialog_drawing.h"

#include "render/ui/loading_border.h"
#include "render/ui/text_flow.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace tw::ui {

namespace {

// Lays a dialog out and builds its scene nodes, anew on each call. drawDialog first runs Layout
// over the blocks at the origin to learn their height, sizes the frame from that, and only then
// moves the body into place and shifts its item boxes to match. Layout decides positions and calls
// Painter, which makes the fills, glyph runs and sprites. Painter also remembers the sprites that
// face the pointer, since they can be turned only once the body's place is known. The block
// methods return the height they used, and Layout::blocks adds these up.
constexpr double blockPixels = 8;
constexpr double standardWidth = 256;
constexpr double standardHeight = 192;
constexpr double widestWide = 358.4;
constexpr double rowGap = 1;
constexpr double titleBarHeight = 20;

// Where the glyphs sit in a line of each style.
double glyphOffset(LineStyle style) {
    // Double-height glyphs are 16 pixels high in a pitch of 20, so 3 leaves one pixel under them.
    // The 8-pixel glyphs in a pitch of 10 get one pixel above and one below.
    return style == LineStyle::doubleHeight ? 3 : 1;
}

// Makes nodes and adds them to the parent it is given, with positions in that parent's space. It
// keeps a reference to the surface, which must outlive it. Its methods are const although drawing
// a sprite may record it, which is why the list of facing sprites is mutable.
class Painter {
public:
    explicit Painter(const DialogSurface& surface) : surface_(surface) {}

    void fill(gfx::Node& parent, const gfx::Rect& rect, Rgb colour, std::string label = "fill") const {
        // An empty or negative rectangle adds no node, so callers can pass a size that came out at
        // zero.
        if (rect.width <= 0 || rect.height <= 0) {
            return;
        }
        // One white texel is stretched from the rectangle's top-left corner to its full size; the
        // tint multiplies white and so gives the colour itself.
        auto fill =
            std::make_unique<gfx::Sprite>(gfx::TextureFrame{surface_.whitePixel, {0, 0, 1, 1}, {}}, std::move(label));
        fill->anchor = {0, 0};
        fill->position = {rect.x, rect.y};
        fill->scale = {rect.width, rect.height};
        fill->tint = colour;
        parent.addChild(std::move(fill));
    }

    /// Draws the cells from (x, y), the top of a line of the style; returns the width.
    double cells(gfx::Node& parent, const TextLine& line, double x, double y, LineStyle style) const {
        const double pitch = linePitch(style);
        const double advance = surface_.font->advance();
        // Backgrounds get a pass of their own before the glyphs, so that they lie under the text.
        // Neighbouring cells with an equal background share one rectangle: cells 3 to 6 at an
        // advance of 8 make one that starts at x + 24 and is 32 pixels wide.
        for (std::size_t i = 0; i < line.size();) {
            std::size_t end = i;
            while (end < line.size() && line[end].background == line[i].background) {
                ++end;
            }
            if (line[i].background) {
                fill(parent, {x + advance * static_cast<double>(i), y, advance * static_cast<double>(end - i), pitch},
                     *line[i].background, "background");
            }
            i = end;
        }
        for (std::size_t i = 0; i < line.size();) {
            std::size_t end = i;
            std::string text;
            while (end < line.size() && line[end].colour == line[i].colour) {
                text += line[end].glyph;
                ++end;
            }
            // A run of spaces has nothing to show and gets no node. Later runs do not shift,
            // because each is placed by its cell index.
            if (text.find_first_not_of(' ') != std::string::npos) {
                auto run = surface_.font->line(text, style == LineStyle::doubleHeight);
                run->position = {x + advance * static_cast<double>(i), y + glyphOffset(style)};
                run->tint = line[i].colour;
                parent.addChild(std::move(run));
            }
            i = end;
        }
        return advance * static_cast<double>(line.size());
    }

    /// The sprite's size when it can be drawn.
    std::optional<Xy> spriteSize(const SpriteSpec& spec) const {
        const render::SheetFrame* frame = firstFrame(spec);
        if (!frame) {
            return std::nullopt;
        }
        return Xy{frame->frame.frame.width, frame->frame.frame.height};
    }

    /// A sprite that turns to the pointer, drawn in its default look until its place on the screen is known.
    struct FacingSprite {
        gfx::Node* parent;
        gfx::Node* drawn;
        SpriteSpec spec;
        double x;
        double bottom;
    };

    /// Draws the sprite standing on (x, bottom), centred across x; `ink` is the colour of the text it stands with.
    void sprite(gfx::Node& parent, SpriteSpec spec, double x, double bottom, Rgb ink) const {
        if (!surface_.sheet) {
            return;
        }
        // The tint goes into the local copy before the sprite is remembered below, so that a
        // turned sprite drawn later keeps the ink of its text.
        if (surface_.twoTone && !spec.tint) {
            spec.tint = ink;
        }
        gfx::Node* drawn = draw(parent, spec, x, bottom);
        if (!spec.facesPointer.empty() && drawn) {
            facing_.push_back({&parent, drawn, spec, x, bottom});
        }
    }

    /// Turns the pointer-facing sprites, now that `offset` takes their parents' space to the screen; returns the
    /// walking sounds of those the pointer is over.
    std::vector<std::string> turnToPointer(const Xy& offset) const {
        std::vector<std::string> walking;
        for (const FacingSprite& sprite : facing_) {
            // The recorded place is in the parent's space and the pointer in the screen's, so the
            // offset is added for this test alone; the new sprite is drawn at the unshifted place.
            const SpriteSpec turned = turnedToPointer(sprite.spec, sprite.x + offset.x, sprite.bottom + offset.y);
            // When the look stays the same the first drawing is kept. Otherwise it is taken out
            // before the new one is drawn, or both would show.
            if (turned.id != sprite.spec.id) {
                sprite.parent->removeChild(sprite.drawn);
                draw(*sprite.parent, turned, sprite.x, sprite.bottom);
            }
            if (turned.animated && !turned.walkingSound.empty()) {
                walking.push_back(turned.walkingSound);
            }
        }
        // The entries hold plain pointers into the scene, which the painter does not own, so they
        // are dropped once used.
        facing_.clear();
        return walking;
    }

    gfx::Node* draw(gfx::Node& parent, const SpriteSpec& spec, double x, double bottom) const {
        std::unique_ptr<gfx::Sprite> sprite = dialogSprite(spec, surface_);
        if (!sprite) {
            return nullptr;
        }
        // dialogSprite anchors a sprite at the middle of its foot, so this is the point it stands
        // on. Centring can give half pixels: a sprite 15 wide at the left edge has its centre at
        // 7.5, which is drawn at 8.
        sprite->position = {std::round(x), std::round(bottom)};
        return parent.addChild(std::move(sprite));
    }

    const DialogSurface& surface() const { return surface_; }

private:
    SpriteSpec turnedToPointer(const SpriteSpec& spec, double x, double bottom) const {
        if (spec.facesPointer.empty() || !surface_.pointer) {
            return spec;
        }
        const Xy size = spriteSize(spec).value_or(Xy{16, 16});
        const Xy& pointer = *surface_.pointer;
        // The sprite's box is centred across x and rises from bottom: 16 by 24 pixels standing at
        // (100, 80) cover x 92 to 108 and y 56 to 80, edges included.
        const bool over = std::abs(pointer.x - x) <= size.x / 2 && pointer.y <= bottom && pointer.y >= bottom - size.y;
        // The direction is measured from the middle of the sprite rather than its foot, and its
        // index ends the id: 3 with the pointer over a "tibbit" gives "tibbit.walking.d3".
        const int facing = facingTowards({pointer.x - x, pointer.y - (bottom - size.y / 2)});
        const std::string d = "d" + std::to_string(facing);
        SpriteSpec turned = spec;
        turned.id = over ? spec.facesPointer + ".walking." + d : spec.facesPointer + ".standing." + d;
        turned.animated = over;
        turned.playing = true;
        return turned;
    }

    const render::SheetFrame* firstFrame(const SpriteSpec& spec) const {
        if (!surface_.sheet) {
            return nullptr;
        }
        if (spec.animated) {
            const auto animation = surface_.sheet->animation(spec.id);
            // An animation is measured by its first frame. One that is missing or has no frames
            // gives null, which spriteSize passes on as no size.
            return animation && !animation->frames.empty() ? animation->frames.front() : nullptr;
        }
        return surface_.sheet->frame(spec.id);
    }

    const DialogSurface& surface_;
    mutable std::vector<FacingSprite> facing_;
};

double textBlockWidth(const TextBlock& block, double available) {
    // A block's own width is capped by the room there is: 40 blocks in 240 pixels give 240, not
    // 320.
    return block.widthBlocks > 0 ? std::min(available, block.widthBlocks * blockPixels) : available;
}

double naturalWidth(const TextBlock& block) {
    if (block.widthBlocks > 0) {
        return block.widthBlocks * blockPixels;
    }
    int widest = 0;
    int current = 0;
    // A line break resets the count, so the longest line decides: "ab", a break and "cdef" give 4
    // cells, 32 pixels.
    for (const GlyphCell& cell : lineCells(block.spans, 0)) {
        if (cell.glyph == "\n") {
            current = 0;
        } else {
            widest = std::max(widest, ++current);
        }
    }
    return widest * blockPixels;
}

double naturalWidth(const MenuList& list) {
    if (list.hidden) {
        return 0;
    }
    int label = 0;
    int value = 0;
    for (const MenuItem& item : list.items) {
        if (!item.hidden) {
            label = std::max(label, spansLength(item.label));
            value = std::max(value, spansLength(item.value));
        }
    }
    // This adds the leader, a blank block and the longest label, then another blank block and the
    // longest value if there is one. A leader of 3 blocks, a label of 10 characters and a value of
    // 5 give 24 + 8 + 80 + 8 + 40 = 160.
    return list.leaderBlocks * blockPixels + blockPixels + label * blockPixels +
           (value ? blockPixels + value * blockPixels : 0);
}

// Places the parts of the content and hands the drawing to the painter. It holds only references,
// so content, painter and view must outlive it. The item boxes it appends are in the same space as
// the parent node it draws into, and the caller has to shift them if that node is moved.
class Layout {
public:
    Layout(const DialogContent& content, const Painter& painter, const DialogView& view)
        : content_(content), painter_(painter), view_(view) {}

    double textBlock(gfx::Node& parent, const TextBlock& block, double x, double y, double width) const {
        const double w = textBlockWidth(block, width);
        // Wrapping counts whole characters, so a width of 100 pixels holds 12 of them.
        const auto lines =
            wrapText(block.spans, static_cast<int>(std::floor(w / blockPixels)), content_.text, block.cyclingColours);
        const double pitch = linePitch(block.style);
        auto node = std::make_unique<gfx::Node>("text");
        if (block.background) {
            painter_.fill(*node, {x, y, w, pitch * static_cast<double>(lines.size())}, *block.background);
        }
        double lineY = y;
        for (const TextLine& line : lines) {
            const double lineWidth = static_cast<double>(line.size()) * blockPixels;
            // Flooring keeps the glyphs on whole pixels: 72 pixels of text centred in 243 start 85
            // in, not 85.5.
            const double lineX = block.centred ? x + std::floor((w - lineWidth) / 2) : x;
            painter_.cells(*node, line, lineX, lineY, block.style);
            lineY += pitch;
        }
        // The block is hidden in the second half of each period: at 1300 ms the remainder is 300,
        // so it does not show. The node is still added and its height still returned, so the
        // blocks below do not jump as it flashes.
        if (block.flashing && std::fmod(painter_.surface().timeMs, 500) >= 250) {
            node->visible = false;
        }
        parent.addChild(std::move(node));
        return pitch * static_cast<double>(lines.size());
    }

    double spriteRow(gfx::Node& parent, const SpriteRow& row, double x, double y, double width) const {
        double total = 0;
        double tallest = 0;
        std::vector<Xy> sizes;
        for (const RowEntry& entry : row.entries) {
            Xy size;
            if (const auto* sprite = std::get_if<SpriteSpec>(&entry)) {
                size = painter_.spriteSize(*sprite).value_or(Xy{0, 0});
            } else {
                const auto& text = std::get<Span>(entry);
                size = {static_cast<double>(spansLength({text})) * blockPixels, linePitch(row.textStyle)};
            }
            sizes.push_back(size);
            total += size.x;
            tallest = std::max(tallest, size.y);
        }
        // There is one spacing fewer than there are entries. The lower limit of 1 keeps the
        // unsigned subtraction from wrapping round when the row is empty.
        total += row.spacing * static_cast<double>(std::max<std::size_t>(row.entries.size(), 1) - 1);
        double left = row.centred ? x + std::floor((width - total) / 2) : x;
        // A sprite's ink is the colour of the nearest words in the row (those before it when two are as near).
        const auto inkOf = [&](std::size_t i) {
            // The search widens one step at a time on both sides. Left of the first entry i - d
            // wraps round to a huge value, which the size check below rejects along with indices
            // past the end. The left neighbour is tried first, so it wins a tie; a row without
            // words gives the dialog's text colour.
            for (std::size_t d = 1; d < row.entries.size(); ++d) {
                for (const std::size_t at : {i - d, i + d}) {
                    if (at < row.entries.size()) {
                        if (const auto* text = std::get_if<Span>(&row.entries[at])) {
                            return text->colour.value_or(content_.text);
                        }
                    }
                }
            }
            return content_.text;
        };
        for (std::size_t i = 0; i < row.entries.size(); ++i) {
            if (const auto* sprite = std::get_if<SpriteSpec>(&row.entries[i])) {
                // Sprites are placed by the middle of their foot, hence half the width, and share
                // the foot line at y + tallest.
                painter_.sprite(parent, *sprite, left + sizes[i].x / 2, y + tallest, inkOf(i));
            } else {
                const auto& text = std::get<Span>(row.entries[i]);
                // Words are placed by the top of their line, so their height is taken off to end
                // them on the same foot line: beside a 32-pixel sprite, a double-height line
                // starts 12 pixels down.
                painter_.cells(parent, lineCells({text}, content_.text), left, y + tallest - sizes[i].y, row.textStyle);
            }
            left += sizes[i].x + row.spacing;
        }
        return tallest;
    }

    double canvas(gfx::Node& parent, const Canvas& canvas, double x, double y, double width) const {
        for (const Placed& placed : canvas.entries) {
            const double centre = x + std::round(width * placed.across);
            if (const auto* sprite = std::get_if<SpriteSpec>(&placed.what)) {
                painter_.sprite(parent, *sprite, centre, y + placed.y, content_.text);
            } else {
                TextBlock text = std::get<TextBlock>(placed.what);
                text.centred = true;
                // Without a width of its own the text gets exactly what its longest line needs, so
                // it does not wrap. In an area 240 wide, 10 characters at 0.25 across are centred
                // on 60 and start at 20.
                const double textWidth = text.widthBlocks > 0 ? text.widthBlocks * blockPixels : naturalWidth(text);
                textBlock(parent, text, centre - std::floor(textWidth / 2), y + placed.y, textWidth);
            }
        }
        // The content states the height; entries placed lower than this do not push the next block
        // down.
        return canvas.height;
    }

    double menuList(gfx::Node& parent, const MenuList& list, double x, double y, double width,
                    std::vector<ItemBox>& boxes) const {
        const double leaderWidth = list.leaderBlocks * blockPixels;
        const int columns = std::max(list.columns, 1);
        // Columns are one block apart: 240 pixels in two columns give 116 each, and the second
        // starts at 124.
        const double columnWidth = (width - blockPixels * (columns - 1)) / columns;
        // The value column starts after the longest label that has a value; labels without one run on into it.
        int labelColumns = 0;
        int anyLabel = 0;
        for (const MenuItem& item : list.items) {
            if (!item.hidden) {
                anyLabel = std::max(anyLabel, spansLength(item.label));
                // With a 5-character label that has a value and a 12-character one that has none,
                // the value column follows the 5. Only when no item has a value does the longest
                // label count.
                if (!item.value.empty()) {
                    labelColumns = std::max(labelColumns, spansLength(item.label));
                }
            }
        }
        if (labelColumns == 0) {
            labelColumns = anyLabel;
        }
        const double labelWidth = labelColumns * blockPixels;
        double rowTop = y;
        double rowBottom = y;
        int column = 0;
        for (const MenuItem& item : list.items) {
            if (item.hidden || list.hidden) {
                // A hidden item still gets an entry, with an empty rectangle, so that the caller
                // learns its id. It takes no column and does not move the row.
                boxes.push_back({item.id, {x, rowTop, 0, 0}, true, item.disabled, 1});
                continue;
            }
            const double left = x + column * (columnWidth + blockPixels);
            const double bottom = item_(parent, item, left, rowTop, columnWidth, leaderWidth, labelWidth, boxes);
            // In a row of several columns the item that reaches lowest decides where the next row
            // starts.
            rowBottom = std::max(rowBottom, bottom);
            if (++column == columns) {
                column = 0;
                rowTop = rowBottom + rowGap;
            }
        }
        // A last row that is not full has not moved rowTop yet, so it is closed here.
        if (column != 0) {
            rowTop = rowBottom + rowGap;
        }
        // Each row added a gap after itself, the last one too, so one is taken off: three rows of
        // 10 pixels bring rowTop to 33 and give 32. With no row drawn the difference is -1, which
        // the lower limit turns into 0.
        return std::max(0.0, rowTop - y - rowGap);
    }

    double blocks(gfx::Node& parent, const std::vector<Block>& blocks, double x, double y, double width,
                  std::vector<ItemBox>& boxes) const {
        double top = y;
        // What separates the next block from the one before: nothing at the top, a given gap, the row gap between
        // two lists of one menu, else a block.
        std::optional<double> separation = 0.0;
        bool afterList = false;
        for (const Block& block : blocks) {
            if (const auto* gap = std::get_if<Gap>(&block)) {
                // A gap replaces the default separation instead of adding to it, and gaps in a row
                // add up. One after the last block adds no height, as no block follows to use it.
                separation = separation.value_or(0) + gap->pixels;
                continue;
            }
            const auto* list = std::get_if<MenuList>(&block);
            // A hidden list only records its items. It leaves the separation and afterList alone,
            // so its neighbours are spaced as if it were not there.
            if (list && list->hidden) {
                menuList(parent, *list, x, top, width, boxes);
                continue;
            }
            // After a text, a list starts 8 pixels down, but after another list only 1. The reset
            // then makes the next block use the default again unless a gap comes between.
            top += separation.value_or(list && afterList ? rowGap : blockPixels);
            separation.reset();
            afterList = list != nullptr;
            // A Picture matches none of these branches: drawDialog draws it, and here it takes up
            // its separation but no height.
            if (const auto* text = std::get_if<TextBlock>(&block)) {
                top += textBlock(parent, *text, x, top, width);
            } else if (const auto* row = std::get_if<SpriteRow>(&block)) {
                top += spriteRow(parent, *row, x, top, width);
            } else if (const auto* list = std::get_if<MenuList>(&block)) {
                top += menuList(parent, *list, x, top, width, boxes);
            } else if (const auto* canvas = std::get_if<Canvas>(&block)) {
                top += this->canvas(parent, *canvas, x, top, width);
            }
        }
        return top - y;
    }

    double titleBar(gfx::Node& parent, const TitleBar& bar, double x, double y, std::vector<ItemBox>& boxes) const {
        const Theme theme = painter_.surface().theme;
        const bool focused = view_.focusedItemId == "back";
        const Rgb colour = focused ? content_.focused : content_.text;
        double left = x;
        left += painter_.cells(parent, lineCells({{std::string(backMarkerGlyph) + "Back", colour, {}}}, colour), left,
                               y, LineStyle::doubleHeight);
        // The Back box covers marker and word over the full height of the bar. It needs no shift
        // later, because the bar is drawn straight into the scene at its final place.
        boxes.push_back({"back", {x, y, left - x, titleBarHeight}, false, false, 0});
        left += blockPixels;
        // Words in the colour of the dialog's own background (the map's blue planets in the zx theme) stand on
        // the paper the options pages use, as those dialogs' titles do.
        const auto pathSpan = [&](std::string text, const Themed& ink) {
            const Rgb colour = ink.in(theme);
            std::optional<Rgb> paper;
            // Without a background the optional is empty and never equals a colour, so the words
            // get no paper.
            if (content_.background == colour) {
                paper = Themed{"white", "zxWhite", "quinceCool1"}.in(theme);
            }
            return lineCells({{std::move(text), colour, paper}}, 0);
        };
        for (std::size_t i = 0; i < bar.path.size(); ++i) {
            if (i + 1 < bar.path.size()) {
                // On the baseline of the double-height line.
                const double lineY = y + glyphOffset(LineStyle::doubleHeight) + 8 - glyphOffset(LineStyle::single);
                // The line starts at y + 10 and its glyphs at y + 11, so their foot is at y + 19,
                // the same as for the 16-pixel glyphs that start at y + 3.
                left += painter_.cells(parent, pathSpan(bar.path[i], {"midGrey", "pureBlack", "quinceGrey3"}), left,
                                       lineY, LineStyle::single);
                left += painter_.cells(parent, pathSpan(" \u27a1 ", {"midRed", "zxRedDimmed", "quincePink2"}), left,
                                       lineY, LineStyle::single);
            } else {
                left += painter_.cells(parent, pathSpan(bar.path[i], {"midRed", "zxBlue", "quincePink2"}), left, y,
                                       LineStyle::doubleHeight);
            }
        }
        return titleBarHeight;
    }

private:
    /// The entry's paper across `width`, its text (scrolled so that the caret shows) or its placeholder, and the
    /// caret while focused.
    void textEntry(gfx::Node& parent, const TextEntryField& entry, bool focused, double x, double y, double width,
                   LineStyle style) const {
        const double pitch = linePitch(style);
        painter_.fill(parent, {x, y, width, pitch}, entry.paper, "entry");
        // One column is kept for the caret after the last character.
        const auto columns = static_cast<std::ptrdiff_t>(std::max(1.0, std::floor(width / blockPixels) - 1));
        const auto caret = static_cast<std::ptrdiff_t>(caretColumn(entry.state));
        // The window moves only as far as the caret needs. A box 80 pixels wide has 9 columns;
        // with the caret at 12 the text starts at character 4 and the caret stands 64 pixels in,
        // in the last column. Up to caret 8 nothing scrolls.
        const std::ptrdiff_t first = std::max<std::ptrdiff_t>(0, caret - (columns - 1));
        const bool empty = entry.state.text.empty();
        const Rgb ink = empty ? entry.placeholderColour : entry.ink;
        const TextLine cells = lineCells({{empty ? entry.placeholder : entry.state.text, ink, {}}}, ink);
        const std::ptrdiff_t last = std::min(static_cast<std::ptrdiff_t>(cells.size()), first + columns);
        // The check keeps the two iterators in order and skips the drawing when there is no
        // character to show.
        if (first < last) {
            painter_.cells(parent, TextLine(cells.begin() + first, cells.begin() + last), x, y, style);
        }
        if (focused) {
            painter_.fill(parent, {x + static_cast<double>(caret - first) * blockPixels, y, 1, pitch}, entry.ink,
                          "caret");
        }
    }

    double item_(gfx::Node& parent, const MenuItem& item, double x, double y, double width, double leaderWidth,
                 double labelWidth, std::vector<ItemBox>& boxes) const {
        const bool focused = view_.focusedItemId == item.id;
        // A focused item may grow to double height. As rows are placed by the bottom of the one
        // above, those below it then move down.
        const bool tall = item.doubleHeight || (focused && item.doubleHeightWhenFocussed);
        const LineStyle style = tall ? LineStyle::doubleHeight : LineStyle::single;
        // Disabled comes before focus, so a disabled item keeps its grey even while focused.
        const Rgb colour = item.disabled ? content_.disabled
                           : focused     ? item.focusedColour.value_or(content_.focused)
                                         : item.colour.value_or(content_.text);
        double rowHeight = linePitch(style);
        if (item.leaderSprite) {
            rowHeight = std::max(rowHeight, painter_.spriteSize(*item.leaderSprite).value_or(Xy{0, 0}).y);
        }
        auto node = std::make_unique<gfx::Node>("item " + item.id);
        // Text stands at the bottom of the row, level with the sprite's foot: beside a 24-pixel
        // sprite a single line starts 14 pixels down.
        const double textY = y + rowHeight - linePitch(style);
        if (item.leaderSprite) {
            painter_.sprite(*node, *item.leaderSprite, x + leaderWidth / 2, y + rowHeight, colour);
        } else {
            // The item's own glyph is taken first, then the focused marker, which for Back is the
            // back marker, then the plain one.
            const std::string glyph = item.leaderGlyph ? *item.leaderGlyph
                                      : focused ? std::string(item.id == "back" ? backMarkerGlyph : focusedMarkerGlyph)
                                                : std::string(markerGlyph);
            const TextLine leader = lineCells({{glyph, colour, {}}}, colour);
            // The glyph is set against the right edge of the leader column: with 24 pixels it
            // starts at 16, and the label follows at 32 after a blank block.
            const double leaderX = x + leaderWidth - blockPixels * static_cast<double>(leader.size());
            painter_.cells(*node, leader, leaderX, textY, style);
        }
        const double labelX = x + leaderWidth + blockPixels;
        std::vector<Span> label = item.label;
        for (Span& span : label) {
            // Spans keep their own colours only while the item is enabled; a disabled label is
            // drawn in one colour.
            if (!span.colour || item.disabled) {
                span.colour = colour;
            }
        }
        const double labelCells = painter_.cells(*node, lineCells(label, colour), labelX, textY, style);
        double bottom = y + rowHeight;
        const double hintWidth = x + width - labelX;
        if (item.entry) {
            // The box starts one block after the item's own label, not at the shared value column,
            // and fills the rest of the row. Without a label it starts where the label would.
            const double entryX = labelX + labelCells + (labelCells > 0 ? blockPixels : 0);
            textEntry(*node, *item.entry, focused, entryX, textY, x + width - entryX, style);
        }
        if (!item.value.empty()) {
            const double valueX = labelX + labelWidth + blockPixels;
            const TextLine value = lineCells(item.value, colour);
            // In a row of 240 pixels with a leader of 24 and a label column of 80, the value
            // starts at 120: 15 characters end exactly at the edge and fit, while 16 go under the
            // label.
            if (valueX + static_cast<double>(value.size()) * blockPixels <= x + width) {
                painter_.cells(*node, value, valueX, textY, style);
            } else {
                // Too long for the value column (a list of keys, say): on the lines under the label instead.
                const auto lines = wrapText(item.value, static_cast<int>(std::floor(hintWidth / blockPixels)), colour);
                for (const TextLine& line : lines) {
                    painter_.cells(*node, line, labelX, bottom, LineStyle::single);
                    bottom += linePitch(LineStyle::single);
                }
            }
        }
        for (const TextBlock& hint : item.hint) {
            bottom += textBlock(*node, hint, labelX, bottom, hintWidth);
        }
        parent.addChild(std::move(node));
        // The box spans the whole column and reaches down over wrapped values and hints, not just
        // the label.
        boxes.push_back({item.id, {x, y, width, bottom - y}, false, item.disabled, 1});
        return bottom;
    }

    const DialogContent& content_;
    const Painter& painter_;
    const DialogView& view_;
};

gfx::Rect frameRect(const DialogContent& content, const DialogSurface& surface, double naturalWidth,
                    double naturalHeight) {
    const double screenW = surface.screen.x;
    const double screenH = surface.screen.y;
    Xy size{standardWidth, standardHeight};
    // On a handheld the dialog fills the screen, whatever frame the content asks for.
    if (surface.handheld) {
        size = {screenW, screenH};
    } else {
        switch (content.frame) {
        case FrameKind::standard:
            break;
        case FrameKind::standardFullHeight:
            size.y = screenH;
            break;
        case FrameKind::tall:
            size.y = screenH - 2 * blockPixels;
            break;
        case FrameKind::tallWide:
            size = {std::min(screenW - 2 * blockPixels, widestWide), screenH - 2 * blockPixels};
            break;
        case FrameKind::fullScreen:
            size = {screenW, screenH};
            break;
        case FrameKind::small:
            size = {naturalWidth, naturalHeight};
            break;
        }
    }
    // No frame is larger than the screen, and size and position are whole pixels: on a 400 by 300
    // screen the wide frame of 358.4 becomes 358 and starts at 21.
    size.x = std::floor(std::min(size.x, screenW));
    size.y = std::floor(std::min(size.y, screenH));
    return {std::floor((screenW - size.x) / 2), std::floor((screenH - size.y) / 2), size.x, size.y};
}

double naturalContentWidth(const DialogContent& content) {
    double width = 0;
    for (const Block& block : content.blocks) {
        if (const auto* text = std::get_if<TextBlock>(&block)) {
            width = std::max(width, naturalWidth(*text));
        } else if (const auto* list = std::get_if<MenuList>(&block)) {
            width = std::max(width, naturalWidth(*list));
        } else if (const auto* row = std::get_if<SpriteRow>(&block)) {
            width = std::max(width, row->spacing * static_cast<double>(row->entries.size()) + 32);
        }
    }
    // The footer is laid out to the same inner width as the blocks, so its lines count as well.
    for (const TextBlock& block : content.footer) {
        width = std::max(width, naturalWidth(block));
    }
    return width;
}

} // namespace

std::unique_ptr<gfx::Sprite> dialogSprite(const SpriteSpec& spec, const DialogSurface& surface) {
    if (!surface.sheet) {
        return nullptr;
    }
    std::unique_ptr<gfx::Sprite> sprite;
    if (spec.animated) {
        const auto animation = surface.sheet->animation(spec.id);
        // An animation without frames is turned away here, which the remainder by totalFrames
        // below relies on.
        if (!animation || animation->frames.empty()) {
            return nullptr;
        }
        std::vector<gfx::TextureFrame> frames;
        for (const render::SheetFrame* frame : animation->frames) {
            frames.push_back(frame->frame);
        }
        auto animated = std::make_unique<gfx::AnimatedSprite>(std::move(frames), surface.clock, spec.id);
        animated->animationSpeed = animation->animationSpeed;
        // Dialogs are drawn anew every frame: the animation stands where the time has brought it.
        const double frameMs = 40 / std::max(animation->animationSpeed, 0.001);
        // At a speed of 0.5 a frame lasts 80 ms, so 1000 ms is step 12, and an animation of 5
        // frames shows frame 2. The lower limit on the speed keeps the division above from
        // dividing by zero.
        const auto frame = static_cast<int>(std::floor(surface.timeMs / frameMs)) % animated->totalFrames();
        if (spec.playing) {
            animated->gotoAndPlay(frame);
        } else {
            animated->gotoAndStop(0);
        }
        sprite = std::move(animated);
    } else {
        const render::SheetFrame* frame = surface.sheet->frame(spec.id);
        if (!frame) {
            return nullptr;
        }
        sprite = std::make_unique<gfx::Sprite>(frame->frame, spec.id);
        sprite->flipX = frame->flipX;
    }
    sprite->anchor = {0.5, 1};
    if (spec.tint) {
        sprite->tint = *spec.tint;
    }
    return sprite;
}

int facingTowards(Xy v) {
    // The inverse of the projection at the default camera: screen x = y - x, screen y = -(x + y) / 2.
    const double worldX = (-v.x - 2 * v.y) / 2;
    const double worldY = (v.x - 2 * v.y) / 2;
    // Adding a half before flooring picks the nearest of eight directions, each 45 degrees wide. A
    // pointer straight to the right, v = (10, 0), gives the world vector (-5, 5), an angle of 135
    // degrees and index 3. One straight below, (0, 10), gives (-10, -10), -135 degrees and -3.
    const int index = static_cast<int>(std::floor(8 * std::atan2(worldY, worldX) / (2 * std::numbers::pi) + 0.5));
    // The remainder keeps the sign of its left operand, so 8 is added before a second remainder:
    // -3 becomes 5.
    return ((index % 8) + 8) % 8;
}

double linePitch(LineStyle style) {
    switch (style) {
    case LineStyle::single:
        return 10;
    case LineStyle::multi:
        return 11;
    case LineStyle::doubleHeight:
        break;
    }
    // Double height leaves the switch and ends here, so that every path returns a pitch.
    return 20;
}

// The title bar's Back is drawn by titleBar and is not in any MenuList, so findMenuItem does not
// find it. This builds an item with the same id as the box recorded there.
MenuItem titleBarBackItem() {
    MenuItem back;
    back.id = "back";
    back.label = {{"Back", {}, {}}};
    return back;
}

// Returns the first match in block order, hidden and disabled items included, or null. The pointer
// leads into the content's own lists, so it holds only while the content lives and its lists stay
// unchanged.
const MenuItem* findMenuItem(const DialogContent& content, std::string_view id) {
    for (const Block& block : content.blocks) {
        if (const auto* list = std::get_if<MenuList>(&block)) {
            for (const MenuItem& item : list->items) {
                if (item.id == id) {
                    return &item;
                }
            }
        }
    }
    return nullptr;
}

DrawnDialog drawDialog(const DialogContent& content, const DialogSurface& surface, const DialogView& view) {
    // Checked once here, because the painter uses the font and the white pixel without testing
    // them. The sheet may be missing; sprites are then left out.
    if (!surface.font || !surface.whitePixel) {
        throw std::logic_error("a dialog is drawn without its font");
    }
    const Painter painter(surface);
    const Layout layout(content, painter, view);
    DrawnDialog drawn;
    drawn.scene = std::make_unique<gfx::Node>("dialog " + content.id);
    gfx::Node& scene = *drawn.scene;

    // Lay the scrolling content out once at the width it will have, to know its height.
    const double padding = blockPixels;
    // Zeros will do for the natural size, since frameRect reads it only for a small frame that is
    // not on a handheld, and that case takes the other branch. There the width comes from the
    // content plus padding, up to the screen's.
    double width = surface.handheld || content.frame != FrameKind::small
                       ? frameRect(content, surface, 0, 0).width
                       : std::min(surface.screen.x, naturalContentWidth(content) + 2 * padding);
    const double sides = content.sideColumns ? content.sideColumns->width : 0;
    // A standard frame of 256 leaves 240 for the content; side columns of 32 pixels each leave
    // 176.
    const double innerWidth = width - 2 * padding - 2 * sides;
    auto body = std::make_unique<gfx::Node>("content");
    std::vector<ItemBox> bodyBoxes;
    // The body is drawn at the origin because its final place depends on the frame, whose height
    // may in turn depend on this result.
    drawn.contentHeight = layout.blocks(*body, content.blocks, 0, 0, innerWidth, bodyBoxes);
    auto footer = std::make_unique<gfx::Node>("footer");
    double footerHeight = 0;
    for (const TextBlock& block : content.footer) {
        // Footer blocks are a block apart, with nothing before the first.
        footerHeight += (footerHeight > 0 ? blockPixels : 0);
        footerHeight += layout.textBlock(*footer, block, 0, footerHeight, innerWidth);
    }
    const double barHeight = content.titleBar ? titleBarHeight + blockPixels : 0;
    // With a title bar, 100 pixels of content and a footer of 22 this is 16 + 28 + 100 + 30 = 174.
    // Only a small frame takes its height from it.
    const double naturalHeight =
        2 * padding + barHeight + drawn.contentHeight + (footerHeight > 0 ? blockPixels + footerHeight : 0);
    drawn.frame = frameRect(content, surface, width, naturalHeight);
    const gfx::Rect& frame = drawn.frame;

    // Nodes added first lie underneath, so the order from here on matters: border, frame, side
    // columns, title bar, picture, content, footer, top bar.
    if (content.loadingBorder) {
        for (const Stripe& stripe : loadingStripes(surface.theme, surface.timeMs, surface.screen.y)) {
            painter.fill(scene, {0, stripe.top, surface.screen.x, stripe.bottom - stripe.top}, stripe.colour,
                         "loading");
        }
    } else if (content.border) {
        painter.fill(scene, {0, 0, surface.screen.x, surface.screen.y}, *content.border, "border");
    }
    if (content.background) {
        painter.fill(scene, frame, *content.background, "frame");
    }

    if (content.sideColumns) {
        const double innerHeight = frame.height - 2 * padding;
        const auto column = [&](const std::vector<SpriteSpec>& sprites, double centre) {
            // Each sprite stands at the foot of its own slot: four sprites in 176 pixels stand at
            // 44, 88, 132 and 176. The lower limit of 1 avoids a division by zero for an empty
            // side.
            const double slot = innerHeight / static_cast<double>(std::max<std::size_t>(sprites.size(), 1));
            for (std::size_t i = 0; i < sprites.size(); ++i) {
                painter.sprite(scene, sprites[i], centre, frame.y + padding + slot * static_cast<double>(i + 1),
                               content.text);
            }
        };
        column(content.sideColumns->left, frame.x + padding + sides / 2);
        column(content.sideColumns->right, frame.x + frame.width - padding - sides / 2);
    }

    const double innerX = frame.x + padding + sides;
    double top = frame.y + padding;
    std::vector<ItemBox> barBoxes;
    if (content.titleBar) {
        layout.titleBar(scene, *content.titleBar, innerX, top, barBoxes);
        top += barHeight;
    }
    // The scrolling area ends above the footer and the blank block before it, or at the padding
    // when there is no footer.
    const double bottom = frame.y + frame.height - padding - (footerHeight > 0 ? footerHeight + blockPixels : 0);
    // The area is as wide as the frame, padding and side columns included. Its height stops at
    // zero when bar and footer leave no room.
    drawn.scrollArea = {frame.x, top, frame.width, std::max(0.0, bottom - top)};
    const bool scrolls = drawn.contentHeight > drawn.scrollArea.height;
    double contentY = top;
    // Content that scrolls starts at the top even when centring is asked for, as there is no spare
    // height to share out.
    if (!scrolls && content.centreVertically) {
        contentY += std::floor((drawn.scrollArea.height - drawn.contentHeight) / 2);
    }
    // The view's scroll position is limited to what the content allows now: 300 pixels in an area
    // of 176 scroll by at most 124. The result is used only for this drawing; the view itself is
    // not changed.
    const double scrollY = scrolls ? std::clamp(view.scrollY, 0.0, drawn.contentHeight - drawn.scrollArea.height) : 0;
    for (const Block& block : content.blocks) {
        if (const auto* picture = std::get_if<Picture>(&block); picture && picture->draw) {
            drawn.pictureArea = drawn.scrollArea;
            const gfx::Rect& area = *drawn.pictureArea;
            PictureArea pictureView{{area.width, area.height}, std::nullopt};
            // The picture gets the pointer relative to its own top-left corner. It may lie outside
            // the area, as it is not checked against the size.
            if (surface.pointer) {
                pictureView.pointer = Xy{surface.pointer->x - area.x, surface.pointer->y - area.y};
            }
            // The callback must return a node, since its position is set straight away.
            std::unique_ptr<gfx::Node> drawing = picture->draw(pictureView, surface);
            drawing->position = {area.x, area.y};
            gfx::Node* pictureNode = scene.addChild(std::move(drawing));
            // The mask clips the drawing to the area, so that it cannot run over the title bar or
            // the footer.
            auto mask = std::make_unique<gfx::Node>("pictureMask");
            painter.fill(*mask, area, 0xffffff, "pictureArea");
            pictureNode->setMask(scene.addChild(std::move(mask)));
        }
    }
    body->position = {innerX, contentY - scrollY};
    // This runs only now because the test against the pointer needs the body's final place,
    // scrolling included.
    drawn.walkingSounds = painter.turnToPointer({body->position.x, body->position.y});
    gfx::Node* bodyNode = scene.addChild(std::move(body));
    // Only content taller than the area needs clipping; the mask is placed in scene space and so
    // stays put while the body scrolls.
    if (scrolls) {
        auto mask = std::make_unique<gfx::Node>("scrollMask");
        painter.fill(*mask, drawn.scrollArea, 0xffffff, "scrollArea");
        bodyNode->setMask(scene.addChild(std::move(mask)));
    }
    footer->position = {innerX, bottom + (footerHeight > 0 ? blockPixels : 0)};
    scene.addChild(std::move(footer));

    if (!content.topBarLeft.empty() || !content.topBarRight.empty()) {
        const TextLine left = lineCells(content.topBarLeft, content.text);
        const TextLine right = lineCells(content.topBarRight, content.text);
        painter.cells(scene, left, 4, 0, LineStyle::single);
        // The right-hand text is set by its length to end 4 pixels from the edge: 10 characters on
        // a screen 400 wide start at 316.
        painter.cells(scene, right, surface.screen.x - 4 - blockPixels * static_cast<double>(right.size()), 0,
                      LineStyle::single);
    }

    drawn.items = std::move(barBoxes);
    // The body's boxes were recorded at the origin and get the same shift as the body node, so
    // that they match what is drawn. They are not clipped, so a box can lie outside scrollArea.
    // They follow the title bar's box in the order of the blocks.
    for (ItemBox& box : bodyBoxes) {
        box.rect.x += innerX;
        box.rect.y += contentY - scrollY;
        drawn.items.push_back(std::move(box));
    }
    return drawn;
}

} // namespace tw::ui
