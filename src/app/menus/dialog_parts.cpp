// Shared dialog pieces.
#include "app/menus/dialog_parts.h"

#include "app/store/user_settings.h"

namespace tw::menus {

using ui::Themed;

// Supplies the pieces the dialogs share: theme palettes, text spans and blocks, menu items and
// typed reads of settings. A dialog first applies a palette to its DialogContent, and textColours
// then derives the strong and emphasised colours from what was set, so that order matters. Menu
// items carry callbacks that run later, when the item is selected. Typed text lives in the
// context's DialogLocal, keyed by item id, which is how textEntryItem and typedText see the same
// entry.
void useMainMenuColours(ui::DialogContent& content, ui::Theme theme) {
    content.background = Themed{"metallicBlueHalfbrite", "zxRed", "quinceCool4"}.in(theme);
    content.border = content.background;
    content.text = Themed{"highlightBeige", "zxCyan", "quinceWarm3"}.in(theme);
    content.focused = Themed{"white", "white", "quinceWarm1"}.in(theme);
    content.disabled = Themed{"midGrey", "zxBlack", "quinceGrey2"}.in(theme);
}

void useOptionsColours(ui::DialogContent& content, ui::Theme theme) {
    content.background = Themed{"white", "zxWhite", "quinceCool1"}.in(theme);
    content.border = content.background;
    content.text = Themed{"metallicBlueHalfbrite", "zxBlue", "quinceCool3"}.in(theme);
    content.focused = Themed{"metallicBlue", "zxGreen", "quinceCool4"}.in(theme);
    content.disabled = Themed{"midGrey", "zxYellow", "quinceGrey2"}.in(theme);
}

// Reads the content's background, text and focused colours, so call it after these are set. A
// content without a background counts as dark ground.
ui::TextColours textColours(const ui::DialogContent& content, ui::Theme theme) {
    // Strong text takes the focused colour; emphasis a colour of the theme that reads on both grounds.
    const bool lightGround = content.background && (*content.background == ui::uiColour("white") ||
                                                    *content.background == ui::uiColour("quinceCool1"));
    const ui::Rgb emphasis = lightGround ? Themed{"midRed", "zxMagenta", "quincePink2"}.in(theme)
                                         : Themed{"pastelBlue", "zxYellow", "quinceCool2"}.in(theme);
    return {content.text, content.focused, emphasis};
}

ui::Span span(std::string text, std::optional<ui::Rgb> colour) {
    return {std::move(text), colour, std::nullopt};
}

ui::Span span(std::string text, const ui::Themed& colour, ui::Theme theme) {
    return {std::move(text), colour.in(theme), std::nullopt};
}

// A heading in the text overrides the style asked for and becomes double height.
ui::TextBlock markdownBlock(std::string_view text, const ui::TextColours& colours, ui::LineStyle style) {
    ui::TextBlock block;
    block.spans = ui::markdownSpans(text, colours);
    block.style = ui::isHeading(text) ? ui::LineStyle::doubleHeight : style;
    return block;
}

std::vector<ui::TextBlock> hintLines(std::initializer_list<std::string_view> lines, const ui::TextColours& colours) {
    std::vector<ui::TextBlock> blocks;
    for (std::string_view line : lines) {
        blocks.push_back(markdownBlock(line, colours));
    }
    return blocks;
}

// The label becomes one span without a colour of its own. An empty onSelect is allowed, and
// textEntryItem relies on that.
ui::MenuItem menuItem(std::string id, std::string label, std::function<void()> onSelect) {
    ui::MenuItem item;
    item.id = std::move(id);
    item.label = {span(std::move(label))};
    item.onSelect = std::move(onSelect);
    return item;
}

ui::MenuItem textEntryItem(const DialogContext& context, std::string id, std::string label, std::string placeholder) {
    ui::TextEntryField entry;
    // Indexing the map creates an empty state the first time an id is seen. The id is moved away
    // further down, so this lookup has to come first.
    entry.state = context.local.textEntries[id];
    entry.placeholder = std::move(placeholder);
    entry.paper = Themed{"lightGrey", "zxCyan", "quinceWarm1"}.in(context.theme);
    entry.ink = Themed{"pureBlack", "zxBlack", "quinceBlack"}.in(context.theme);
    entry.placeholderColour = Themed{"midGrey", "zxBlueDimmed", "quinceGrey2"}.in(context.theme);
    ui::MenuItem item = menuItem(std::move(id), std::move(label));
    item.entry = std::move(entry);
    return item;
}

// Looking up an unknown id adds an empty entry, so there is always a string to refer to. The
// reference points into the map in DialogLocal and dies with that entry.
const std::string& typedText(const DialogContext& context, const std::string& id) {
    return context.local.textEntries[id].text;
}

// The callback holds the store by reference, so the store must outlive the item.
ui::MenuItem backItem(store::Store& store, std::string label) {
    return menuItem("back", std::move(label), [&store] { store.dispatch(store::actions::backToParentMenu()); });
}

ui::MenuList hiddenBackList(store::Store& store) {
    ui::MenuList list;
    list.hidden = true;
    list.items.push_back(backItem(store));
    return list;
}

// Empty in two cases: no assignment is under way, or the action's stored name isn't one
// parseInputAction knows.
std::optional<CollectedInputs> collectedInputs(const store::RootState& state) {
    const auto& assigning = state.userSettings.assigningInput;
    if (!assigning) {
        return std::nullopt;
    }
    const auto action = parseInputAction(assigning->action);
    if (!action) {
        return std::nullopt;
    }
    return CollectedInputs{*action, assigning->keys, assigning->gamepadButtons, assigning->axes};
}

// With duplicates the first position wins.
int indexOf(const std::vector<std::string>& values, const std::string& value) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The type is checked before get, so a setting that is missing or of another type reads as false
// instead of raising an error. The text and number readers below follow the same pattern, with an
// empty string and 0.
bool settingBool(const store::RootState& state, std::string_view path) {
    const Json value = store::selectUserSetting(state, path);
    return value.is_boolean() && value.get<bool>();
}

std::string settingText(const store::RootState& state, std::string_view path) {
    const Json value = store::selectUserSetting(state, path);
    return value.is_string() ? value.get<std::string>() : std::string();
}

double settingNumber(const store::RootState& state, std::string_view path) {
    const Json value = store::selectUserSetting(state, path);
    return value.is_number() ? value.get<double>() : 0;
}

bool isNativeDeployment(const store::Store& store) {
    return store.environment().launchParameters.get("deployment") != "browser";
}

bool isPhoneOrTablet(const store::RootState& state) {
    return state.deviceType == store::DeviceType::mobile || state.deviceType == store::DeviceType::tablet;
}

} // namespace tw::menus
