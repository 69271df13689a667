// Starting and stepping a scripted headless game.
#include "cli/scripted_game.h"

#include "cli/cli_files.h"
#include "cli/commands.h"
#include "support/error_chain.h"

namespace tw::cli {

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
        requireRoom(*campaign, options.roomId);
        start.levelSelectRoomId = options.roomId;
    }
    // The joined pair is made where wendle starts, or where the level select has put wendle.
    start.playAsWendle = options.as == "wendle" || options.as == "tibbitWendle";
    start.startJoined = options.as == "tibbitWendle";
    if (!script.empty()) {
        script_ = std::make_unique<ScriptedInputSource>(std::move(script));
    }
    tracker_ = std::make_unique<InputStateTracker>(script_.get());
    try {
        game_ = gameMain(campaign, tracker_.get(), events, start);
    } catch (const std::exception&) {
        throwWithCause("could not start the game");
    }
}

FrameResult ScriptedGame::frame(double elapsedMs, double frameMs) {
    tracker_->sample(elapsedMs);
    return game_->frame(frameMs, settings);
}

} // namespace tw::cli
