// `tibbitwendle sounds ...`: listing the sound ids and rendering a decoded sample to a WAV file.
#include "audio/opus_decode.h"
#include "audio/sound_ids.h"
#include "audio/wav_file.h"
#include "cli/commands.h"
#include "support/asset_table.h"
#include "support/error_chain.h"

#include <iostream>
#include <stdexcept>
#include <string>

namespace tw::cli {
namespace {

// Registers the `sounds` commands with CLI11 and does the work of `render`. Registration just
// binds options and callbacks; the callbacks act later, when the command line is parsed. `render`
// goes from id to asset address to a whole decoded buffer in memory, and then to the WAV file, so
// a sample that fails to decode never reaches the writing step. Decoding and writing are wrapped
// separately so that the error names the stage that failed.
void renderSound(const std::string& id, const std::string& outPath) {
    if (!audio::isSoundId(id)) {
        throw std::runtime_error("unknown sound id \"" + id + "\" (see 'tibbitwendle sounds list')");
    }
    const std::string address = audio::soundAddress(id);
    audio::AudioBuffer buffer;
    try {
        buffer = audio::decodeOpus(loadAsset(address));
    } catch (const std::exception&) {
        throwWithCause("could not decode sound \"" + id + "\"");
    }
    try {
        audio::writeWavFile(outPath, buffer);
    } catch (const std::exception&) {
        throwWithCause("could not write the WAV file for sound \"" + id + "\"");
    }
}

} // namespace

void addSoundsCommands(CLI::App& app, int& exitCode) {
    (void)exitCode;
    auto* sounds =
        app.add_subcommand("sounds", "List the sound ids, render decoded samples and mix the sound of a scripted game");
    sounds->require_subcommand(1);

    auto* list = sounds->add_subcommand("list", "Print every sound id, one per line");
    list->callback([] {
        for (std::string_view id : audio::soundIds()) {
            std::cout << id << "\n";
        }
    });

    auto* render = sounds->add_subcommand("render", "Write a decoded sample as a 48 kHz stereo 16-bit WAV file");
    // The options are bound to these strings by reference, and parsing happens after this function
    // has returned. The callback holds copies of the shared pointers, which keep the strings alive
    // until then; plain locals would leave the bindings dangling.
    auto id = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    render->add_option("ID", *id, "The sound id")->required();
    render->add_option("--out", *out, "The WAV file to write")->required();
    render->callback([id, out] { renderSound(*id, *out); });

    addSoundsMixCommand(*sounds);
}

} // namespace tw::cli
