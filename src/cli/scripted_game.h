// A game started from the command line's options and driven by an optional input script, frame by frame with no
// drawing: what `simulate`, `sounds mix` and `render` run.
#pragma once

#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "engine/input/scripted_input_source.h"

#include <algorithm>
#include <memory>
#include <string>

namespace tw::cli {

struct ScriptedGameOptions {
    /// Empty for the built-in campaign.
    std::string campaignFile;
    /// Empty to start where the campaign starts the characters.
    std::string roomId;
    /// "wendle" to start as wendle.
    std::string as;
    /// Empty for no input.
    std::string inputFile;
    /// An input script given as text, read when there is no `inputFile`; empty for none.
    std::string inputText;
    /// The run's length and frame length in ms, checked by `checkRunLength`.
    double ms = 0;
    double frameMs = 16;
};

/// Fails as a usage error unless the run is 0 ms or more in frames of more than 0 ms.
void checkRunLength(const ScriptedGameOptions& options);

class ScriptedGame {
public:
    /// Loads the campaign and the script and starts the game; each failure names what could not be done.
    ScriptedGame(const ScriptedGameOptions& options, GameEvents& events, GameStartOptions start = {});

    /// Runs the whole length in frames, calling `afterFrame(frameIndex, frameResult, elapsedBefore, frameMs)`
    /// after each.
    template <class AfterFrame> void run(const ScriptedGameOptions& options, AfterFrame afterFrame) {
        double elapsed = 0;
        for (int index = 0; elapsed < options.ms; ++index) {
            const double frameMs = std::min(options.frameMs, options.ms - elapsed);
            const FrameResult result = frame(elapsed, frameMs);
            afterFrame(index, result, elapsed, frameMs);
            elapsed += frameMs;
        }
    }

    /// Samples the script at `elapsedMs` and runs one frame of `frameMs`.
    FrameResult frame(double elapsedMs, double frameMs);

    GameApi& game() { return *game_; }
    FrameSettings settings;

private:
    std::unique_ptr<ScriptedInputSource> script_;
    std::unique_ptr<InputStateTracker> tracker_;
    std::unique_ptr<GameApi> game_;
};

} // namespace tw::cli
