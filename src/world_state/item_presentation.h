// How an item is drawn and heard, kept apart from its simulation record: draw-order hints, the shadow it casts
// and whether its sound pans with its position.
//
// The simulation never reads these. They are decided where the item is made (room entry knows a wall corner's
// sides, a door's legs their raise) and never change in play, so items presented alike share one immutable
// record and an item holds only a pointer to it. Saving and loading write and read the fields as before, so the
// saved form is unchanged.
#pragma once

#include "campaign/geometry.h"
#include "campaign/item_type.h"

#include <optional>
#include <string>
#include <vector>

namespace tw {

struct ShadowCastTexture {
    /// A texture id, or an animation id when `animated`.
    std::string textureId;
    bool animated = false;
    bool flipX = false;
    bool flipsOnOddQuarterCameraTurns = false;
};

struct ItemPresentation {
    std::optional<int> fixedZIndex;
    std::optional<bool> renders;
    std::optional<ShadowCastTexture> shadowCastTexture;
    bool castsWholeShadows = false;
    bool castsShadowWhileStoodOn = false;
    std::optional<Xyz> shadowOffset;
    std::vector<ItemType> noShadowCastOn;
    std::vector<Xyz> hintShadowDirections;
    bool noSoundPan = false;
};

/// The presentation of an item made with no hints: drawn in the ordinary order, no shadow, panned sound.
extern const ItemPresentation plainPresentation;

/// The one shared record equal to `presentation`, made on first use and kept for the life of the process
/// (distinct presentations are few: they come from the item types, door and wall shapes). Numbers are equal
/// only when their bits are, so a record saved with -0 stays -0. Safe to call from any thread.
const ItemPresentation* sharedPresentation(const ItemPresentation& presentation);

} // namespace tw
