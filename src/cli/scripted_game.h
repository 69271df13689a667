// A game started from the command line's options and driven by an optional input script, frame by frame with no
// drawing: what `simulate`, `sounds mix` and `render` run.
#pragma once

#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "engine/input/scripted_input_source.h"
#include "engine/session_recording.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

/// Bounds of the run's length: an hour of game time in frames of 1 ms to 1 s is far beyond what a script or a
/// test needs, and anything longer (or infinite) would never end.
inline constexpr double longestRunMs = 60 * 60 * 1000;
inline constexpr double shortestFrameMs = 1;
inline constexpr double longestFrameMs = 1000;

/// Fails as a usage error with one line unless the run is from 0 to `longestMs` in frames from shortestFrameMs
/// to longestFrameMs.
void checkRunLength(const ScriptedGameOptions& options, double longestMs);

class ScriptedGame {
public:
    /// Loads the campaign and the script and starts the game; each failure names what could not be done.
    ScriptedGame(const ScriptedGameOptions& options, GameEvents& events, GameStartOptions start = {});
    /// Starts the game on a loaded campaign with a script already read (options' file names are not used).
    ScriptedGame(std::shared_ptr<const Campaign> campaign, std::vector<InputScriptStep> script,
                 const ScriptedGameOptions& options, GameEvents& events, GameStartOptions start = {});
    /// Starts the recorded session's game on its campaign, to be replayed frame for frame by `run`. Refuses a
    /// recording longer than an hour, or of more frames than an hour holds at the shortest frame time.
    ScriptedGame(std::shared_ptr<const Campaign> campaign, const SessionRecording& recording, GameEvents& events);

    /// Runs the whole length in frames, calling `afterFrame(frameIndex, frameResult, elapsedBefore, frameMs)`
    /// after each. A recorded session runs its own frames instead of the options' length (see `replayFrame`).
    template <class AfterFrame> void run(const ScriptedGameOptions& options, AfterFrame afterFrame) {
        double elapsed = 0;
        int index = 0;
        if (recordedFrames_) {
            for (const RecordedFrames& frames : *recordedFrames_) {
                for (int i = 0; i < frames.count; ++i) {
                    if (const auto result = replayFrame(elapsed, frames)) {
                        afterFrame(index++, *result, elapsed, frames.ms);
                    }
                    elapsed += frames.ms;
                }
            }
            return;
        }
        for (; elapsed < options.ms; ++index) {
            const double frameMs = std::min(options.frameMs, options.ms - elapsed);
            const FrameResult result = frame(elapsed, frameMs);
            afterFrame(index, result, elapsed, frameMs);
            elapsed += frameMs;
        }
    }

    /// Samples the script at `elapsedMs` and runs one frame of `frameMs`.
    FrameResult frame(double elapsedMs, double frameMs);

    /// One recorded frame as the window ran it: the input sampled at the frame's end, the presses the session's
    /// dialogs took marked handled, then the game's frame with the recorded settings (none where no game ran).
    std::optional<FrameResult> replayFrame(double elapsedBeforeMs, const RecordedFrames& frames);

    GameApi& game() { return *game_; }
    FrameSettings settings;

private:
    std::unique_ptr<ScriptedInputSource> script_;
    std::unique_ptr<InputStateTracker> tracker_;
    std::unique_ptr<GameApi> game_;
    std::optional<std::vector<RecordedFrames>> recordedFrames_;
};

} // namespace tw::cli
