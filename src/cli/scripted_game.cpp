// Starting and stepping a scripted headless game.
#include "cli/scripted_game.h"

#include "cli/cli_files.h"
#include "cli/commands.h"
#include "support/error_chain.h"

namespace tw::cli {

void checkRunLength(const ScriptedGameOptions& options) {
    if (!(options.ms >= 0) || !(options.frameMs > 0)) {
        throw UsageError("--ms must be 0 or more and --frame-ms more than 0");
    }
}

ScriptedGame::ScriptedGame(const ScriptedGameOptions& options, GameEvents& events, GameStartOptions start) {
    const auto campaign = loadCampaign(options.campaignFile);
    if (!options.roomId.empty()) {
        requireRoom(*campaign, options.roomId);
        start.levelSelectRoomId = options.roomId;
    }
    start.playAsWendle = options.as == "wendle";
    if (!options.inputFile.empty() || !options.inputText.empty()) {
        try {
            script_ = std::make_unique<ScriptedInputSource>(
                parseInputScript(options.inputFile.empty() ? options.inputText : readTextFile(options.inputFile)));
        } catch (const std::exception&) {
            throwWithCause("could not read input script " +
                           (options.inputFile.empty() ? std::string("(given as text)") : options.inputFile));
        }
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
