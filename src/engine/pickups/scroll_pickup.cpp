// Scrolls: the store shows the manual page or the scroll's own text.
#include "engine/pickups/pickup_families.h"
#include "engine/simulation.h"
#include "world_state/item_in_play.h"

namespace tw {

void readScroll(Simulation& sim, const ItemInPlay& scroll) {
    const PickupConfig& config = *configAs<PickupConfig>(scroll);
    if (config.source == ScrollSource::manual) {
        const std::string page = config.page.value_or("");
        // The engine's copy of the progress record follows the store at once, so a room built before the
        // store answers already leaves the read scroll out.
        sim.progress.scrollsRead.insert(page);
        sim.dispatch(game_event::ScrollRead{ScrollSource::manual, page, {}, false});
        return;
    }
    // The text as the campaign wrote it: a single string or a list of lines.
    sim.dispatch(game_event::ScrollRead{ScrollSource::inlineText, {}, config.markdown, config.markdownIsOneText});
}

} // namespace tw
