// Pieces the dialogs are made of: colour sets, spans, markdown text, items, Back items and setting reads.
#pragma once

#include "app/menus/dialog_context.h"
#include "app/menus/input_labels.h"
#include "app/store/actions.h"
#include "render/ui/text_flow.h"

#include <string>
#include <string_view>
#include <vector>

namespace tw::menus {

/// The main menu's colours, shared by several dialogs.
void useMainMenuColours(ui::DialogContent& content, ui::Theme theme);
/// The options pages' colours.
void useOptionsColours(ui::DialogContent& content, ui::Theme theme);

/// Plain, strong and emphasised text in a dialog's colours.
ui::TextColours textColours(const ui::DialogContent& content, ui::Theme theme);

ui::Span span(std::string text, std::optional<ui::Rgb> colour = std::nullopt);
ui::Span span(std::string text, const ui::Themed& colour, ui::Theme theme);

/// Markdown text ("**strong**", "*emphasis*") as a block of the style.
ui::TextBlock markdownBlock(std::string_view text, const ui::TextColours& colours,
                            ui::LineStyle style = ui::LineStyle::multi);
/// Markdown hint lines, one block each.
std::vector<ui::TextBlock> hintLines(std::initializer_list<std::string_view> lines, const ui::TextColours& colours);

ui::MenuItem menuItem(std::string id, std::string label, std::function<void()> onSelect = {});
/// A text entry after its label (which may be empty), holding what was typed into it while the dialog shows.
ui::MenuItem textEntryItem(const DialogContext& context, std::string id, std::string label, std::string placeholder);
/// What is typed into the dialog's entry of this id; empty before anything is.
const std::string& typedText(const DialogContext& context, const std::string& id);
/// A Back item: "back", selecting goes to the parent dialog.
ui::MenuItem backItem(store::Store& store, std::string label = "Back");
/// A hidden list holding just a Back item, focused on opening, so that a select key dismisses the dialog.
ui::MenuList hiddenBackList(store::Store& store);

/// The assignment in progress, as the input labels show it.
std::optional<CollectedInputs> collectedInputs(const store::RootState& state);
/// The position of a value in a list, -1 when it is not there.
int indexOf(const std::vector<std::string>& values, const std::string& value);

bool settingBool(const store::RootState& state, std::string_view path);
std::string settingText(const store::RootState& state, std::string_view path);
double settingNumber(const store::RootState& state, std::string_view path);

/// deploymentKind native: the launch parameter `deployment` is not "browser".
bool isNativeDeployment(const store::Store& store);
bool isPhoneOrTablet(const store::RootState& state);

} // namespace tw::menus
