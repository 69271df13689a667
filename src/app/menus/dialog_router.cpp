// The router from the top open menu's id to its dialog.
#include "app/menus/dialog_builders.h"

#include <map>
#include <string_view>

namespace tw::menus {

namespace {

using Builder = ui::DialogContent (*)(const DialogContext&);

// Picks the function that builds the dialog for the open menu's id. The table is made on the first
// call and then shared; its string_view keys point at literals, which last as long as the program.
// Both public functions test the "markdown/" prefix before the table, so such ids need no entry
// here.
const std::map<std::string_view, Builder>& builders() {
    static const std::map<std::string_view, Builder> table{
        {"mainMenu", mainMenuDialog},
        {"whichGame", whichGameDialog},
        {"modernisationOptions", optionsDialog},
        {"sound", soundDialog},
        {"displayOptions", displayOptionsDialog},
        {"emulatedResolution", emulatedResolutionDialog},
        {"controlOptions", controlOptionsDialog},
        {"inputPreset", inputPresetDialog},
        {"hold", holdDialog},
        {"death", deathDialog},
        {"score", scoreDialog},
        {"crowns", crownsDialog},
        {"proclaimEmperor", proclaimEmperorDialog},
        {"quitGameConfirm", quitGameConfirmDialog},
        {"offerReincarnation", offerReincarnationDialog},
        {"reincarnatedRestart", reincarnatedRestartDialog},
        {"about", aboutDialog},
        {"installGuide", installGuideDialog},
        {"sureWantEditor", sureWantEditorDialog},
        {"needRefresh", needRefreshDialog},
        {"errorCaught", errorCaughtDialog},
        {"communityGames", communityGamesDialog},
        {"map", mapDialog},
        {"readTheManual", readTheManualDialog},
        {"cheats", cheatsDialog},
    };
    return table;
}

} // namespace

// The whole context goes to the builder, so markdownDialog can read the rest of the id itself.
ui::DialogContent buildDialog(const DialogContext& context) {
    const std::string& id = context.menu.menuId;
    if (id.starts_with("markdown/")) {
        return markdownDialog(context);
    }
    const auto found = builders().find(id);
    return found == builders().end() ? unknownDialog(context) : found->second(context);
}

// Makes the same two tests as buildDialog, so it is true exactly when unknownDialog would not be
// the fallback. Change the two together.
bool hasDialog(std::string_view menuId) {
    return menuId.starts_with("markdown/") || builders().contains(menuId);
}

} // namespace tw::menus
