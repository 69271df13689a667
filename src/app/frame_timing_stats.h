// The frame-timing statistics behind the frame-rate readout: each frame's phases (physics, HUD update, scene
// update with its sub-phases, render) and sheet rebuilds, reported as averages every report interval.
#pragma once

#include "render/draw_order/phase_times.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tw::app {

struct FrameTimingReport {
    struct Phase {
        std::string name;
        double averageMs = 0;
        double maxMs = 0;
        /// Of the sum of the four phases' averages.
        double percent = 0;
    };
    /// The largest phase count.
    int frames = 0;
    double elapsedMs = 0;
    double fps = 0;
    /// 1000 / the sum of the four phases' averages.
    double theoreticalFps = 0;
    double slowestFrameMs = 0;
    /// physics, hudUpdate, updateSceneGraph, render, then the sub-phases and spritesheetRebuild that were measured.
    std::vector<Phase> phases;
};

/// Times are ms of a clock the caller reads (the statistics never read one themselves).
class FrameTimingStats final : public render::PhaseTimes {
public:
    using Listener = std::function<void(const FrameTimingReport&)>;

    void startPhysics(double nowMs) { start(physics, nowMs); }
    void endPhysics(double nowMs) { end(physics, nowMs); }
    void startHudUpdate(double nowMs) { start(hudUpdate, nowMs); }
    void endHudUpdate(double nowMs) { end(hudUpdate, nowMs); }
    void startUpdateSceneGraph(double nowMs) { start(updateSceneGraph, nowMs); }
    void endUpdateSceneGraph(double nowMs) { end(updateSceneGraph, nowMs); }
    void startRender(double nowMs) { start(render, nowMs); }
    void endRender(double nowMs) { end(render, nowMs); }
    /// `reconcileRenderBoxes`, `updateBroadPhase`, `updateZEdges`, `toposort` or `tickItems`.
    void recordSceneGraphSubPhase(std::string_view name, double ms) override;
    void recordSpritesheetRebuild(double ms) override;

    /// Ends a frame; publishes a report once the interval has passed since the last one (if anything was
    /// measured), then starts over.
    void tickDone(double nowMs);

    int on(Listener listener);
    void off(int id);
    void setReportInterval(double ms) { reportIntervalMs_ = ms; }
    void reset();

private:
    enum PhaseIndex { physics, hudUpdate, updateSceneGraph, render };
    struct Totals {
        double totalMs = 0;
        int count = 0;
        double maxMs = 0;
        void add(double ms);
    };

    void start(PhaseIndex phase, double nowMs);
    void end(PhaseIndex phase, double nowMs);

    std::array<Totals, 4> phases_{};
    std::array<double, 4> startedAt_{};
    std::map<std::string, Totals> subPhases_;
    Totals sheetRebuilds_;
    double frameTotalMs_ = 0;
    double slowestFrameMs_ = 0;
    double reportIntervalMs_ = 2000;
    double since_ = -1;
    std::map<int, Listener> listeners_;
    int nextListener_ = 0;
};

/// The report as a table on the console: each phase's average, maximum and share, ranked slowest first with the
/// slowest marked in colour.
void printFrameTimingReport(const FrameTimingReport& report);

} // namespace tw::app
