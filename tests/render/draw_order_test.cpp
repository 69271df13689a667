// Draw order: the narrow phase cases, the broad phase, the z-edge graph with its cycle-breaking sort, and the
// per-frame pipeline.
#include "render/draw_order/draw_order.h"
#include "render/draw_order/render_order.h"
#include "support/error_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tw::render {
namespace {

OrderBox orderBox(const Box& box, const Xy& angle = {1, 0}) {
    return {box, box, false, axisProjections(box, angle)};
}

double compare(const Box& a, const Box& b, const Xy& angle = {1, 0}) {
    return compareOrderBoxes(orderBox(a, angle), orderBox(b, angle), angle);
}

constexpr Box cubeAt(double x, double y, double z) {
    return {x, y, z, 16, 16, 12};
}

TEST(AxisProjections, DefaultCameraGivesScreenXAndTheTwoDiagonals) {
    const AxisProjections p = axisProjections({0, 0, 0, 16, 16, 12}, {1, 0});
    // z pair: screen x = y - x; x pair: -(y + z); y pair: -(x + z).
    EXPECT_DOUBLE_EQ(p.zMin, -16);
    EXPECT_DOUBLE_EQ(p.zMax, 16);
    EXPECT_DOUBLE_EQ(p.xMin, -28);
    EXPECT_DOUBLE_EQ(p.xMax, 0);
    EXPECT_DOUBLE_EQ(p.yMin, -28);
    EXPECT_DOUBLE_EQ(p.yMax, 0);
}

TEST(CompareRenderOrder, NeighboursAlongXFollowTheDepthWeights) {
    const Box farther = cubeAt(16, 0, 0);
    const Box nearer = cubeAt(0, 0, 0);
    // Default camera: the larger x is farther, so it is drawn behind.
    EXPECT_LT(compare(farther, nearer), 0);
    EXPECT_GT(compare(nearer, farther), 0);
    // One clockwise turn (angle (0, -1)): depth weight on x is negative, the order flips.
    EXPECT_GT(compare(farther, nearer, {0, -1}), 0);
    // Half a turn: x is still the separating axis but reversed.
    EXPECT_GT(compare(farther, nearer, {-1, 0}), 0);
    // Neighbours along y with the default camera: larger y is farther too.
    EXPECT_LT(compare(cubeAt(0, 16, 0), nearer), 0);
}

TEST(CompareRenderOrder, StandingOnTopDrawsTheSupportFirst) {
    const Box block = cubeAt(0, 0, 0);
    const Box character{2, 2, 12, 12, 12, 24};
    EXPECT_GT(compare(character, block), 0);
    EXPECT_LT(compare(block, character), 0);
}

TEST(CompareRenderOrder, InterpenetratingBoxesUseTheLeastPenetration) {
    // Overlapping by 6 along x only: x decides, the larger x is behind.
    EXPECT_GT(compare(cubeAt(0, 0, 0), cubeAt(10, 0, 0)), 0);
    EXPECT_DOUBLE_EQ(compare(cubeAt(0, 0, 0), cubeAt(10, 0, 0)), 6);
    // Overlapping by 8 on every axis: the z answer wins the tie (a is lower, drawn first).
    EXPECT_DOUBLE_EQ(compare({0, 0, 0, 16, 16, 16}, {8, 8, 8, 16, 16, 16}), -8);
    // Overlapping mostly in z by 2: z decides.
    EXPECT_DOUBLE_EQ(compare({0, 0, 0, 16, 16, 12}, {4, 4, 10, 8, 8, 12}), -2);
}

TEST(CompareRenderOrder, RenderBoxOverrideFallsBackToOwnBoxes) {
    // The render boxes interpenetrate but the own boxes are separated along x.
    OrderBox a = orderBox(cubeAt(0, 0, 0));
    OrderBox b = orderBox(cubeAt(16, 0, 0));
    a.box = {0, 0, 0, 20, 16, 12};
    a.overridden = true;
    a.projections = axisProjections(a.box, {1, 0});
    EXPECT_LT(compareOrderBoxes(b, a, {1, 0}), 0);
}

TEST(CompareRenderOrder, HexagonsTouchingAlongOneEdge) {
    // b sits one block up and one block away: the hexagons meet along one screen edge.
    const Box a = cubeAt(0, 0, 0);
    const struct {
        double shift;
        double expected;
    } cases[] = {
        {0, -1},         // the boxes share the whole edge: a is below, drawn first
        {16 - 1e-3, -1}, // 1e-3 of edge still shared
        {16 - 5e-5, 0},  // under 1e-4: no constraint
        {40, 0},         // far apart
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compare(a, {c.shift, 16, 12, 16, 16, 12}), c.expected) << c.shift;
    }
}

TEST(CompareRenderOrder, SeparatedOnScreenGivesNoConstraint) {
    EXPECT_EQ(compare(cubeAt(0, 0, 0), cubeAt(64, -64, 0)), 0);
}

using Graph = DirectedGraph<int>;

std::vector<int> sortedNodes(Graph& graph) {
    return graph.topologicalSortInPlace();
}

TEST(DirectedGraph, SortHonoursEdgesAndKeepsUnconstrainedOrder) {
    Graph graph;
    const std::vector<int> nodes{10, 11, 12, 13, 14};
    graph.beginRebuild(nodes);
    graph.addEdge(13, 11);
    EXPECT_EQ(sortedNodes(graph), (std::vector<int>{10, 12, 13, 11, 14}));
    EXPECT_TRUE(graph.hasEdge(13, 11));
    EXPECT_FALSE(graph.hasEdge(11, 13));

    // A rebuild starts over with no edges.
    graph.beginRebuild(nodes);
    graph.addEdge(14, 10);
    graph.addEdge(12, 10);
    EXPECT_FALSE(graph.hasEdge(13, 11));
    EXPECT_EQ(sortedNodes(graph), (std::vector<int>{11, 12, 13, 14, 10}));
}

TEST(DirectedGraph, ACycleBreaksExactlyOneEdge) {
    Graph graph;
    const std::vector<int> nodes{0, 1, 2, 3};
    graph.beginRebuild(nodes);
    graph.addEdge(0, 1);
    graph.addEdge(1, 2);
    graph.addEdge(2, 0);
    graph.addEdge(2, 3);
    const std::vector<int> order = sortedNodes(graph);
    ASSERT_EQ(order.size(), 4u);
    int broken = 0;
    for (const int from : nodes) {
        graph.forEachEdgeFrom(from, [&](int to, bool isBroken) {
            if (isBroken) {
                ++broken;
                return;
            }
            const auto position = [&](int n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
            EXPECT_LT(position(from), position(to)) << from << " -> " << to;
        });
    }
    EXPECT_EQ(broken, 1);
    // Sorting again keeps the broken edge skipped and gives the same order.
    EXPECT_EQ(sortedNodes(graph), order);
}

TEST(DirectedGraph, QueriesAndAnnotations) {
    DirectedGraph<int, std::string> graph(true);
    const std::vector<int> nodes{5, 6, 7};
    graph.beginRebuild(nodes);
    graph.addAnnotatedEdge(5, 7, "five-seven");
    graph.addAnnotatedEdge(5, 6, "five-six");
    graph.addAnnotatedEdge(6, 7, "six-seven");
    EXPECT_EQ(graph.nodeCount(), 3u);
    EXPECT_EQ(graph.nodeAt(1), 6);

    std::vector<std::pair<int, std::string>> fromFive;
    graph.forEachAnnotatedEdgeFrom(5, [&](int to, const std::string& a) { fromFive.emplace_back(to, a); });
    EXPECT_EQ(fromFive, (std::vector<std::pair<int, std::string>>{{6, "five-six"}, {7, "five-seven"}}));

    EXPECT_TRUE(graph.scanForEdgeToMatching(7, [](int from) { return from == 6; }));
    EXPECT_FALSE(graph.scanForEdgeToMatching(5, [](int) { return true; }));
    const auto edges = graph.iterateAnnotatedEdges();
    ASSERT_EQ(edges.size(), 3u);
    EXPECT_EQ(edges[2].annotation, "six-seven");

    try {
        graph.addEdge(5, 99);
        FAIL() << "expected an error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "addEdge with a node not in the graph");
    }
}

OrderedItem block(std::string id, Box box) {
    OrderedItem item;
    item.id = std::move(id);
    item.type = "block";
    item.box = box;
    return item;
}

std::vector<std::string> ids(const std::vector<const OrderedItem*>& order) {
    std::vector<std::string> result;
    for (const OrderedItem* item : order) {
        result.push_back(item->id);
    }
    return result;
}

class DrawOrderTest : public ::testing::Test {
protected:
    RenderExtents extents;
    DrawOrder drawOrder{&extents};
};

TEST_F(DrawOrderTest, OrdersARoomBackToFront) {
    std::vector<OrderedItem> items{block("near", cubeAt(0, 0, 0)), block("far", cubeAt(16, 0, 0)),
                                   block("onTop", {2, 2, 12, 12, 12, 24}), block("elsewhere", cubeAt(200, 200, 0))};
    drawOrder.update(items, {1, 0}, "room");
    const auto order = ids(drawOrder.order());
    const auto position = [&](const std::string& id) {
        return std::find(order.begin(), order.end(), id) - order.begin();
    };
    EXPECT_LT(position("far"), position("near"));
    EXPECT_LT(position("near"), position("onTop"));
    EXPECT_EQ(order.size(), 4u);
    EXPECT_EQ(compareRenderOrder(items[1], items[0], drawOrder.broadPhase()), -1);
    EXPECT_NE(drawOrder.broadPhase().getItemAxesProjections("near"), nullptr);
}

TEST_F(DrawOrderTest, ThreeWayCycleBreaksOneEdgeAndNamesTheMaskTarget) {
    // Pairwise: b behind a, a behind c, c behind b.
    std::vector<OrderedItem> items{block("a", {16, 8, 8, 20, 4, 8}), block("b", {12, 12, 12, 20, 16, 8}),
                                   block("c", {4, 0, 4, 12, 16, 8})};
    drawOrder.update(items, {1, 0}, "room");
    EXPECT_EQ(drawOrder.order().size(), 3u);
    int brokenCount = 0;
    for (const OrderedItem& item : items) {
        for (const OrderedItem* target : drawOrder.brokenTargets(item)) {
            ++brokenCount;
            // The item drawn too late is the one whose broken edge says it belongs behind the target.
            const auto& order = drawOrder.order();
            EXPECT_GT(std::find(order.begin(), order.end(), &item), std::find(order.begin(), order.end(), target));
        }
    }
    EXPECT_EQ(brokenCount, 1);
}

TEST_F(DrawOrderTest, FixedItemsAndNearWallsStayOutOfSorting) {
    OrderedItem text = block("text", cubeAt(0, 0, 0));
    text.type = "floatingText";
    text.fixedZIndex = 1000;
    OrderedItem portal = block("portal", cubeAt(0, 0, 0));
    portal.type = "portal";
    portal.fixedZIndex = -2;
    OrderedItem nearWall = block("nearWall", {0, -16, 0, 48, 16, 36});
    nearWall.type = "wall";
    nearWall.direction = {0, -1, 0};
    std::vector<OrderedItem> items{block("a", cubeAt(0, 0, 0)), text, portal, nearWall, block("b", cubeAt(16, 0, 0))};
    drawOrder.update(items, {1, 0}, "room");
    EXPECT_EQ(drawOrder.broadPhase().slotCount(), 2);
    EXPECT_EQ(drawOrder.broadPhase().getItemAxesProjections("text"), nullptr);

    std::vector<std::pair<std::string, int>> assigned;
    assignZIndices(drawOrder, {1, 0}, [&](const OrderedItem& item, int z) {
        assigned.emplace_back(item.id, z);
        return true;
    });
    ASSERT_EQ(assigned.size(), 2u);
    EXPECT_EQ(assigned[0].first, "b");
    EXPECT_EQ(assigned[1].first, "a");
    EXPECT_LT(assigned[0].second, assigned[1].second);
}

TEST_F(DrawOrderTest, AssigningToAnItemWithoutARendererFails) {
    std::vector<OrderedItem> items{block("lonely", cubeAt(0, 0, 0))};
    drawOrder.update(items, {1, 0}, "room");
    try {
        assignZIndices(drawOrder, {1, 0}, [](const OrderedItem&, int) { return false; });
        FAIL() << "expected an error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Item id=lonely does not have a renderer - cannot assign a z-index");
    }
}

TEST_F(DrawOrderTest, EdgeErrorsNameTheRoom) {
    // A timer is never a graph node; one that is sortable cannot take an edge.
    OrderedItem timer = block("timer", cubeAt(0, 0, 0));
    timer.type = "timer";
    std::vector<OrderedItem> items{timer, block("a", cubeAt(8, 0, 0))};
    try {
        drawOrder.update(items, {1, 0}, "cellBlock");
        FAIL() << "expected an error";
    } catch (const std::exception& error) {
        EXPECT_EQ(errorChainMessages(error), (std::vector<std::string>{"error updating Z edges in room \"cellBlock\"",
                                                                       "addEdge with a node not in the graph"}));
    }
}

TEST_F(DrawOrderTest, StaysCorrectAsItemsMoveAndTheSetChanges) {
    std::vector<OrderedItem> items{block("a", cubeAt(0, 0, 0)), block("b", cubeAt(16, 0, 0))};
    drawOrder.update(items, {1, 0}, "room");
    EXPECT_TRUE(drawOrder.sortableItemsChanged());
    EXPECT_EQ(ids(drawOrder.order()), (std::vector<std::string>{"b", "a"}));

    // b walks round to the near side: the carried-over event order is re-sorted.
    items[1].box = cubeAt(-16, 0, 0);
    drawOrder.update(items, {1, 0}, "room");
    EXPECT_FALSE(drawOrder.sortableItemsChanged());
    EXPECT_EQ(ids(drawOrder.order()), (std::vector<std::string>{"a", "b"}));

    items.push_back(block("c", cubeAt(-32, 0, 0)));
    drawOrder.update(items, {1, 0}, "room");
    EXPECT_TRUE(drawOrder.sortableItemsChanged());
    EXPECT_EQ(ids(drawOrder.order()), (std::vector<std::string>{"a", "b", "c"}));

    // Half a turn reverses everything.
    drawOrder.update(items, {-1, 0}, "room");
    EXPECT_EQ(ids(drawOrder.order()), (std::vector<std::string>{"c", "b", "a"}));
}

TEST(ZIndexSchedule, OnlyWhenSomethingChanged) {
    ZIndexSchedule schedule;
    EXPECT_TRUE(schedule.due(1, false, {1, 0}));
    EXPECT_FALSE(schedule.due(1, false, {1, 0}));
    EXPECT_TRUE(schedule.due(2, false, {1, 0}));
    EXPECT_TRUE(schedule.due(2, true, {1, 0}));
    EXPECT_TRUE(schedule.due(2, false, {0.9, 0.1}));
    EXPECT_FALSE(schedule.due(2, false, {0.9, 0.1}));
}

} // namespace
} // namespace tw::render
