// Where the drawing reports how long its own phases took (the scene-graph sub-phases and sheet rebuilds), for the
// frame-timing statistics behind the frame-rate readout.
#pragma once

#include <chrono>
#include <string_view>

namespace tw::render {

class PhaseTimes {
public:
    virtual ~PhaseTimes() = default;
    /// `reconcileRenderBoxes`, `updateBroadPhase`, `updateZEdges`, `toposort` or `tickItems`.
    virtual void recordSceneGraphSubPhase(std::string_view name, double ms) = 0;
    virtual void recordSpritesheetRebuild(double ms) = 0;
};

/// Measures the time from its start, or from the previous lap, to each lap. Reads no clock without somewhere to
/// report to, so drawing without the statistics costs nothing.
class PhaseStopwatch {
public:
    explicit PhaseStopwatch(PhaseTimes* times) : times_(times) {
        if (times_) {
            last_ = Clock::now();
        }
    }

    /// The time since the last lap, in ms; 0 without a report sink.
    double lap() {
        if (!times_) {
            return 0;
        }
        const Clock::time_point now = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
        return ms;
    }
    void lapSubPhase(std::string_view name) {
        if (times_) {
            times_->recordSceneGraphSubPhase(name, lap());
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    PhaseTimes* times_;
    Clock::time_point last_;
};

} // namespace tw::render
