// Which mask a receiving item's top has for the shadows falling on it, for its state and the view.
#pragma once

#include "render/items/render_context.h"

#include <optional>
#include <string>

namespace tw::render {

struct ShadowMask {
    /// Empty for a floor: shadows fall unclipped.
    std::string id;
    bool animated = false;
    bool flipX = false;
    /// Pixels up, for masks on the top of two-block-high items.
    double raise = 0;
    friend bool operator==(const ShadowMask&, const ShadowMask&) = default;
};

/// Nothing for items that receive no shadows.
std::optional<ShadowMask> shadowMaskOf(const ItemRenderContext& context);

/// A door on the floor's edge whose wall is near in this view shows only its floating threshold.
bool doorFloatsInView(bool onFloorEdge, const Xyz& direction, const Xy& quarterAngle);

} // namespace tw::render
