// Collecting phase times and publishing the reports.
#include "app/frame_timing_stats.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>

namespace tw::app {

// Accumulates phase times between frame ticks and, once the report interval has run out, turns
// them into averages, rates and shares for the listeners. A caller brackets each phase with a
// start and an end, then closes the frame with tickDone. Only bracketed phases make up a frame's
// time; sub-phases and sheet rebuilds are listed in the report without counting towards it.
void FrameTimingStats::Totals::add(double ms) {
    totalMs += ms;
    ++count;
    maxMs = std::max(maxMs, ms);
}

void FrameTimingStats::start(PhaseIndex phase, double nowMs) {
    startedAt_[phase] = nowMs;
    if (since_ < 0) {
        since_ = nowMs;
    }
}

// Needs a start of the same phase first. The difference also goes into the frame's running total,
// from which tickDone finds the slowest frame.
void FrameTimingStats::end(PhaseIndex phase, double nowMs) {
    const double ms = nowMs - startedAt_[phase];
    phases_[phase].add(ms);
    frameTotalMs_ += ms;
}

void FrameTimingStats::recordSceneGraphSubPhase(std::string_view name, double ms) {
    subPhases_[std::string(name)].add(ms);
}

void FrameTimingStats::recordSpritesheetRebuild(double ms) {
    sheetRebuilds_.add(ms);
}

void FrameTimingStats::tickDone(double nowMs) {
    slowestFrameMs_ = std::max(slowestFrameMs_, frameTotalMs_);
    frameTotalMs_ = 0;
    if (since_ < 0) {
        since_ = nowMs;
    }
    const double elapsed = nowMs - since_;
    // Sub-phases and rebuilds alone do not count as measured; the interval then stays open and
    // grows until a tick finds a completed phase.
    const bool measured = std::any_of(phases_.begin(), phases_.end(), [](const Totals& t) { return t.count > 0; });
    if (elapsed < reportIntervalMs_ || !measured) {
        return;
    }
    FrameTimingReport report;
    report.elapsedMs = elapsed;
    double sum = 0;
    for (const Totals& phase : phases_) {
        // Phases may run unequally often: 120 physics and 60 render runs in 2000 ms give 120
        // frames and 60 fps. Averages of 1, 1, 2 and 6 ms sum to 10, so 100 fps is possible and
        // the last phase's share is 60%.
        report.frames = std::max(report.frames, phase.count);
        sum += phase.count > 0 ? phase.totalMs / phase.count : 0;
    }
    report.fps = elapsed > 0 ? report.frames / elapsed * 1000 : 0;
    report.theoreticalFps = sum > 0 ? 1000 / sum : 0;
    report.slowestFrameMs = slowestFrameMs_;
    const auto add = [&](const std::string& name, const Totals& t) {
        const double average = t.count > 0 ? t.totalMs / t.count : 0;
        report.phases.push_back({name, average, t.maxMs, sum > 0 ? average / sum * 100 : 0});
    };
    // Must keep PhaseIndex's order, as the position selects the totals.
    const char* names[] = {"physics", "hudUpdate", "updateSceneGraph", "render"};
    for (int i = 0; i < 4; ++i) {
        add(names[i], phases_[i]);
    }
    for (const auto& [name, totals] : subPhases_) {
        add(name, totals);
    }
    if (sheetRebuilds_.count > 0) {
        add("spritesheetRebuild", sheetRebuilds_);
    }
    reset();
    since_ = nowMs;
    // Iterates over a copy, so a listener may call on or off without invalidating the loop; one
    // removed meanwhile still gets this report.
    for (const auto& [id, listener] : std::map<int, Listener>(listeners_)) {
        listener(report);
    }
}

int FrameTimingStats::on(Listener listener) {
    listeners_[nextListener_] = std::move(listener);
    return nextListener_++;
}

void FrameTimingStats::off(int id) {
    listeners_.erase(id);
}

// Listeners, their ids and the report interval survive; -1 lets the next start or tick open a new
// interval.
void FrameTimingStats::reset() {
    phases_ = {};
    subPhases_.clear();
    sheetRebuilds_ = {};
    frameTotalMs_ = 0;
    slowestFrameMs_ = 0;
    since_ = -1;
}

void printFrameTimingReport(const FrameTimingReport& report) {
    std::vector<const FrameTimingReport::Phase*> ranked;
    for (const auto& phase : report.phases) {
        ranked.push_back(&phase);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](auto* a, auto* b) { return a->averageMs > b->averageMs; });
    std::fprintf(stderr, "%d frames in %.0f ms: %.1f fps (%.1f possible), slowest frame %.2f ms\n", report.frames,
                 report.elapsedMs, report.fps, report.theoreticalFps, report.slowestFrameMs);
    std::fprintf(stderr, "  %-22s %9s %9s %7s\n", "phase", "avg ms", "max ms", "%");
    for (std::size_t rank = 0; rank < ranked.size(); ++rank) {
        // Red for the slowest, yellow for the next, plain for the rest.
        const char* colour = rank == 0 ? "\033[31m" : rank == 1 ? "\033[33m" : "";
        std::fprintf(stderr, "  %s%-22s %9.3f %9.3f %7.1f%s\n", colour, ranked[rank]->name.c_str(),
                     ranked[rank]->averageMs, ranked[rank]->maxMs, ranked[rank]->percent, *colour ? "\033[0m" : "");
    }
    // glibc's allocator says how much of its heap is in use; a sanitiser's own allocator reports nothing.
    const struct mallinfo2 heap = mallinfo2();
    if (heap.uordblks + heap.hblkhd > 0) {
        std::fprintf(stderr, "  heap in use %.1f MiB\n", static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20));
    }
}

} // namespace tw::app
