// `tibbitwendle` with no subcommand: the application in a window. The store is created, the launch parameters
// and the saved state decide what to show, and options for the screen, sound and scripted runs of a fixed number
// of frames apply to this run only.
#include "app/developer_page_session.h"
#include "app/online_queries.h"
#include "app/play_session.h"
#include "app/room_render_view.h"
#include "app/saved_games/store_saving.h"
#include "app/store/boot.h"
#include "app/store/store_listeners.h"
#include "campaign/campaign_text.h"
#include "cli/cli_files.h"
#include "cli/commands.h"
#include "cli/data_dir_option.h"
#include "host/external_links.h"
#include "host/process_restart.h"
#include "render/gfx/image.h"
#include "support/error_chain.h"
#include "world_state/game_state_json.h"

#include <malloc.h>

#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tw::cli {

namespace {

struct PlayOptions {
    std::string campaignFile;
    std::string roomId;
    std::string as;
    std::optional<double> gameSpeed;
    std::optional<std::string> resolution;
    std::optional<std::string> device;
    std::optional<std::string> sprites;
    bool uncolourised = false;
    bool mute = false;
    bool noFootsteps = false;
    std::optional<std::string> roomEntryTunes;
    bool fullScreen = false;
    std::optional<int> frames;
    std::optional<double> frameMs;
    std::string screenshotFile;
    std::vector<std::string> params;
    std::string inputFile;
    std::string dumpStoreFile;
    std::string dumpGameFile;
    std::string recordFile;
    bool crt = false;
    bool showFps = false;
    bool detailedFps = false;
    bool printFirstGameplay = false;
};

store::LaunchParameters launchParameters(const PlayOptions& options) {
    store::LaunchParameters parameters;
    if (options.device) {
        parameters.set("device", *options.device);
    }
    if (options.as == "wendle") {
        parameters.set("playAsWendle", "true");
    }
    for (const auto& param : options.params) {
        parameters.add(param);
    }
    return parameters;
}

/// The room the first character starts in: `--room`, else, with the launch parameter `cheats` exactly "1", the
/// parameter `room` (the address fragment of the cheats' level select). An unknown `--room` is an error; an
/// unknown fragment is ignored when the game is created.
std::optional<std::string> levelSelectRoom(const PlayOptions& options, const store::LaunchParameters& parameters) {
    if (!options.roomId.empty()) {
        return options.roomId;
    }
    if (parameters.get("cheats") == "1") {
        return parameters.get("room");
    }
    return std::nullopt;
}

/// The play options given on the command line, as settings overrides of this run only.
Json runSettings(const PlayOptions& options) {
    Json settings = Json::object();
    if (options.gameSpeed) {
        settings["gameSpeed"] = *options.gameSpeed;
    }
    if (options.resolution) {
        settings["displaySettings"]["emulatedResolution"] = *options.resolution;
    }
    if (options.sprites || options.uncolourised) {
        settings["displaySettings"]["sprites"] = {{"name", options.sprites.value_or("Cubewright")},
                                                  {"uncolourised", options.uncolourised}};
    }
    if (options.crt) {
        settings["displaySettings"]["crtFilter"] = true;
    }
    if (options.showFps) {
        settings["showFps"] = true;
    }
    if (options.mute) {
        settings["soundSettings"]["mute"] = true;
    }
    if (options.noFootsteps) {
        settings["soundSettings"]["noFootsteps"] = true;
    }
    if (options.roomEntryTunes) {
        settings["soundSettings"]["roomEntryTunes"] = *options.roomEntryTunes;
    }
    return settings;
}

/// Campaigns offline: one embedded in a "data:" campaign name, else the given file or the built-in one for the
/// built-in locator; each loaded once.
app::CampaignSource campaignSource(const std::string& campaignFile) {
    auto loaded = std::make_shared<std::map<std::string, std::shared_ptr<const Campaign>>>();
    return [loaded, campaignFile](const CampaignLocator& locator) {
        const bool embedded = locator.campaignName.starts_with("data:");
        const bool builtIn = locator.userId == CampaignLocator::builtIn().userId &&
                             locator.campaignName == CampaignLocator::builtIn().campaignName;
        if (!embedded && campaignFile.empty() && !builtIn) {
            throw std::runtime_error("the campaign \"" + locator.campaignName + "\" by \"" + locator.userId +
                                     "\" is not available offline");
        }
        const std::string key = embedded ? locator.campaignName : campaignFile;
        auto& campaign = (*loaded)[key];
        if (!campaign) {
            campaign = embedded ? loadCampaignText(locator.campaignName) : loadCampaign(campaignFile);
        }
        return campaign;
    };
}

/// The online settings; a settings file that cannot be read is reported and the build's defaults are used.
OnlineConfig onlineConfig() {
    try {
        return loadOnlineConfig();
    } catch (const std::exception& error) {
        std::cerr << "tibbitwendle: " << formatErrorChain(error) << '\n';
        return loadOnlineConfig([](const std::string& name) -> std::optional<std::string> {
            return name == "XDG_CONFIG_HOME" || name == "HOME" ? std::nullopt : processEnvironment(name);
        });
    }
}

void writeDumps(const PlayOptions& options, app::PlaySession& session, store::Store& store) {
    if (!options.dumpStoreFile.empty()) {
        writeFile(options.dumpStoreFile, prettyJson(store.getState().toJson()) + "\n");
    }
    if (!options.dumpGameFile.empty()) {
        if (GameApi* game = session.game()) {
            writeFile(options.dumpGameFile, prettyJson(gameStateToJson(game->gameState())) + "\n");
        } else {
            std::filesystem::remove(options.dumpGameFile);
        }
    }
}

/// The recording names a campaign file by its absolute path, so that it replays from anywhere.
void writeRecording(const PlayOptions& options, SessionRecording& recording) {
    if (!options.campaignFile.empty()) {
        recording.campaignFile = std::filesystem::absolute(options.campaignFile).string();
    }
    writeFile(options.recordFile, prettyJson(sessionRecordingJson(recording)) + "\n");
}

/// The launch parameter `scale` as the browser's first upscale: a whole number 1 to 8, else the default 2.
int browserUpscale(const store::LaunchParameters& parameters) {
    const std::optional<std::string> scale = parameters.get("scale");
    if (scale && scale->size() == 1 && (*scale)[0] >= '1' && (*scale)[0] <= '8') {
        return (*scale)[0] - '0';
    }
    return 2;
}

/// A developer page in the window for the run's frames, with the store for the sheet overrides.
void showDeveloperPage(const PlayOptions& options, store::Store& store, app::DeveloperPageKind kind, int& exitCode) {
    std::unique_ptr<app::DeveloperPageSession> page;
    try {
        page = std::make_unique<app::DeveloperPageSession>(
            store,
            app::DeveloperPageOptions{kind, browserUpscale(store.environment().launchParameters), options.fullScreen});
    } catch (const std::exception& error) {
        std::cerr << "tibbitwendle: the application failed during creation: " << formatErrorChain(error) << '\n';
        exitCode = 101;
        return;
    }
    page->run(options.frames);
    if (!options.screenshotFile.empty()) {
        gfx::writePng(options.screenshotFile, page->screenshot());
    }
}

void play(const PlayOptions& options, store::LaunchParameters parameters, int& exitCode) {
    // Large buffers (the software GL driver's textures and render targets, decoded samples) come and go with the
    // rooms. A fixed threshold keeps each in a mapping of its own that is handed back when freed; glibc's
    // adaptive threshold would move them into the heap after the first large free, where the pages stay.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    store::StoreEnvironment environment;
    environment.launchParameters = std::move(parameters);
    environment.deviceType = store::deviceTypeFor(environment.launchParameters, true);

    // The older combined key is converted before the store reads any slice.
    const auto storage = openDataStorage();
    app::migrateLegacyKey(*storage);
    app::Persistence persistence(*storage, std::cerr);

    // The menu sounds need the session's sound, which starts after the store: they reach it through here.
    app::PlaySession* session = nullptr;
    auto store = store::createStore(environment, {[&session](const audio::SoundOptions& sound) {
                                        if (session) {
                                            session->playMenuSound(sound);
                                        }
                                    }});
    app::StorePersistence persisted(*store, persistence, std::cerr);
    // The developer pages are programs of their own; the game's session answers every other page path.
    if (const auto developerPage = app::developerPageFor(environment.launchParameters.get("page").value_or(""))) {
        showDeveloperPage(options, *store, *developerPage, exitCode);
        return;
    }
    app::GameSaver saver(*store);
    app::OnlineQueries online(*store, *storage, onlineConfig(), CampaignSources{builtInCampaignText, {}});
    online.setRunningGame([&session]() -> std::optional<app::OnlineQueries::RunningGame> {
        GameApi* game = session ? session->game() : nullptr;
        if (!game || game->stopped()) {
            return std::nullopt;
        }
        const RoomState* room = game->currentRoom();
        return app::OnlineQueries::RunningGame{game->gameState().gameTime, room ? room->id : std::string()};
    });
    store::selectStartupGame(*store, std::cerr);

    app::PlaySessionOptions sessionOptions;
    if (options.campaignFile.empty()) {
        sessionOptions.game.campaigns = [&online](const CampaignLocator& locator) { return online.campaign(locator); };
    } else {
        sessionOptions.game.campaigns = campaignSource(options.campaignFile);
    }
    sessionOptions.game.applyOnlineAnswers = [&online] { online.frame(); };
    sessionOptions.openUrl = host::openExternalLink;
    sessionOptions.game.runSettings = runSettings(options);
    sessionOptions.game.saveGame = [&saver](store::Store&, const GameState& gameState) { saver.saveGame(gameState); };
    sessionOptions.game.recordFinishedSaves = [&saver] { saver.recordFinished(); };
    sessionOptions.game.levelSelectRoomId = levelSelectRoom(options, environment.launchParameters);
    sessionOptions.game.playAsWendle = environment.launchParameters.has("playAsWendle");
    sessionOptions.pagePath = environment.launchParameters.get("page");
    if (!options.inputFile.empty()) {
        sessionOptions.inputScript = readInputScript(options.inputFile);
    }
    SessionRecorder recorder;
    if (!options.recordFile.empty()) {
        sessionOptions.recorder = &recorder;
    }
    sessionOptions.window.fullScreen = options.fullScreen;
    sessionOptions.detailedFps = options.detailedFps;
    sessionOptions.roomViews = app::roomRenderViews(
        app::playSettingsFrom(store->getState(), sessionOptions.game.runSettings).spriteOption.name);
    sessionOptions.flushPersistence = [&saver, &persistence] {
        saver.recordAll();
        persistence.flush();
    };
    if (!options.roomId.empty()) {
        requireRoom(*sessionOptions.game.campaigns(CampaignLocator::builtIn()), *sessionOptions.game.levelSelectRoomId);
    }

    std::unique_ptr<app::PlaySession> started;
    try {
        started = std::make_unique<app::PlaySession>(*store, std::move(sessionOptions));
    } catch (const std::exception& error) {
        // Without its window, its drawing or its sound the program cannot run at all: the host's fatal status.
        std::cerr << "tibbitwendle: the application failed during creation: " << formatErrorChain(error) << '\n';
        exitCode = 101;
        return;
    }
    app::PlaySession& game = *started;
    session = &game;
    // The update dialog's "Upgrade": this program starts again, the new one first, once this one has saved.
    bool restart = false;
    store->addListener(
        store::on<store::actions::ContinueWithRefresh>(),
        [&game, &restart](const store::Action&, const store::RootState&, const store::RootState&, store::Store&) {
            restart = true;
            game.requestQuit();
        });
    game.run(options.frames, options.frameMs);
    // However the run ended (the window closed, the frames ran out, SIGINT or SIGTERM, which SDL turns into a
    // quit), the running game is saved and on disk before the window goes.
    GameApi* running = game.game();
    app::saveBeforeClosing(saver, persistence, *store,
                           running && !running->stopped() ? &running->gameState() : nullptr);
    if (restart) {
        host::startNewInstance(rememberedInvocation());
    }
    writeDumps(options, game, *store);
    if (!options.recordFile.empty()) {
        writeRecording(options, recorder.recording());
    }
    if (!options.screenshotFile.empty()) {
        gfx::writePng(options.screenshotFile, game.screenshot());
    }
    if (const auto mark = game.firstGameplayMark(); options.printFirstGameplay && mark) {
        std::cout << std::fixed << std::setprecision(3) << "first-gameplay " << *mark << '\n';
    }
    session = nullptr;
    if (game.failed()) {
        exitCode = 1;
    }
}

} // namespace

void addPlayOptions(CLI::App& app, int& exitCode) {
    static PlayOptions options;
    app.add_option("--campaign", options.campaignFile, "play this campaign file (default: the built-in one)");
    app.add_option("--room", options.roomId, "start the first character in this room");
    app.add_option("--as", options.as, "the character to start as")->check(CLI::IsMember({"tibbit", "wendle"}));
    app.add_option("--game-speed", options.gameSpeed, "game speed setting")->check(CLI::IsMember({1.0, 1.2, 1.5, 2.0}));
    app.add_option("--resolution", options.resolution, "emulated resolution (default: zxSpectrum, handheld on phones)")
        ->check(CLI::IsMember({"amigaHiResPal", "classicMac", "amigaLowResPal", "zxSpectrum", "handheld"}));
    app.add_option("--device", options.device, "the kind of device to lay the screen out for")
        ->check(CLI::IsMember({"desktop", "tablet", "mobile"}));
    app.add_option("--sprites", options.sprites, "the art to draw with")
        ->check(CLI::IsMember({"Cubewright", "Quince", "Debug"}));
    app.add_flag("--uncolourised", options.uncolourised, "the two-tone look (Cubewright only)");
    app.add_flag("--mute", options.mute, "no sound");
    app.add_flag("--no-footsteps", options.noFootsteps, "no footstep sounds");
    app.add_option("--room-entry-tunes", options.roomEntryTunes, "when entering a room plays its planet's tune")
        ->check(CLI::IsMember({"always", "sparse", "never"}));
    app.add_flag("--full-screen", options.fullScreen, "start in full screen (F11 or Alt+Enter switches)");
    app.add_option("--frames", options.frames, "stop after this many frames")->check(CLI::PositiveNumber);
    app.add_option("--frame-ms", options.frameMs, "count every frame as this many ms of real time")
        ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", options.screenshotFile, "write the last frame to this PNG file at the end");
    app.add_flag("--crt", options.crt, "the cathode-ray look for this run (F8 or T switches it)");
    app.add_flag("--show-fps", options.showFps, "the frame-rate readout for this run (F9 switches it)");
    app.add_flag("--detailed-fps", options.detailedFps,
                 "the developer's detailedFps: the frame rate on, and each report's phase times on the console");
    app.add_flag("--print-first-gameplay", options.printFirstGameplay,
                 "print when the first frame of play reached the window (ms since the Unix epoch)");
    app.add_option("--param", options.params,
                   "a launch parameter NAME=VALUE (cheats, device, deployment, campaignName, campaignAuthorUserId, "
                   "track, playAsWendle, scale, room, page)");
    app.add_option("--input", options.inputFile, "play from this script of input actions instead of the keyboard");
    app.add_option("--dump-store", options.dumpStoreFile, "after the last frame, write the store's state here");
    app.add_option("--dump-game", options.dumpGameFile, "after the last frame, write the game state here");
    app.add_option("--record", options.recordFile,
                   "write the session's input here as a script that `simulate --input` and `--input` replay");
    app.callback([&app, &exitCode] {
        if (app.get_subcommands().empty()) {
            checkUncolourisedArt(options.sprites.value_or("Cubewright"), options.uncolourised);
            store::LaunchParameters parameters;
            try {
                parameters = launchParameters(options);
            } catch (const std::exception& error) {
                std::cerr << "tibbitwendle: " << error.what() << '\n';
                exitCode = 2;
                return;
            }
            try {
                play(options, std::move(parameters), exitCode);
            } catch (const std::exception&) {
                throwWithCause("could not play");
            }
        }
    });
}

} // namespace tw::cli
