// The frame-timing statistics: phases add up into a report once per interval, with the frame count, the rates
// and each phase's share; sub-phases and sheet rebuilds are listed when measured; a reset starts over.
#include "app/frame_timing_stats.h"

#include <gtest/gtest.h>

namespace tw::app {
namespace {

TEST(FrameTimingStats, ReportsEachIntervalAndStartsOver) {
    FrameTimingStats stats;
    std::vector<FrameTimingReport> reports;
    const int id = stats.on([&](const FrameTimingReport& report) { reports.push_back(report); });
    stats.setReportInterval(100);
    double now = 0;
    // Ten frames of 10 ms: physics 1 ms (3 ms in the last), HUD 0.5, scene 2, render 4 (plus a sub-phase).
    for (int frame = 0; frame < 10; ++frame) {
        stats.startPhysics(now);
        stats.endPhysics(now += frame == 9 ? 3 : 1);
        stats.startHudUpdate(now);
        stats.endHudUpdate(now += 0.5);
        stats.startUpdateSceneGraph(now);
        stats.recordSceneGraphSubPhase("toposort", 0.25);
        stats.endUpdateSceneGraph(now += 2);
        stats.startRender(now);
        stats.endRender(now += 4);
        now += frame == 9 ? 0.5 : 2.5;
        stats.tickDone(now);
    }
    ASSERT_EQ(reports.size(), 1u);
    const FrameTimingReport& report = reports[0];
    EXPECT_EQ(report.frames, 10);
    EXPECT_DOUBLE_EQ(report.elapsedMs, 100);
    EXPECT_DOUBLE_EQ(report.fps, 100);
    EXPECT_DOUBLE_EQ(report.theoreticalFps, 1000 / 7.7);
    EXPECT_DOUBLE_EQ(report.slowestFrameMs, 9.5);
    ASSERT_EQ(report.phases.size(), 5u);
    EXPECT_EQ(report.phases[0].name, "physics");
    EXPECT_DOUBLE_EQ(report.phases[0].averageMs, 1.2);
    EXPECT_DOUBLE_EQ(report.phases[0].maxMs, 3);
    EXPECT_NEAR(report.phases[3].percent, 4 / 7.7 * 100, 1e-9);
    EXPECT_EQ(report.phases[4].name, "toposort");

    // Nothing measured: no report however long it has been.
    stats.tickDone(now += 500);
    EXPECT_EQ(reports.size(), 1u);
    stats.off(id);
    stats.startPhysics(now);
    stats.endPhysics(now += 1);
    stats.tickDone(now += 200);
    EXPECT_EQ(reports.size(), 1u) << "a listener taken off hears nothing";
}

} // namespace
} // namespace tw::app
