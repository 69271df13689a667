// `tibbitwendle sounds mix`: a scripted game run headlessly as `simulate` runs it, with what the player would hear
// mixed offline on the headless device and written as a WAV file.
#include "audio/audio_device.h"
#include "audio/items/shown_room_sounds.h"
#include "audio/sample_cache.h"
#include "audio/sound_engine.h"
#include "audio/wav_file.h"
#include "cli/cli_files.h"
#include "cli/commands.h"
#include "cli/scripted_game.h"
#include "engine/camera_rotation.h"
#include "engine/game_api.h"
#include "render/draw_order/projection.h"
#include "support/asset_table.h"
#include "support/error_chain.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace tw::cli {
namespace {

struct MixOptions {
    ScriptedGameOptions game;
    std::string outFile;
    bool mute = false;
    bool noFootsteps = false;
    std::string roomEntryTunes = "sparse";
    double gameSpeed = defaultGameSpeed;
};

/// The sound side of a game with no window: the audio context on a headless device, every sample decoded up front
/// (so that no sound waits on a decode and the mix is the same on every run), and the current room's item sounds,
/// made again whenever the current room changes.
class HeadlessGameSound {
public:
    HeadlessGameSound(bool muted, audio::ItemSoundSettings settings)
        : device_(new audio::HeadlessAudioDevice()), context_(std::unique_ptr<audio::AudioDevice>(device_)),
          samples_([](const std::string& address) { return loadAsset(address); }), engine_(context_, samples_),
          mainGain_(context_.createGain()),
          roomSounds_(engine_, mainGain_, settings,
                      [](const Xyz& point, const Xy& angle) { return render::projectToScreenX(point, angle); }) {
        mainGain_->connect(context_.output());
        std::vector<std::string> every;
        for (std::string_view id : audio::soundIds()) {
            every.emplace_back(id);
        }
        samples_.loadSounds(every).wait();
        engine_.setMuted(muted);
    }

    /// After each frame of the game: the sounds follow the state it left.
    void tick(GameApi& game, const FrameResult& frame) {
        GameState& gameState = game.gameState();
        roomSounds_.frame(gameState, gameState.roomOf(gameState.currentCharacterName), frame.paused, frame.frameDelta,
                          shownCameraAngle(gameState), &game.simulation().progress);
    }

    /// Mixes the next `frames` stereo frames onto the end of `into`.
    void render(std::size_t frames, audio::AudioBuffer& into) {
        context_.update();
        const std::vector<float> mixed = device_->render(frames);
        context_.update();
        into.samples.insert(into.samples.end(), mixed.begin(), mixed.end());
    }

private:
    audio::HeadlessAudioDevice* device_;
    audio::AudioContext context_;
    audio::SampleCache samples_;
    audio::SoundEngine engine_;
    std::shared_ptr<audio::GainNode> mainGain_;
    audio::ShownRoomSounds roomSounds_;
};

std::int64_t frameAt(double ms) {
    return std::llround(ms * audio::sampleRate / 1000);
}

/// Ten minutes of 48 kHz stereo floats are already 230 MB held in memory before the file is written.
constexpr double longestMixMs = 10 * 60 * 1000;

void runMix(const MixOptions& options) {
    checkRunLength(options.game, longestMixMs);
    GameStartOptions start;
    start.settings.soundMuted = options.mute;
    start.settings.roomEntryTunes = *parseEnum<RoomEntryTunes>(options.roomEntryTunes);
    // The engine reports to no store here; nothing it says is needed for the sound.
    IgnoredGameEvents events;
    ScriptedGame game(options.game, events, start);
    game.settings.gameSpeed = options.gameSpeed;

    std::unique_ptr<HeadlessGameSound> sound;
    try {
        sound = std::make_unique<HeadlessGameSound>(options.mute, audio::ItemSoundSettings{options.noFootsteps});
    } catch (const std::exception&) {
        throwWithCause("could not start the sound");
    }
    audio::AudioBuffer mix;
    game.run(options.game, [&](int, const FrameResult& frame, double elapsed, double frameMs) {
        try {
            sound->tick(game.game(), frame);
        } catch (const std::exception&) {
            throwWithCause("could not play the sounds at " + std::to_string(elapsed) + " ms");
        }
        sound->render(static_cast<std::size_t>(frameAt(elapsed + frameMs) - frameAt(elapsed)), mix);
    });
    try {
        audio::writeWavFile(options.outFile, mix);
    } catch (const std::exception&) {
        throwWithCause("could not write the mix to " + options.outFile);
    }
}

} // namespace

void addSoundsMixCommand(CLI::App& sounds) {
    static MixOptions options;
    auto* mix = sounds.add_subcommand(
        "mix", "Run the main loop without drawing and write what the player would hear as a 48 kHz stereo WAV file");
    mix->add_option("--campaign", options.game.campaignFile, "campaign file (default: the built-in one)");
    mix->add_option("--room", options.game.roomId, "start the first character in this room");
    mix->add_option("--as", options.game.as, "the character to start as")->check(CLI::IsMember({"tibbit", "wendle"}));
    mix->add_option("--ms", options.game.ms, "frame time to run, in ms")->required();
    mix->add_option("--frame-ms", options.game.frameMs, "length of one frame, in ms");
    mix->add_option("--game-speed", options.gameSpeed, "game speed setting, as for simulate")
        ->check(CLI::IsMember({1.0, 1.2, 1.5, 2.0}));
    mix->add_option("--input", options.game.inputFile, "input script (JSON), as for simulate");
    mix->add_option("--out", options.outFile, "the WAV file to write")->required();
    mix->add_flag("--mute", options.mute, "the soundSettings.mute setting");
    mix->add_flag("--no-footsteps", options.noFootsteps, "the soundSettings.noFootsteps setting");
    mix->add_option("--room-entry-tunes", options.roomEntryTunes, "the soundSettings.roomEntryTunes setting")
        ->check(CLI::IsMember({"always", "sparse", "never"}));
    mix->callback([] { runMix(options); });
}

} // namespace tw::cli
