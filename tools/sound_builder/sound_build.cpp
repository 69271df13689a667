// One sound from source to Opus bytes, and the listing written beside them.
#include "sound_build.h"

#include "opus_reader.h"
#include "opus_writer.h"
#include "support/error_chain.h"
#include "support/file_io.h"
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

/// How far the step a player makes across the loop's join (from its last sample back to its first) stands out from
/// the largest step the decoded sound makes near the join on either side.
struct Seam {
    double step = 0;
    double nearby = 0;
    bool clean() const { return step <= 1.2 * nearby + 0.001; }
    double excess() const { return step - 1.2 * nearby; }
};

Seam seamOf(const std::vector<float>& decoded, std::size_t start, std::size_t end) {
    Seam seam;
    if (decoded.size() < end || end < start + 200) {
        return seam;
    }
    seam.step = std::abs(decoded[start] - decoded[end - 1]);
    for (std::size_t i = 0; i < 96; ++i) {
        seam.nearby = std::max<double>(seam.nearby, std::abs(decoded[start + i + 1] - decoded[start + i]));
        seam.nearby = std::max<double>(seam.nearby, std::abs(decoded[end - 2 - i] - decoded[end - 1 - i]));
    }
    return seam;
}

/// The loop turned round by `shift` samples, laid out again with its margins.
RenderedSound rotatedLoop(const RenderedSound& sound, std::size_t shift) {
    std::vector<float> period(sound.samples.begin() + static_cast<std::ptrdiff_t>(sound.loopStart),
                              sound.samples.begin() + static_cast<std::ptrdiff_t>(sound.loopEnd));
    std::rotate(period.begin(), period.begin() + static_cast<std::ptrdiff_t>(shift % period.size()), period.end());
    RenderedSound rotated = sound;
    rotated.samples.assign(period.end() - static_cast<std::ptrdiff_t>(loopMarginFrames), period.end());
    rotated.samples.insert(rotated.samples.end(), period.begin(), period.end());
    rotated.samples.insert(rotated.samples.end(), period.begin(),
                           period.begin() + static_cast<std::ptrdiff_t>(loopMarginFrames));
    return rotated;
}

/// A lossy codec codes the loop's start and the copy of it after the end a little differently, and for noisy or
/// low sounds that difference is a click where the player jumps back. Where the decoded join is not clean, the
/// loop is turned round by a few milliseconds at a time (moving the join to other material and other codec
/// frames) until it is, keeping the cleanest found; the loop itself is the same sound.
std::string encodeLoop(RenderedSound& sound, int bitrate, const std::string& title) {
    std::string best = encodeAtPeak(sound, bitrate, title);
    Seam bestSeam = seamOf(decodeOpus(best), sound.loopStart, sound.loopEnd);
    const std::size_t period = sound.loopEnd - sound.loopStart;
    RenderedSound original = sound;
    for (int attempt = 1; attempt <= 24 && !bestSeam.clean(); ++attempt) {
        // 5 ms steps, alternately later and earlier.
        const std::size_t step = 240 * static_cast<std::size_t>((attempt + 1) / 2);
        const std::size_t shift = attempt % 2 == 1 ? step % period : period - step % period;
        RenderedSound candidate = rotatedLoop(original, shift);
        std::string opus = encodeAtPeak(candidate, bitrate, title);
        const Seam seam = seamOf(decodeOpus(opus), candidate.loopStart, candidate.loopEnd);
        if (seam.excess() < bestSeam.excess()) {
            best = std::move(opus);
            bestSeam = seam;
            sound = std::move(candidate);
        }
    }
    return best;
}

} // namespace

BuiltSound buildSound(const CatalogueEntry& entry) {
    try {
        BuiltSound built{entry, {}, {}};
        std::string text = readFile(entry.source);
        if (entry.kind == SourceKind::patch) {
            built.sound = renderPatch(parsePatch(parseJsonText(text)), idSeed(entry.id));
        } else {
            built.sound = renderTune(parseTune(text), idSeed(entry.id));
        }
        const int bitrate = entry.kind == SourceKind::patch ? effectBitrate : tuneBitrate;
        built.opus = built.sound.loops ? encodeLoop(built.sound, bitrate, entry.id)
                                       : encodeAtPeak(built.sound, bitrate, entry.id);
        return built;
    } catch (const std::exception&) {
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
