// `tibbitwendle` with no subcommand: the game in a window, with options for the start, the screen and sound,
// and for scripted runs of a fixed number of frames.
#include "app/play_session.h"
#include "app/room_render_view.h"
#include "cli/cli_files.h"
#include "cli/commands.h"
#include "render/gfx/image.h"
#include "support/error_chain.h"

#include <malloc.h>

#include <iomanip>
#include <iostream>
#include <optional>
#include <string>

namespace tw::cli {

namespace {

struct PlayOptions {
    std::string campaignFile;
    std::string roomId;
    std::string as;
    double gameSpeed = defaultGameSpeed;
    std::string resolution;
    std::string device = "desktop";
    std::string sprites = "Cubewright";
    bool uncolourised = false;
    bool mute = false;
    bool noFootsteps = false;
    std::string roomEntryTunes = "sparse";
    bool fullScreen = false;
    std::optional<int> frames;
    std::optional<double> frameMs;
    std::string screenshotFile;
    bool printFirstGameplay = false;
};

render::DeviceType deviceTypeNamed(const std::string& name) {
    return name == "mobile"   ? render::DeviceType::mobile
           : name == "tablet" ? render::DeviceType::tablet
                              : render::DeviceType::desktop;
}

void play(const PlayOptions& options, int& exitCode) {
    // Large buffers (the software GL driver's textures and render targets, decoded samples) come and go with the
    // rooms. A fixed threshold keeps each in a mapping of its own that is handed back when freed; glibc's
    // adaptive threshold would move them into the heap after the first large free, where the pages stay.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    const auto campaign = loadCampaign(options.campaignFile);
    app::PlaySessionOptions session;
    if (!options.roomId.empty()) {
        requireRoom(*campaign, options.roomId);
        session.startRoomId = options.roomId;
    }
    session.playAsWendle = options.as == "wendle";
    session.settings.gameSpeed = options.gameSpeed;
    session.settings.emulatedResolution = options.resolution;
    session.settings.deviceType = deviceTypeNamed(options.device);
    session.settings.soundMuted = options.mute;
    session.settings.noFootsteps = options.noFootsteps;
    session.settings.roomEntryTunes = *parseEnum<RoomEntryTunes>(options.roomEntryTunes);
    session.window.fullScreen = options.fullScreen;

    session.roomViews = app::roomRenderViews(*campaign, {options.sprites, options.uncolourised}, options.gameSpeed);
    app::PlaySession game(campaign, std::move(session));
    game.run(options.frames, options.frameMs);
    if (!options.screenshotFile.empty()) {
        gfx::writePng(options.screenshotFile, game.screenshot());
    }
    if (const auto mark = game.firstGameplayMark(); options.printFirstGameplay && mark) {
        std::cout << std::fixed << std::setprecision(3) << "first-gameplay " << *mark << '\n';
    }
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
    app.add_flag("--print-first-gameplay", options.printFirstGameplay,
                 "print when the first frame of play reached the window (ms since the Unix epoch)");
    app.callback([&app, &exitCode] {
        if (app.get_subcommands().empty()) {
            try {
                play(options, exitCode);
            } catch (const std::exception&) {
                throwWithCause("could not play");
            }
        }
    });
}

} // namespace tw::cli
