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

/// How far the map is scrolled, in its pixels, kept while the dialog shows.
struct MapView {
    /// None until the map is first drawn.
    std::optional<Xy> scroll;
    /// Where the opening glide is going (the current room's cell in the middle), until it gets there or a
    /// direction key takes over.
    std::optional<Xy> glidingTo;
    /// The real time of the last step of the glide.
    double lastMs = 0;
};

struct MapDialogInputs {
    const store::RootState* state = nullptr;
    store::Store* store = nullptr;
    ui::Theme theme = ui::Theme::colourised;
    /// The game in play; without one the dialog shows only its frame.
    std::function<GameApi*()> game;
    /// Lives as long as the dialog shows.
    MapView* view = nullptr;
};

ui::DialogContent mapDialogContent(const MapDialogInputs& inputs);

} // namespace tw::map
