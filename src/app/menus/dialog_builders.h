// The builders of the dialogs, one per menu id, that the router chooses between.
#pragma once

#include "app/menus/dialog_context.h"

namespace tw::menus {

ui::DialogContent mainMenuDialog(const DialogContext& context);
ui::DialogContent whichGameDialog(const DialogContext& context);

ui::DialogContent optionsDialog(const DialogContext& context);
ui::DialogContent soundDialog(const DialogContext& context);
ui::DialogContent displayOptionsDialog(const DialogContext& context);
ui::DialogContent emulatedResolutionDialog(const DialogContext& context);

ui::DialogContent controlOptionsDialog(const DialogContext& context);
ui::DialogContent inputPresetDialog(const DialogContext& context);

ui::DialogContent holdDialog(const DialogContext& context);
ui::DialogContent deathDialog(const DialogContext& context);
ui::DialogContent scoreDialog(const DialogContext& context);
ui::DialogContent crownsDialog(const DialogContext& context);
ui::DialogContent proclaimEmperorDialog(const DialogContext& context);
ui::DialogContent quitGameConfirmDialog(const DialogContext& context);
ui::DialogContent offerReincarnationDialog(const DialogContext& context);
ui::DialogContent reincarnatedRestartDialog(const DialogContext& context);

ui::DialogContent aboutDialog(const DialogContext& context);
ui::DialogContent installGuideDialog(const DialogContext& context);
ui::DialogContent sureWantEditorDialog(const DialogContext& context);
ui::DialogContent needRefreshDialog(const DialogContext& context);
ui::DialogContent errorCaughtDialog(const DialogContext& context);
ui::DialogContent communityGamesDialog(const DialogContext& context);
ui::DialogContent mapDialog(const DialogContext& context);
ui::DialogContent markdownDialog(const DialogContext& context);
ui::DialogContent readTheManualDialog(const DialogContext& context);
ui::DialogContent cheatsDialog(const DialogContext& context);
ui::DialogContent unknownDialog(const DialogContext& context);

/// The error dialog's report: the platform, the campaign and the error records innermost first.
std::string errorReport(const store::RootState& state, const store::Store& store, const Json& errors);

/// The main menu's heading: the name in two halves with the two characters between them.
ui::SpriteRow productHeading(ui::Theme theme);

/// Reincarnation from the progress record's point: the game state rebuilt, the record restored, the restart
/// dialog opened.
void reincarnate(const DialogContext& context);

} // namespace tw::menus
