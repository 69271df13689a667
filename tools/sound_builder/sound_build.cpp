// One sound from source to Opus bytes, and the listing written beside them.
#include "sound_build.h"

#include "opus_reader.h"
#include "opus_writer.h"
#include "support/error_chain.h"
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace tw::sound {

namespace {

// This is the 32-bit FNV-1a hash: each byte is xored in, then the product wraps modulo 2^32. The
// same id therefore gives the same noise seed on every build, and renaming a sound changes its
// noise. An empty id returns the starting constant.
std::uint32_t idSeed(const std::string& id) {
    std::uint32_t hash = 2166136261u;
    for (char c : id) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
        // seed would differ between platforms.
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

// Takes the largest magnitude of either sign; an empty buffer gives 0.
float peakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

/// Encodes, then decodes to check the peak: a lossy codec can push sharp attacks over the level they were
/// rendered at, so the sound is scaled and encoded again until the decoded peak is where the game expects it.
std::string encodeAtPeak(RenderedSound& sound, int bitrate, const std::string& title) {
    // The target is measured once, before any scaling, so later corrections aim at the rendered
    // peak and do not drift.
    const float target = peakOf(sound.samples);
    std::string opus = encodeOpus(sound.samples, bitrate, title);
    // At most four corrections are made, so a sound is encoded up to five times.
    for (int attempt = 0; attempt < 4; ++attempt) {
        float decoded = peakOf(decodeOpus(opus));
        // The logarithm treats too loud and too quiet alike: a ratio between about 0.955 and 1.047
        // passes, which is within 0.4 dB.
        if (std::abs(std::log10(decoded / target)) < 0.02) {
            break;
        }
        // The scaling stays in the caller's samples and builds up over the attempts. With a target
        // of 0.7 and a decoded peak of 0.8, every sample is multiplied by 0.875.
        for (float& sample : sound.samples) {
            sample *= target / decoded;
        }
        opus = encodeOpus(sound.samples, bitrate, title);
    }
    return opus;
}

} // namespace

BuiltSound buildSound(const CatalogueEntry& entry) {
    try {
        BuiltSound built{entry, {}, {}};
        std::string text = readTextFile(entry.source);
        if (entry.kind == SourceKind::patch) {
            built.sound = renderPatch(parsePatch(parseJsonText(text)), idSeed(entry.id));
        } else {
            built.sound = renderTune(parseTune(text), idSeed(entry.id));
        }
        built.opus = encodeAtPeak(built.sound, entry.kind == SourceKind::patch ? effectBitrate : tuneBitrate, entry.id);
        return built;
    } catch (const std::exception&) {
        // The message adds the id and path, which the reading, parsing and rendering steps are not
        // given together.
        throwWithCause("cannot build sound \"" + entry.id + "\" from " + entry.source.string());
    }
}

// Entries keep the order of the input vector, and the asset name is derived from the id alone.
Json soundListing(const std::vector<BuiltSound>& sounds) {
    Json list = Json::array();
    for (const BuiltSound& built : sounds) {
        const std::size_t frames = built.sound.samples.size();
        Json sound{{"id", built.entry.id},
                   {"asset", "sound/" + built.entry.id + ".opus"},
                   {"groups", built.entry.groups},
                   {"loops", built.sound.loops},
                   {"channels", 1},
                   {"frames", frames},
                   {"seconds", static_cast<double>(frames) / sampleRate}};
        // The loop keys exist only for looping sounds, so a reader must test "loops" before asking
        // for them. Frames and seconds describe the same points: frame 960 is 0.02 seconds at
        // 48000 frames per second.
        if (built.sound.loops) {
            sound["loopStartFrame"] = built.sound.loopStart;
            sound["loopEndFrame"] = built.sound.loopEnd;
            sound["loopStartSeconds"] = static_cast<double>(built.sound.loopStart) / sampleRate;
            sound["loopEndSeconds"] = static_cast<double>(built.sound.loopEnd) / sampleRate;
        }
        list.push_back(std::move(sound));
    }
    return Json{{"format", 1},
                {"sampleRate", sampleRate},
                {"loopMarginSeconds", static_cast<double>(loopMarginFrames) / sampleRate},
                {"sounds", std::move(list)}};
}

} // namespace tw::sound
