// What a dialog shows, as plain data: its frame and colours, text blocks, sprites and menu lists with their
// items. The dialogs of the application build one from the store's state each frame; dialog_drawing turns it
// into the scene and the boxes of its items.
#pragma once

#include "campaign/geometry.h"
#include "render/ui/text_entry.h"
#include "render/ui/ui_colours.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tw {
class InputStateTracker;
}

namespace tw::gfx {
class Node;
}

namespace tw::ui {

struct DialogSurface;

/// Standard is 256 x 192; tall is the window height less 2 blocks; wide the window width less 2 blocks (at most
/// 358.4); full height keeps the standard width; small is as large as its content.
enum class FrameKind { standard, standardFullHeight, tall, tallWide, fullScreen, small };

/// Single line (pitch 10), multi-line (pitch 11) and double height (pitch 20).
enum class LineStyle { single, multi, doubleHeight };

/// A run of text in one colour (the block's when none), optionally on its own background.
struct Span {
    std::string text;
    std::optional<Rgb> colour;
    std::optional<Rgb> background;
};

/// Text wrapped to its width at word boundaries; explicit line breaks ("\n") start a new line.
struct TextBlock {
    std::vector<Span> spans;
    LineStyle style = LineStyle::multi;
    bool centred = false;
    /// Behind the whole block.
    std::optional<Rgb> background;
    /// In blocks; 0 takes the width of the content.
    double widthBlocks = 0;
    /// Shown half of every 500 ms.
    bool flashing = false;
    /// Each character takes the next colour of the list, cyclically (over the spans' own colours).
    std::vector<Rgb> cyclingColours;
};

/// A frame or an animation of the sprite option's sheet.
struct SpriteSpec {
    std::string id;
    /// `id` names an animation; it plays unless `playing` is false (then its first frame shows).
    bool animated = false;
    bool playing = true;
    std::optional<Rgb> tint;
    /// A character ("tibbit") that turns to face the pointer, standing, and walks while the pointer is over it;
    /// `id` is its look while there is no pointer.
    std::string facesPointer;
    /// Looped while it walks under the pointer ("tibbitWalk", say).
    std::string walkingSound;
};

/// Sprites and words side by side, standing on one line (a heading with its characters, say).
using RowEntry = std::variant<SpriteSpec, Span>;

struct SpriteRow {
    std::vector<RowEntry> entries;
    /// Pixels between entries.
    double spacing = 8;
    bool centred = true;
    /// The style of the row's words.
    LineStyle textStyle = LineStyle::doubleHeight;
};

/// A one-line box to type into, in the item's label and value columns after its label. Typing reaches it while
/// its item is focused; the caret shows then.
struct TextEntryField {
    TextEntryState state;
    /// Shown, in `placeholderColour`, while the text is empty.
    std::string placeholder;
    Rgb paper = 0xc0c0c0;
    Rgb ink = 0x000000;
    Rgb placeholderColour = 0x808080;
};

struct MenuItem {
    /// Unique on the screen; "back" for a Back item.
    std::string id;
    std::vector<Span> label;
    std::vector<Span> value;
    /// Drawn in the leader column instead of the marker glyph.
    std::optional<std::string> leaderGlyph;
    std::optional<SpriteSpec> leaderSprite;
    std::vector<TextBlock> hint;
    bool hidden = false;
    bool disabled = false;
    bool doubleHeight = false;
    bool doubleHeightWhenFocussed = false;
    std::optional<Rgb> colour;
    std::optional<Rgb> focusedColour;
    /// Selecting opens this address in the system's browser.
    std::string href;
    /// Selecting opens this dialog over the current one.
    std::string subMenuId;
    /// Selecting runs this, when there is neither an address nor a sub-menu.
    std::function<void()> onSelect;
    /// For a switch: the sound it plays when its value changes while shown ("setting1", say).
    std::string switchSound;
    /// The item is a text entry.
    std::optional<TextEntryField> entry;
};

/// Leader, label and value columns.
struct MenuList {
    std::vector<MenuItem> items;
    double leaderBlocks = 3;
    /// Not drawn: a Back item that dismisses the dialog by a select key.
    bool hidden = false;
    /// Two columns lay the items out alternately left and right.
    int columns = 1;
};

/// Sprites and lines of text placed freely in an area as wide as the content: each centred across `across` (a
/// fraction of the width), sprites standing on `y` and text lines starting there (pixels from the area's top).
struct Placed {
    double across = 0.5;
    double y = 0;
    std::variant<SpriteSpec, TextBlock> what;
};

struct Canvas {
    double height = 0;
    std::vector<Placed> entries;
};

/// Empty space of this many pixels.
struct Gap {
    double pixels = 4;
};

/// What a picture is drawn on: the size of the area it fills and the pointer in the area's pixels.
struct PictureArea {
    Xy size;
    std::optional<Xy> pointer;
};

/// Drawn by the dialog's own code over the whole scrolling area, under the other blocks (the map). `click` is told
/// of a click in the area (in its pixels) that no item took, and says whether it used it.
struct Picture {
    std::function<std::unique_ptr<gfx::Node>(const PictureArea&, const DialogSurface&)> draw;
    std::function<bool(Xy)> click;
};

using Block = std::variant<TextBlock, MenuList, SpriteRow, Canvas, Gap, Picture>;

/// Pinned to the top: a Back button, then the path (every element but the last followed by an arrow, the last
/// as a heading). An empty path shows only the Back button.
struct TitleBar {
    std::vector<std::string> path;
};

/// Sprites stacked down the frame's left and right edges, spread over its height, beside the content.
struct SideColumns {
    std::vector<SpriteSpec> left;
    std::vector<SpriteSpec> right;
    /// Pixels each column takes from the content's width.
    double width = 32;
};

struct DialogContent {
    std::string id;
    FrameKind frame = FrameKind::standard;
    /// No background: the dialog is transparent.
    std::optional<Rgb> background;
    /// The layer over the whole window behind the dialog.
    std::optional<Rgb> border;
    /// Clicking the border goes back.
    bool borderGoesBack = false;
    /// Clicking the dialog itself goes back.
    bool clickGoesBack = false;
    /// The animated loading border in place of the border.
    bool loadingBorder = false;
    Rgb text = 0xffffff;
    Rgb focused = 0xffffff;
    Rgb disabled = 0x808080;
    std::optional<TitleBar> titleBar;
    std::vector<Block> blocks;
    /// Content is centred vertically in the frame (short dialogs on large frames).
    bool centreVertically = false;
    /// The movement and paging keys scroll the content when they do not move the focus (a page of text).
    bool scrollsFromInput = false;
    /// Pointer-shown bar across the top of the window, above the dialog.
    std::vector<Span> topBarLeft;
    std::vector<Span> topBarRight;
    /// Under the dialog's content at the bottom of the frame (the assignment bar, credits).
    std::vector<TextBlock> footer;
    std::optional<SideColumns> sideColumns;
    /// Runs once a frame while the dialog shows, with the input (the map's scrolling and swop keys).
    std::function<void(InputStateTracker&)> everyFrame;
};

/// The marker glyphs of the interface font.
inline constexpr std::string_view markerGlyph = "\xee\x80\xa0";        // U+E020
inline constexpr std::string_view focusedMarkerGlyph = "\xee\x80\xa1"; // U+E021
inline constexpr std::string_view backMarkerGlyph = "\xee\x80\xa2";    // U+E022

} // namespace tw::ui
