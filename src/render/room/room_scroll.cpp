// Room bounds, home position and scrolling.
#include "render/room/room_scroll.h"

#include "render/draw_order/camera_angle.h"
#include "render/draw_order/projection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tw::render {

namespace {

constexpr double wallCountedHeight = 50;
// Six game pixels, squared to compare without a root. An offset of (4, 4) gives 32 and is left
// alone; (5, 4) gives 41 and scrolls.
constexpr double settleDistanceSquared = 36;
constexpr double scrollEaseMs = 300;

// Calls `each` with the screen points of the four corners at height `p.z + s.z`, where `p` is the
// box's low corner and `s` its size.
template <class Each> void forTopCorners(const Xyz& p, const Xyz& s, const Xy& q, Each&& each) {
    for (const double dx : {0.0, s.x}) {
        for (const double dy : {0.0, s.y}) {
            each(projectToScreen({p.x + dx, p.y + dy, p.z + s.z}, q));
        }
    }
}

/// The middle of the floors' natural footprints at floor level.
Xyz floorsMiddle(const RoomState& room) {
    double lowX = std::numeric_limits<double>::infinity();
    double lowY = lowX;
    double highX = -lowX;
    double highY = -lowX;
    for (const auto& item : room.items) {
        if (item->type == ItemType::floor) {
            const Box& fp = floorNaturalFootprint(*item);
            lowX = std::min(lowX, fp.x);
            lowY = std::min(lowY, fp.y);
            highX = std::max(highX, fp.x + fp.xd);
            highY = std::max(highY, fp.y + fp.yd);
        }
    }
    // The middle is that of the rectangle around all floors: spans 0 to 32 and 96 to 128 give 64.
    // Without floors the limits stay infinite and the origin is returned.
    return std::isfinite(lowX) ? Xyz{(lowX + highX) / 2, (lowY + highY) / 2, 0} : Xyz{};
}

} // namespace

RoomScreenBounds roomScreenBounds(const RoomState& room, const RenderBoxes& renderBoxes, const Xy& q) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    RoomScreenBounds bounds;
    double left = inf, right = -inf, top = inf, bottom = -inf, itemsTop = inf;
    double largestX = 0, largestY = 0;
    for (const auto& owned : room.items) {
        const ItemInPlay& item = *owned;
        const Box& box = item.state.box;
        const RenderBox* rb = renderBoxes.find(item.id);
        Xyz p{box.x, box.y, box.z};
        Xyz s{box.xd, box.yd, box.zd};
        if (rb && rb->renderAabbOffset) {
            p = p + *rb->renderAabbOffset;
        }
        if (rb && rb->renderAabb) {
            s = *rb->renderAabb;
        }
        if (item.type == ItemType::floor) {
            const Box& fp = floorNaturalFootprint(item);
            largestX = std::max(largestX, fp.xd);
            largestY = std::max(largestY, fp.yd);
            forTopCorners({fp.x, fp.y, box.z}, {fp.xd, fp.yd, box.zd}, q, [&](const Xy& c) {
                left = std::min(left, c.x);
                right = std::max(right, c.x);
                top = std::min(top, c.y);
            });
            forTopCorners(p, {s.x, s.y, box.zd}, q, [&](const Xy& c) { bottom = std::max(bottom, c.y); });
            continue;
        }
        // Items with a non-zero fixed z-index or without a render box do not raise the top edge.
        // Floors were handled above and count even without a render box.
        if (item.presentation->fixedZIndex.value_or(0) != 0 || !rb) {
            continue;
        }
        if (item.type == ItemType::wall) {
            s.z = wallCountedHeight;
        } else if (const auto* lift = statePart<LiftState>(item)) {
            // Makes `p.z + s.z` equal `top * 12 + zd` wherever the lift is now: with top 3, p.z 12
            // and zd 12, s.z is 36 and the top is at 48. The cached bounds thus hold while it
            // moves.
            s.z = lift->top * 12 - p.z + box.zd;
        }
        forTopCorners(p, s, q, [&](const Xy& c) { itemsTop = std::min(itemsTop, c.y); });
    }
    if (!std::isfinite(left)) {
        left = right = top = bottom = 0;
    }
    // The signs choose the corner of the largest footprint, taken as starting at the origin: q =
    // (1, 0) picks (0, 0), and q = (0, 1) picks (0, largestY).
    bounds.floors = {left, right, top, bottom,
                     projectToScreenX({q.x + q.y < 0 ? largestX : 0, q.x - q.y < 0 ? largestY : 0, 0}, q)};
    bounds.allItems.topEdgeY = std::isfinite(itemsTop) ? std::min(itemsTop, top) : top;
    return bounds;
}

// For a room that fits, the screen's centre falls midway between the near corner and the floors'
// middle. With edges -100 and 60, near corner 0 and width 256, f is -20, halved to -10, so x is
// 138: the corner lands at 138 and the middle at 118. A wider room has its middle centred.
Xy roomHomePosition(const RoomScreenBounds& b, const Xy& screen) {
    const double width = b.floors.edgeRightX - b.floors.edgeLeftX;
    const double height = b.floors.bottomEdgeY - b.allItems.topEdgeY;
    const bool fitsX = screen.x >= width;
    const bool fitsY = screen.y >= height;
    double f = (b.floors.edgeLeftX + b.floors.edgeRightX) / 2 - b.floors.nearCornerX;
    if (fitsX) {
        f /= 2;
    }
    const double m = fitsY ? 16 : 0;
    return {screen.x / 2 - (b.floors.nearCornerX + f),
            screen.y - m - b.floors.bottomEdgeY - (fitsX && fitsY ? std::abs(f / 2) : 0)};
}

Xy roomScrollTarget(const RoomScreenBounds& b, const Xy& screen, const Xy& c) {
    const Xy home = roomHomePosition(b, screen);
    Xy target = home;
    const bool canLeft = home.x + b.floors.edgeLeftX < 0;
    const bool canRight = home.x + b.floors.edgeRightX > screen.x;
    const bool canUp = home.y + b.allItems.topEdgeY < 0;
    // Scrolls only if home cuts off that side, and stops at the room's edge. With edges -200 and
    // 200 on a 256 screen, home.x is 128: a character at -50 gives 152.4, one at -150 is held to
    // 200.
    if (canLeft && c.x + home.x < 0.4 * screen.x) {
        target.x = std::min(-b.floors.edgeLeftX, 0.4 * screen.x - c.x);
    } else if (canRight && c.x + home.x > 0.6 * screen.x) {
        target.x = std::max(screen.x - b.floors.edgeRightX, 0.6 * screen.x - c.x);
    }
    // There is no downward case, since home already shows the bottom edge.
    if (canUp && c.y + home.y < 0.4 * screen.y) {
        target.y = 0.4 * screen.y - c.y;
    }
    return target;
}

RoomScrollRenderer::RoomScrollRenderer(const RenderGeneral& general, std::unique_ptr<RoomRenderer> inner)
    : general_(general), inner_(std::move(inner)) {}

// Call only after the inner tick, as the bounds are measured from its render boxes on the first
// request for an angle and then kept.
Xy RoomScrollRenderer::targetFor(const Xy& quarterAngle) {
    auto cached =
        std::find_if(bounds_.begin(), bounds_.end(), [&](const auto& entry) { return entry.first == quarterAngle; });
    if (cached == bounds_.end()) {
        bounds_.emplace_back(quarterAngle,
                             roomScreenBounds(inner_->room(), inner_->drawOrder().renderBoxes(), quarterAngle));
        // `emplace_back` may move the storage, so the iterator is taken afresh.
        cached = std::prev(bounds_.end());
    }
    const RoomScreenBounds& bounds = cached->second;
    Xy character;
    if (const ItemInPlay* playable = currentPlayable(*general_.gameState);
        playable && isInRoom(inner_->room(), *playable)) {
        const Box& box = playable->state.box;
        character = projectToScreen({box.x, box.y, box.z}, quarterAngle);
    } else {
        // With no current character in the room, the middle of the bottom edge stands in. In a
        // room wider than the screen that point sits at half the width, so x stays at home.
        character = {(bounds.floors.edgeLeftX + bounds.floors.edgeRightX) / 2, bounds.floors.bottomEdgeY};
    }
    return roomScrollTarget(bounds, general_.screenSize, character);
}

// Mid-turn the room is drawn at an angle between two quarters, whose resting places differ. The middle of the
// floors is carried on screen from where it rests before the turn to where it rests after it, in step with the
// turn, so the room turns in view instead of being placed for whichever quarter is nearer.
Xy RoomScrollRenderer::turningScroll(const Xy& angle) {
    const Xy to = general_.gameState->targetCameraAngle;
    // The sign of the cross product tells which quarter the turn comes from, and the angle left is
    // measured as a share of 90 degrees, at most 1. For to = (0, 1) and angle = (0.707, 0.707),
    // cross is -0.707, remaining 0.5 and from (1, 0).
    const double cross = to.x * angle.y - to.y * angle.x;
    const double dot = to.x * angle.x + to.y * angle.y;
    const double remaining = std::min(std::atan2(std::abs(cross), dot) / (std::numbers::pi / 2), 1.0);
    const Xy from = cross > 0 ? Xy{-to.y, to.x} : Xy{to.y, -to.x};
    const Xyz middle = floorsMiddle(inner_->room());
    const Xy fromTarget = targetFor(from);
    const Xy fromMiddle = projectToScreen(middle, from);
    const Xy toTarget = targetFor(to);
    const Xy toMiddle = projectToScreen(middle, to);
    const Xy now = projectToScreen(middle, angle);
    const Xy before{fromTarget.x + fromMiddle.x, fromTarget.y + fromMiddle.y};
    const Xy after{toTarget.x + toMiddle.x, toTarget.y + toMiddle.y};
    // Subtracting `now` turns the wanted screen point into a scroll offset. At remaining 0 it
    // equals `toTarget`, so the turn ends without a jump.
    return {after.x + (before.x - after.x) * remaining - now.x, after.y + (before.y - after.y) * remaining - now.y};
}

void RoomScrollRenderer::tick(double deltaMS) {
    // Comes first because it sets the frame's angles and the render boxes used below.
    inner_->tick(deltaMS);
    const Xy quarter = inner_->frame().quarterAngle;
    const Xy angle = inner_->frame().cameraAngle;
    const bool wasTurning = turning_;
    turning_ = !isExactlyQuarter(angle);
    if (turning_) {
        scroll_ = turningScroll(angle);
    } else if (const Xy target = targetFor(quarter);
               !scroll_ || !lastQuarter_ || !(*lastQuarter_ == quarter) || wasTurning) {
        // A turn ends where its last step was heading: the resting place for the new quarter.
        scroll_ = target;
    } else {
        const double dx = target.x - scroll_->x;
        const double dy = target.y - scroll_->y;
        if (dx * dx + dy * dy > settleDistanceSquared) {
            // Covers a share of the distance left: 30 ms gives 0.1, and 300 ms or more arrives at
            // once.
            const double k = std::min(1.0, deltaMS / scrollEaseMs);
            scroll_ = Xy{scroll_->x + dx * k, scroll_->y + dy * k};
        }
    }
    lastQuarter_ = quarter;
    // Rounds to whole upscaled pixels: at upscale 4 the step is 0.25 and 10.3 becomes 10.25.
    // `scroll_` stays unrounded so that small easing steps add up.
    const double step = 1 / general_.gameEngineUpscale;
    inner_->graphics().position = {std::round(scroll_->x / step) * step, std::round(scroll_->y / step) * step};
}

} // namespace tw::render
