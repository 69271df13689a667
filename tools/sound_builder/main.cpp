// tw_sound_builder: renders every sound in assets/sound to Ogg Opus files and writes the sounds.json listing.
//
// Usage: tw_sound_builder SOURCE_DIR OUT_DIR [--wav WAV_DIR] [--only ID] [--report]
#include "sound_build.h"
#include "support/error_chain.h"
#include "support/file_io.h"
#include "synth.h"
#include "wav_file.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>
#include <thread>

namespace {

using namespace tw::sound;

// Loads the catalogue, builds the chosen sounds in parallel, then writes them one by one in
// catalogue order on the main thread. Nothing is written until the whole build has succeeded, so a
// sound that fails to build leaves earlier output as it was. The level figures serve the printed
// report alone; peakDb floors the peak at 1e-6, so silence reads as -120 dB instead of minus
// infinity.
double peakDb(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return 20.0 * std::log10(std::max(static_cast<double>(peak), 1e-6));
}

/// Builds the sounds on every core; the first failure in catalogue order is rethrown once all have stopped.
std::vector<BuiltSound> buildAll(const std::vector<CatalogueEntry>& entries) {
    // Both vectors get their full size before a thread starts, so each worker writes to its own
    // slot without a lock and nothing reallocates underneath it.
    std::vector<BuiltSound> built(entries.size());
    std::vector<std::exception_ptr> failures(entries.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to one worker. With 3 entries and 8 workers, the
        // ones that draw 3 or more leave at once.
        for (std::size_t i = next++; i < entries.size(); i = next++) {
            try {
                built[i] = buildSound(entries[i]);
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is kept
                // here and the worker moves on to the next sound.
                failures[i] = std::current_exception();
            }
        }
    };
    std::vector<std::jthread> workers;
    // hardware_concurrency may return 0 when the count is unknown; one worker must still run.
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
        workers.emplace_back(work);
    }
    // Destroying a jthread joins it, so this waits for all the workers. Without it the loop below
    // could read slots still being written.
    workers.clear();
    for (const auto& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    return built;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders the game's sound effects and tunes to Ogg Opus files."};
    std::filesystem::path sourceDir;
    std::filesystem::path outDir;
    std::filesystem::path wavDir;
    std::string only;
    bool report = false;
    app.add_option("source", sourceDir, "folder holding catalogue.txt, effects/ and tunes/")->required();
    app.add_option("out", outDir, "folder to write <id>.opus and sounds.json into")->required();
    app.add_option("--wav", wavDir, "also write each sound as WAV into this folder");
    app.add_option("--only", only, "build only this sound id (no sounds.json)");
    app.add_flag("--report", report, "print each sound's length, size and loudness");
    CLI11_PARSE(app, argc, argv);
    try {
        std::vector<CatalogueEntry> entries = loadCatalogue(sourceDir);
        if (!only.empty()) {
            std::erase_if(entries, [&](const CatalogueEntry& entry) { return entry.id != only; });
            // A mistyped id stops here instead of ending as a successful run that built nothing.
            if (entries.empty()) {
                throw std::runtime_error("no sound id \"" + only + "\" in the catalogue");
            }
        }
        std::vector<BuiltSound> sounds = buildAll(entries);
        std::filesystem::create_directories(outDir);
        if (!wavDir.empty()) {
            std::filesystem::create_directories(wavDir);
        }
        std::size_t totalBytes = 0;
        for (const BuiltSound& built : sounds) {
            tw::writeFile(outDir / (built.entry.id + ".opus"), built.opus);
            if (!wavDir.empty()) {
                // These are the samples as last handed to the encoder, after any rescaling or loop
                // rotation, and with a loop's margins included.
                writeWav(wavDir / (built.entry.id + ".wav"), built.sound.samples, sampleRate);
            }
            totalBytes += built.opus.size();
            if (report) {
                std::printf("%-22s %7.3f s %8zu bytes %s peak %5.1f loudest %6.1f dBFS\n", built.entry.id.c_str(),
                            static_cast<double>(built.sound.samples.size()) / sampleRate, built.opus.size(),
                            built.sound.loops ? "loop    " : "one-shot", peakDb(built.sound.samples),
                            20.0 * std::log10(std::max(loudestWindowRms(built.sound.samples), 1e-6)));
            }
        }
        // After --only the list holds just the chosen id, and a listing made from it would drop
        // the other sounds.
        if (only.empty()) {
            tw::writeFile(outDir / "sounds.json", tw::prettyJson(soundListing(sounds)) + "\n");
        }
        if (report) {
            std::printf("%zu sounds, %zu bytes of Opus\n", sounds.size(), totalBytes);
        }
    } catch (const std::exception& error) {
        std::cerr << "tw_sound_builder: " << tw::formatErrorChain(error) << "\n";
        return 1;
    }
    return 0;
}
