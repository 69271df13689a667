// moveItem: place the item at its new box, report every overlap to the touch handler, and resolve the
// overlaps with solid items in a fixed order, pushing what can be pushed and backing off from the rest.
#include "engine/move_item.h"

#include "engine/acted_on.h"
#include "engine/box_geometry.h"
#include "engine/corner_nudge.h"
#include "engine/physics_constants.h"
#include "engine/push_rules.h"
#include "engine/room_boxes.h"
#include "engine/simulation.h"
#include "engine/vector_math.h"
#include "world_state/standing.h"
#include "world_state/type_predicates.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

// Moves an item to its new box, then works through everything it overlaps there, one item at a
// time in a fixed order. Each overlap is marked and reported, and if both items are solid the
// subject backs off, pushes the other item through a nested move, or does both. Nested moves share
// the scratch state: a push chain naming the items already moving, and one touched list per depth.
// A free item that neither nudged anything nor is itself being nudged may finish with a corner
// nudge.
struct MoveContext {
    Simulation& sim;
    RoomState& room;
    double deltaMS;
    TouchHandler onTouch;
};

/// How far along the displacement the touched item's near corner lies.
double nearCornerDistance(const Xyz& delta, const Box& box) {
    // Picks the face that the movement meets first on each axis: the low side when moving up the
    // axis, the high side otherwise. The sum is a dot product with the displacement, so it orders
    // items rather than measuring units: for a delta of 2 along x, boxes at x 10 and 14 score 20
    // and 28.
    const double x = delta.x > 0 ? box.x : box.x + box.xd;
    const double y = delta.y > 0 ? box.y : box.y + box.yd;
    const double z = delta.z > 0 ? box.z : box.z + box.zd;
    return delta.x * x + delta.y * y + delta.z * z;
}

bool touchedBefore(const ItemInPlay* a, const ItemInPlay* b, const Xyz& delta) {
    const int pa = touchPriority(a->type);
    const int pb = touchPriority(b->type);
    // Priority outranks distance, so an item with a lower number is handled first even when it
    // lies further along the path.
    if (pa != pb) {
        return pa < pb;
    }
    const double da = nearCornerDistance(delta, a->state.box);
    const double db = nearCornerDistance(delta, b->state.box);
    if (std::abs(da - db) >= tolerance) {
        return da < db;
    }
    // Ids settle near-equal distances, so the result does not depend on the order in which the
    // index lists the items.
    return a->id < b->id;
}

/// Insertion sort: the order ties distances within a tolerance, which is not a strict weak ordering, so
/// std::sort could misbehave; touched lists hold a handful of items.
void sortTouched(std::vector<ItemInPlay*>& touched, const Xyz& delta) {
    for (std::size_t i = 1; i < touched.size(); ++i) {
        ItemInPlay* item = touched[i];
        std::size_t j = i;
        while (j > 0 && touchedBefore(item, touched[j - 1], delta)) {
            touched[j] = touched[j - 1];
            --j;
        }
        touched[j] = item;
    }
}

bool onChain(const std::vector<const ItemInPlay*>& chain, const ItemInPlay* item) {
    return std::find(chain.begin(), chain.end(), item) != chain.end();
}

bool cannotBeLandedOn(const ItemInPlay& item) {
    return item.type == ItemType::portal || item.type == ItemType::lightBeam;
}

/// Borrows the touched list for one depth of recursion; the lists keep their capacity across moves.
class TouchedList {
public:
    explicit TouchedList(TickScratch& scratch) : scratch_(scratch) {
        if (scratch_.touchedByDepth.size() <= scratch_.moveDepth) {
            scratch_.touchedByDepth.resize(scratch_.moveDepth + 1);
        }
        // Takes the current depth and raises it for the next nested move; the destructor lowers it
        // again, so borrowings must end in the reverse order of their start.
        depth_ = scratch_.moveDepth++;
        scratch_.touchedByDepth[depth_].clear();
    }
    ~TouchedList() { --scratch_.moveDepth; }
    TouchedList(const TouchedList&) = delete;
    TouchedList& operator=(const TouchedList&) = delete;
    std::vector<ItemInPlay*>& items() { return scratch_.touchedByDepth[depth_]; }

private:
    TickScratch& scratch_;
    std::size_t depth_ = 0;
};

/// Puts the item on the push chain for the length of a nested move.
class ChainLink {
public:
    ChainLink(std::vector<const ItemInPlay*>& chain, const ItemInPlay& item) : chain_(chain) {
        chain_.push_back(&item);
    }
    ~ChainLink() { chain_.pop_back(); }
    // A copy would pop the chain twice and drop an item that is still moving.
    ChainLink(const ChainLink&) = delete;
    ChainLink& operator=(const ChainLink&) = delete;

private:
    std::vector<const ItemInPlay*>& chain_;
};

bool moveOnce(const MoveContext& ctx, ItemInPlay& subject, const Xyz& delta, bool forceful, bool isHelpful,
              bool outermost) {
    // A move of nothing reports no touches, and a push whose share comes to zero ends here as
    // well.
    if (delta.x == 0 && delta.y == 0 && delta.z == 0) {
        return false;
    }
    RoomState& room = ctx.room;
    const double roomTime = room.roomTime;
    const Box startBox = subject.state.box;
    const bool inXY = delta.x != 0 || delta.y != 0;
    const bool inZ = delta.z != 0;
    setBoxIfChanged(room, subject, movedBox(startBox, delta));
    // Nested moves skip this because a pushed item was already marked by its pusher, and a nudged
    // one by its own first move.
    if (outermost) {
        markActedOn(subject, roomTime, nullptr, inXY, inZ);
    }

    TouchedList touchedList(ctx.sim.scratch);
    std::vector<ItemInPlay*>& touched = touchedList.items();
    room.spatialIndex.visitNeighbourhood(subject.state.box, &subject, [&](ItemInPlay& other) {
        if (boxesOverlap(subject.state.box, other.state.box)) {
            touched.push_back(&other);
        }
        return false;
    });
    sortTouched(touched, delta);

    auto& chain = ctx.sim.scratch.pushChain;
    const bool subjectIsFree = isFreeItem(subject);
    bool nudged = false;
    for (ItemInPlay* touchedItem : touched) {
        ItemInPlay& t = *touchedItem;
        // An earlier back-off may already have cleared this overlap, so it is tested again. Items
        // on the chain are skipped so that a pushed item does not push back at its pusher.
        if (onChain(chain, &t) || !boxesOverlap(subject.state.box, t.state.box)) {
            continue;
        }
        markActedOn(t, roomTime, &subject, inXY, inZ);
        if (ctx.onTouch) {
            // The touch carries the displacement achieved so far, earlier back-offs included, not
            // the one asked for.
            ctx.onTouch(
                Touch{subject, t, subject.state.box.position() - startBox.position(), ctx.sim, room, ctx.deltaMS});
            if (!isInRoom(room, subject)) {
                return nudged;
            }
        }
        // The handler may have taken the touched item out of the room. Items that are not solid to
        // each other are still marked and reported, but nothing is moved for them.
        if (!isInRoom(room, t) || !isSolid(t, &subject) || !isSolid(subject)) {
            continue;
        }
        const Xyz backOff = backOffVector(subject, t, forceful, startBox);
        const bool pushing = canPush(subject, t, forceful);
        const bool wasTouching = length(separationVector(startBox, t.state.box)) < tolerance;
        if (pushing) {
            const Xyz share = pushShare(t, forceful);
            // The back-off is split between the two items. With a back-off of -2 on x and a share
            // of 0.5, the other item is pushed by 1 and the subject retreats by 1; with a share of
            // 1 the subject gives no ground.
            const Xyz push{-backOff.x * share.x, -backOff.y * share.y, -backOff.z * share.z};
            setBox(room, subject, movedBox(subject.state.box, backOff + push));
            // Once the chain is full the item is not pushed, and the check below makes the subject
            // give way instead.
            if (chain.size() < static_cast<std::size_t>(pushChainDepth)) {
                ChainLink link(chain, subject);
                // The nested move stands before the "or" so that it still runs when an earlier
                // push has nudged.
                nudged = moveOnce(ctx, t, push, forceful, false, false) || nudged;
            }
            // The pushed item may have been blocked or moved less than its share, so the subject
            // backs out of whatever overlap is left.
            if (isInRoom(room, t) && boxesOverlap(subject.state.box, t.state.box)) {
                setBox(room, subject, movedBox(subject.state.box, separationVector(subject.state.box, t.state.box)));
            }
        } else {
            setBox(room, subject, movedBox(subject.state.box, backOff));
        }

        // Landing means the subject was moving down and was put back upwards.
        if (subjectIsFree && !cannotBeLandedOn(t) && backOff.z > 0 && delta.z < 0) {
            const ItemRef& standingOn = subject.state.free->standingOn;
            const bool standsOnATouchedItem =
                standingOn && std::any_of(touched.begin(), touched.end(),
                                          [&](const ItemInPlay* other) { return standingOn.refersTo(*other); });
            // A subject already standing on one of the touched items keeps that support, so
            // crossing a seam between two blocks does not switch it back and forth.
            if (!standsOnATouchedItem) {
                stopStanding(subject, room);
                startStanding(subject, t);
            }
        }
        if (subjectIsFree && !wasTouching) {
            recordCollision(subject, roomTime, t);
            recordCollision(t, roomTime, subject);
        }
    }

    if (subjectIsFree && !nudged && !isHelpful) {
        if (const auto nudge = cornerNudge(subject, startBox, delta, touched, room, ctx.deltaMS)) {
            // The nudge is itself a move flagged as helpful, which stops it from looking for a
            // further nudge.
            ChainLink link(chain, subject);
            moveOnce(ctx, subject, *nudge, false, true, false);
            return true;
        }
    }
    return nudged;
}

} // namespace

bool moveItem(const MoveItemArgs& args) {
    const MoveContext ctx{args.sim, args.room, args.deltaMS, args.onTouch};
    const bool forceful = args.forceful.value_or(args.subject.type == ItemType::lift);
    if (!args.excluded) {
        return moveOnce(ctx, args.subject, args.posDelta, forceful, false, true);
    }
    // The excluded item takes up one of the places on the push chain, so it also shortens the
    // longest possible chain of pushes by one.
    ChainLink link(args.sim.scratch.pushChain, *args.excluded);
    return moveOnce(ctx, args.subject, args.posDelta, forceful, false, true);
}

} // namespace tw
