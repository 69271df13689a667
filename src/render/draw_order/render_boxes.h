// Render boxes: per-item boxes that replace an item's own box for draw ordering only, and the near-wall rule.
#pragma once

#include "campaign/geometry.h"
#include "render/draw_order/ordered_item.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tw::render {

/// An item's render box. Either part may be absent; the item's own box fills the gap.
struct RenderBox {
    std::optional<Xyz> renderAabb;
    std::optional<Xyz> renderAabbOffset;
    friend bool operator==(const RenderBox&, const RenderBox&) = default;
};

/// One entry of a sprite option's `itemRenderExtents`: `none`, or extensions in game units on each side.
struct RenderExtent {
    bool none = false;
    double xNeg = 0;
    double xPos = 0;
    double yNeg = 0;
    double yPos = 0;
    double zNeg = 0;
    double zPos = 0;
};

using RenderExtents = std::map<std::string, RenderExtent, std::less<>>;

/// The `itemRenderExtents` key: `<type>.<style>` for blocks, `<type>.<which>` for monsters and scenery
/// players, `pickup.<gives>` for pickups, otherwise the type.
std::string renderExtentsKey(std::string_view type, std::string_view style, std::string_view which,
                             std::string_view gives);

/// A wall facing this way is between the camera and the room at this quarter angle, and is drawn as nothing.
bool isNearWall(const Xyz& direction, const Xy& quarterAngle);

/// Not sortable: a fixed z-index, or a near wall.
bool hasFixedDrawPosition(const OrderedItem& item, const Xy& quarterAngle);

/// The render box rules for one item at a quarter angle. A near wall gets nothing.
RenderBox computeRenderBox(const OrderedItem& item, const Xy& quarterAngle, const RenderExtents& extents);

/// The box draw ordering compares: the item's box moved by the offset and resized to the render box.
Box comparisonBox(const Box& box, const RenderBox& renderBox);

/// Lets string-keyed hash maps be searched with a string_view.
struct TransparentStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

/// The render boxes of a room's items, kept between frames and all dropped when the quarter angle changes.
class RenderBoxes {
public:
    explicit RenderBoxes(const RenderExtents* extents) : extents_(extents) {}

    /// Computes the boxes of items not seen before; a new quarter angle clears every box first.
    void reconcile(std::span<const OrderedItem> items, const Xy& quarterAngle);
    /// Nothing for an item not reconciled yet.
    const RenderBox* find(std::string_view itemId) const;
    void clear() { boxes_.clear(); }

private:
    const RenderExtents* extents_;
    std::optional<Xy> quarterAngle_;
    std::unordered_map<std::string, RenderBox, TransparentStringHash, std::equal_to<>> boxes_;
};

} // namespace tw::render
