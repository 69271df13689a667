// The map dialog: the picture of the map over the paused game, scrolled with the direction keys and centred on the
// current room when it opens, its characters clickable to swop, and with cheats on its cells to move between rooms.
#pragma once

#include "app/store/store.h"
#include "render/ui/dialog_content.h"

#include <functional>
#include <optional>

namespace tw {
class GameApi;
}

namespace tw::map {

struct MapDialogInputs {
    const store::RootState* state = nullptr;
    store::Store* store = nullptr;
    ui::Theme theme = ui::Theme::colourised;
    /// The game in play; without one the dialog shows only its frame.
    std::function<GameApi*()> game;
    /// Lives as long as the dialog shows: how far the map is scrolled, none until it is first drawn.
    std::optional<Xy>* scroll = nullptr;
};

ui::DialogContent mapDialogContent(const MapDialogInputs& inputs);

} // namespace tw::map
