// A room's item collection: lookup by id through churn, membership of items and their copies, handles and the
// references that fall back to ids, reference and id sets in insertion order, and neighbourhood queries made from
// inside another query.
#include "world_state/id_set.h"
#include "world_state/item_state_fields.h"
#include "world_state/room_state.h"
#include "world_state/spatial_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <thread>

namespace tw {
namespace {

std::unique_ptr<ItemInPlay> item(const std::string& id, const Box& box = {0, 0, 0, 16, 16, 12}) {
    return newItemInPlay(id, ItemType::block, box);
}

// Thousands of puts and takes in a fixed pseudo-random order, checked against a plain map: removal from the
// open-addressing table must leave every other id reachable.
TEST(RoomItems, LookupByIdSurvivesChurn) {
    RoomItems items;
    std::map<std::string, ItemInPlay*> expected;
    std::mt19937 random(7);
    for (int step = 0; step < 5000; ++step) {
        const std::string id = (step % 3 ? "b" : "particle.tibbit.") + std::to_string(random() % 300);
        if (expected.count(id) && random() % 2) {
            EXPECT_EQ(items.take(id).get(), expected[id]);
            expected.erase(id);
        } else {
            auto made = item(id);
            expected[id] = made.get();
            // A put of a taken id replaces the one there, which comes back to the caller.
            items.put(std::move(made));
        }
        if (step % 250 == 0) {
            for (const auto& [known, pointer] : expected) {
                ASSERT_EQ(items.find(known), pointer) << known;
            }
            EXPECT_EQ(items.size(), expected.size());
        }
    }
    EXPECT_EQ(items.find("b1000"), nullptr);
}

TEST(RoomItems, MembershipFollowsPutTakeReplaceAndCopy) {
    RoomState room;
    RoomState other;
    room.items.put(item("a"));
    ItemInPlay& a = *room.items.find("a");
    EXPECT_TRUE(isInRoom(room, a));
    EXPECT_FALSE(isInRoom(other, a));

    const ItemInPlay copy = a;
    EXPECT_FALSE(isInRoom(room, copy)) << "a copy is in no room until it is put in one";

    const std::uint64_t before = room.items.revision();
    auto replacement = item("a");
    ItemInPlay& second = *replacement;
    auto replaced = room.items.put(std::move(replacement));
    EXPECT_EQ(replaced.get(), &a);
    EXPECT_FALSE(isInRoom(room, *replaced));
    EXPECT_TRUE(isInRoom(room, second));
    EXPECT_NE(room.items.revision(), before);

    auto taken = room.items.take("a");
    EXPECT_FALSE(isInRoom(room, *taken));
    other.items.put(std::move(taken));
    EXPECT_TRUE(isInRoom(other, second));
}

std::unique_ptr<ItemInPlay> freeItem(const std::string& id) {
    return newItemInPlay(id, ItemType::pushableBlock, {0, 0, 0, 16, 16, 12});
}

// A handle held anywhere detects that its item left, even once the slot holds another; the room's own items
// fall back to the id, as the id itself would have behaved.
TEST(RoomItems, HandlesToItemsThatLeftAreDetectedAndTheRoomsOwnReferencesKeepTheId) {
    RoomItems items;
    items.put(item("floor"));
    items.put(freeItem("crate"));
    ItemInPlay& crate = *items.find("crate");
    const ItemRef held = ItemRef::to(*items.find("floor"));
    ASSERT_TRUE(held.bound());
    crate.state.free->previousStandingOn = held;
    EXPECT_EQ(items.resolve(held), items.find("floor"));

    items.take("floor");
    EXPECT_EQ(items.resolve(held), nullptr);
    items.put(item("wall"));
    EXPECT_EQ(items.resolve(held), nullptr) << "the freed slot holds another item under another serial";

    const ItemRef& kept = crate.state.free->previousStandingOn;
    EXPECT_FALSE(kept.bound());
    EXPECT_EQ(refName(crate, kept), "floor");
    EXPECT_EQ(items.resolve(kept), nullptr);
    items.put(item("floor"));
    EXPECT_EQ(items.resolve(kept), items.find("floor")) << "found by id once an item holds it again";

    const ItemRef toCrate = ItemRef::to(crate);
    items.put(freeItem("crate"));
    EXPECT_EQ(items.resolve(toCrate), items.find("crate")) << "a replacement takes over its place and handle";
}

TEST(RoomItems, ReferencesReadByIdAreBoundOnPutAndCopiesKeepTheirHandles) {
    RoomItems items;
    items.put(item("floor"));
    auto crate = freeItem("crate");
    crate->state.free->standingOn = ItemRef::named("floor");
    crate->state.free->previousStandingOn = ItemRef::named("elsewhere");
    items.put(std::move(crate));
    const ItemInPlay& put = *items.find("crate");
    EXPECT_TRUE(put.state.free->standingOn.bound());
    EXPECT_EQ(items.resolve(put.state.free->standingOn), items.find("floor"));
    EXPECT_EQ(refName(put, put.state.free->previousStandingOn), "elsewhere");

    const RoomItems copy = RoomItems::copyOf(items);
    const ItemInPlay& copied = *copy.find("crate");
    EXPECT_EQ(copy.resolve(copied.state.free->standingOn), copy.find("floor"));
    EXPECT_EQ(itemStateToJson(copied)["standingOnItemId"], "floor");

    auto taken = items.take("crate");
    EXPECT_EQ(refName(*taken, taken->state.free->standingOn), "floor") << "an item out of every room keeps ids";
}

// An item made from a copy of another (the joined pair from its halves) may hold a handle to an item that left
// before it was put; until the next sub-step the room still knows that item's id and the handle becomes it.
TEST(RoomItems, AHandleToAnItemThatLeftThisSubStepIsNamedWhenItsHolderIsPut) {
    RoomItems items;
    items.put(item("floor"));
    auto made = freeItem("made");
    made->state.free->previousStandingOn = ItemRef::to(*items.find("floor"));
    items.take("floor");
    items.put(std::move(made));
    const ItemInPlay& put = *items.find("made");
    EXPECT_EQ(refName(put, put.state.free->previousStandingOn), "floor");

    auto late = freeItem("late");
    items.put(item("wall"));
    late->state.free->previousStandingOn = ItemRef::to(*items.find("wall"));
    items.take("wall");
    items.forgetDeparted();
    items.put(std::move(late));
    const ItemInPlay& latePut = *items.find("late");
    EXPECT_EQ(items.resolve(latePut.state.free->previousStandingOn), nullptr) << "detected, never dangling";
}

// The first references sit inside the set and the rest in a list behind them; erasing from either part and
// refilling must keep insertion order across the seam.
TEST(ItemRefSet, EraseAndRefillAcrossInlineSlotsAndSpill) {
    RoomItems items;
    const std::vector<std::string> ids{"a", "b", "c", "d", "e", "f", "g", "h"};
    for (const std::string& id : ids) {
        items.put(item(id));
    }
    const auto idsIn = [&](const ItemRefSet& set) {
        std::vector<std::string> seen;
        for (const ItemRef& ref : set) {
            seen.emplace_back(items.nameOf(ref));
        }
        return seen;
    };
    for (std::size_t erased = 0; erased + 1 < ids.size(); ++erased) {
        ItemRefSet set;
        for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
            set.insert(*items.find(ids[i]));
        }
        EXPECT_FALSE(set.insert(*items.find("e")));
        ASSERT_TRUE(set.erase(*items.find(ids[erased])));
        set.insert(*items.find("h"));
        std::vector<std::string> expected;
        for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
            if (i != erased) {
                expected.push_back(ids[i]);
            }
        }
        expected.push_back("h");
        EXPECT_EQ(idsIn(set), expected) << "erasing " << ids[erased];
        EXPECT_EQ(ItemRefSet(set), set);

        set.eraseIf([&](const ItemRef& ref) { return items.nameOf(ref) < "d"; });
        EXPECT_EQ(idsIn(set).front(), erased == 3 ? "e" : "d");
        EXPECT_EQ(idsIn(set).back(), "h");
    }
}

TEST(RoomItems, PlayablesAreKnownWithoutALookup) {
    RoomItems items;
    EXPECT_EQ(items.playable(1), nullptr);
    items.put(newItemInPlay("wendle", ItemType::wendle, {}));
    EXPECT_EQ(items.playable(1), items.find("wendle"));
    items.take("wendle");
    EXPECT_EQ(items.playable(1), nullptr);
}

TEST(IdSet, KeepsInsertionOrderThroughEraseClearAndCopies) {
    IdSet set{"a", "b", "c"};
    EXPECT_TRUE(set.erase("b"));
    EXPECT_FALSE(set.erase("b"));
    EXPECT_EQ(std::vector<std::string>(set.begin(), set.end()), (std::vector<std::string>{"a", "c"}));
    set.insert("a-much-longer-id-than-fits-inline");
    EXPECT_EQ(set, (IdSet{"a", "c", "a-much-longer-id-than-fits-inline"}));

    set.clear();
    EXPECT_TRUE(set.empty());
    EXPECT_FALSE(set.contains("a"));
    set.insert("d");
    EXPECT_EQ(set, IdSet{"d"});

    IdSet copy = set;
    IdSet moved = std::move(set);
    EXPECT_EQ(copy, moved);
    EXPECT_TRUE(set.empty()) << "a moved-from set is empty";
    copy = IdSet{"x", "y"};
    EXPECT_EQ(copy.size(), 2u);
}

// Erasing any one id and refilling keeps the others in insertion order.
TEST(IdSet, EraseAndRefillAcrossInlineSlotsAndSpill) {
    const std::vector<std::string> ids{"a", "b", "c", "d", "e", "f", "g"};
    for (const std::string& erased : ids) {
        IdSet set;
        for (const std::string& id : ids) {
            set.insert(id);
        }
        EXPECT_FALSE(set.insert("e"));
        ASSERT_TRUE(set.erase(erased));
        set.insert("h");
        std::vector<std::string> expected;
        std::copy_if(ids.begin(), ids.end(), std::back_inserter(expected),
                     [&](const auto& id) { return id != erased; });
        expected.push_back("h");
        EXPECT_EQ(std::vector<std::string>(set.begin(), set.end()), expected) << "erasing " << erased;
        EXPECT_TRUE(set.contains("h"));
        EXPECT_FALSE(set.contains(erased));
        EXPECT_EQ(IdSet(set), set);
    }
}

// Items come from per-thread lists of pooled blocks: items made on one thread and dropped on another, and
// more made afterwards on both, must each get storage of their own.
TEST(ItemPool, ItemsMadeOnOneThreadCanBeDroppedOnAnother) {
    std::vector<std::unique_ptr<ItemInPlay>> made;
    std::thread maker([&] {
        for (int i = 0; i < 150; ++i) {
            made.push_back(item("t" + std::to_string(i)));
        }
    });
    maker.join();
    made.resize(20);
    for (int i = 0; i < 150; ++i) {
        made.push_back(item("m" + std::to_string(i)));
    }
    std::set<const ItemInPlay*> distinct;
    for (const auto& one : made) {
        distinct.insert(one.get());
    }
    EXPECT_EQ(distinct.size(), made.size());
    EXPECT_EQ(made[5]->id, "t5");
    EXPECT_EQ(made.back()->id, "m149");
}

// A query started from inside another one's visit must not make the outer one yield an item twice.
TEST(SpatialIndexNeighbourhood, NestedQueriesYieldEachItemOnce) {
    auto wide = item("wide", {0, 0, 0, 100, 100, 12});
    auto small = item("small", {40, 40, 0, 16, 16, 12});
    SpatialIndex index({wide.get(), small.get()});
    std::vector<std::string> outer;
    index.visitNeighbourhood(Box{0, 0, 0, 100, 100, 12}, nullptr, [&](ItemInPlay& found) {
        outer.push_back(found.id);
        EXPECT_EQ(index.getCuboidNeighbourhood({0, 0, 0, 100, 100, 12}).size(), 2u);
        return false;
    });
    EXPECT_EQ(outer, (std::vector<std::string>{"wide", "small"}));
}

} // namespace
} // namespace tw
