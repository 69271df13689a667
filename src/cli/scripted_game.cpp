// Starting and stepping a scripted headless game.
#include "cli/scripted_game.h"

#include "cli/cli_files.h"
#include "cli/commands.h"
#include "support/error_chain.h"

#include <stdexcept>
#include <string>

namespace tw::cli {

// The constructors that take options do not check the length, so a command calls this before it
// builds the game. A length of 0 is allowed and plays no frame. A frame length of 0 is not, as the
// elapsed time would then never advance.
void checkRunLength(const ScriptedGameOptions& options, double longestMs) {
    checkMilliseconds("--ms", options.ms, 0, longestMs);
    checkMilliseconds("--frame-ms", options.frameMs, shortestFrameMs, longestFrameMs);
}

namespace {

/// The script of the options: its file, else its text, else none.
std::vector<InputScriptStep> scriptOf(const ScriptedGameOptions& options) {
    if (!options.inputFile.empty()) {
        return readInputScript(options.inputFile);
    }
    if (options.inputText.empty()) {
        return {};
    }
    // Text has no file name to put in an error, so the wrapping says where the script came from.
    try {
        return parseInputScript(options.inputText);
    } catch (const std::exception&) {
        throwWithCause("could not read input script (given as text)");
    }
}

} // namespace

ScriptedGame::ScriptedGame(const ScriptedGameOptions& options, GameEvents& events, GameStartOptions start)
    : ScriptedGame(loadCampaign(options.campaignFile), scriptOf(options), options, events, start) {}

ScriptedGame::ScriptedGame(std::shared_ptr<const Campaign> campaign, std::vector<InputScriptStep> script,
                           const ScriptedGameOptions& options, GameEvents& events, GameStartOptions start) {
    if (!options.roomId.empty()) {
        // Done before gameMain so that an unknown room fails with its own message, not as a game
        // that could not start. With an empty roomId, the level select room in the caller's
        // `start` stays as it is.
        requireRoom(*campaign, options.roomId);
        start.levelSelectRoomId = options.roomId;
    }
    // Replaces whatever the caller's `start` held; any name but "wendle", the empty one included,
    // gives false.
    start.playAsWendle = options.as == "wendle";
    if (!script.empty()) {
        script_ = std::make_unique<ScriptedInputSource>(std::move(script));
    }
    // The source is null when there is no script. The tracker gets a plain pointer to script_ and
    // the game one to the tracker, so the members are declared in that order and destroyed in
    // reverse.
    tracker_ = std::make_unique<InputStateTracker>(script_.get());
    try {
        game_ = gameMain(campaign, tracker_.get(), events, start);
    } catch (const std::exception&) {
        throwWithCause("could not start the game");
    }
}

namespace {

// Both sums are needed: the time alone would set no limit on frames of 0 ms. At a shortest frame
// of 1 ms, the hour allows 3,600,000 frames. Adding up in doubles keeps large counts from
// overflowing an int.
void checkRecordingLength(const SessionRecording& recording) {
    double ms = 0;
    double frames = 0;
    for (const RecordedFrames& run : recording.frames) {
        ms += run.ms * run.count;
        frames += run.count;
    }
    // As many frames as an hour holds at the shortest frame time, and an hour of time.
    if (ms > longestRunMs || frames > longestRunMs / shortestFrameMs) {
        throw std::runtime_error("the recording runs " + std::to_string(static_cast<long long>(frames)) +
                                 " frames over " + std::to_string(static_cast<long long>(ms)) +
                                 " ms, more than the hour a replay runs at most");
    }
}

} // namespace

ScriptedGame::ScriptedGame(std::shared_ptr<const Campaign> campaign, const SessionRecording& recording,
                           GameEvents& events)
    : recordedFrames_(recording.frames) {
    checkRecordingLength(recording);
    if (recording.start.levelSelectRoomId) {
        requireRoom(*campaign, *recording.start.levelSelectRoomId);
    }
    script_ = std::make_unique<ScriptedInputSource>(recording.steps);
    tracker_ = std::make_unique<InputStateTracker>(script_.get());
    try {
        game_ = gameMain(std::move(campaign), tracker_.get(), events, recording.start);
    } catch (const std::exception&) {
        throwWithCause("could not start the recorded game");
    }
}

std::optional<FrameResult> ScriptedGame::replayFrame(double elapsedBeforeMs, const RecordedFrames& frames) {
    const InputSettings& current = tracker_->settings();
    // The tracker is touched only when one of the two settings changes. The new settings start
    // from their defaults, with just these two taken from the recording.
    if (current.directionMode != frames.directionMode || current.directionsRelativeTo != frames.directionsRelativeTo) {
        InputSettings input;
        input.directionMode = frames.directionMode;
        input.directionsRelativeTo = frames.directionsRelativeTo;
        tracker_->setSettings(std::move(input));
    }
    // The order matters: the sample brings in this frame's input, and the presses are marked
    // handled before the game's frame can act on them.
    tracker_->sample(elapsedBeforeMs + frames.ms);
    for (InputAction action : script_->takeHandled()) {
        tracker_->inputWasHandled(action);
    }
    // The input has been sampled even so, and `run` still adds this frame's time, so later steps
    // keep their place. The frame index does not advance.
    if (!frames.game) {
        return std::nullopt;
    }
    return game_->frame(frames.ms, frames.settings);
}

// Samples at the frame's start, where replayFrame samples at its end: the third frame of 16 ms
// reads the script at 32 here and at 48 there.
FrameResult ScriptedGame::frame(double elapsedMs, double frameMs) {
    tracker_->sample(elapsedMs);
    return game_->frame(frameMs, settings);
}

} // namespace tw::cli
