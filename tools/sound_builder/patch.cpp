// Reading synthesiser patches, strictly: every key is known and every value has the expected kind and range.
#include "patch.h"

#include "note_names.h"
#include "support/error_chain.h"

#include <set>
#include <stdexcept>

namespace tw::sound {

namespace {

// Turns a JSON patch into a Patch, throwing at the first thing it does not accept. parsePatch
// reads the patch-wide settings, then hands each layer to parseLayer along with the loop flag,
// which decides whether a steady loudness is allowed. Objects pass through checkKeys, so a
// misspelt key is an error and not a silently ignored setting. Plain values go through number, and
// values that may change over time through curve, which relies on number for its range checks.
// Optional keys that are absent leave the defaults of the structs in place.
void checkKeys(const Json& object, const std::set<std::string>& allowed, const std::string& what) {
    if (!object.is_object()) {
        throw std::runtime_error(what + " must be an object");
    }
    for (const auto& [key, value] : object.items()) {
        if (!allowed.contains(key)) {
            throw std::runtime_error("unknown key \"" + key + "\" in " + what);
        }
    }
}

// Both ends of the range are accepted. The key serves only the messages, so callers pass paths
// such as "fm.ratio" to point at nested values.
double number(const Json& value, const std::string& key, double lo, double hi) {
    if (!value.is_number()) {
        throw std::runtime_error("\"" + key + "\" must be a number");
    }
    double result = value.get<double>();
    if (result < lo || result > hi) {
        throw std::runtime_error("\"" + key + "\" is " + value.dump() + ", outside " + std::to_string(lo) + " to " +
                                 std::to_string(hi));
    }
    return result;
}

/// A number, a note name (when `notes`), or [[time, value], ...] with rising times.
Breakpoints curve(const Json& value, const std::string& key, double lo, double hi, bool notes) {
    // Notes skip the lo to hi test. parseNoteName limits them to C1 to B7, about 33 to 3951 Hz,
    // which lies inside the 1 to 48000 that "freq" allows. A string where notes are not allowed
    // falls through to the error below.
    if (value.is_string() && notes) {
        return Breakpoints::constant(noteFrequency(parseNoteName(value.get<std::string>())));
    }
    if (value.is_number()) {
        return Breakpoints::constant(number(value, key, lo, hi));
    }
    if (!value.is_array() || value.empty()) {
        throw std::runtime_error("\"" + key + "\" must be a number" + (notes ? ", a note name" : std::string()) +
                                 " or a list of [time, value] points");
    }
    Breakpoints result;
    for (const auto& point : value) {
        if (!point.is_array() || point.size() != 2) {
            throw std::runtime_error("each point of \"" + key + "\" must be [time, value]");
        }
        double time = number(point[0], key + " time", 0.0, 600.0);
        // Only a step backwards is refused: two points may share a time, as in [0.1, 1], [0.1, 0].
        if (!result.points.empty() && time < result.points.back().first) {
            throw std::runtime_error("the times of \"" + key + "\" must rise");
        }
        result.points.emplace_back(time, number(point[1], key, lo, hi));
    }
    return result;
}

// Both keys are required, since at() throws when one is missing. The depth limit comes from the
// caller because the unit differs: semitones for vibrato, a fraction of loudness for tremolo.
Modulation modulation(const Json& value, const std::string& key, double maxDepth) {
    checkKeys(value, {"rate", "depth"}, "\"" + key + "\"");
    return Modulation{number(value.at("rate"), key + ".rate", 0.01, 200.0),
                      number(value.at("depth"), key + ".depth", 0.0, maxDepth)};
}

FilterType parseFilterType(const std::string& name) {
    if (name == "lowpass") {
        return FilterType::lowpass;
    }
    if (name == "highpass") {
        return FilterType::highpass;
    }
    if (name == "bandpass") {
        return FilterType::bandpass;
    }
    throw std::runtime_error("unknown filter type \"" + name + "\" (lowpass, highpass or bandpass)");
}

// The order of the steps matters. The wave is read first because "freq", "duty", "shortNoise" and
// "fm" are checked against it, and "amp" comes before "start" and "repeat" because its form
// decides whether the layer is a drone, which may have neither.
Layer parseLayer(const Json& source, bool loop) {
    checkKeys(
        source,
        {"wave", "freq", "duty", "shortNoise", "amp", "gain", "start", "vibrato", "tremolo", "fm", "filter", "repeat"},
        "the layer");
    Layer layer;
    // The contains test has to come first: [] on a const Json object must not be used with a key
    // that is absent.
    if (!source.contains("wave") || !source["wave"].is_string()) {
        throw std::runtime_error("the layer needs a \"wave\" name");
    }
    layer.wave = parseWave(source["wave"].get<std::string>());
    if (source.contains("freq")) {
        // Only noise can go without a "freq"; it then takes 48000, the top of the range accepted
        // here.
        layer.freq = curve(source["freq"], "freq", 1.0, 48000.0, true);
    } else if (layer.wave == Wave::noise) {
        layer.freq = Breakpoints::constant(48000.0);
    } else {
        throw std::runtime_error("the layer needs a \"freq\"");
    }
    if (source.contains("duty")) {
        if (layer.wave != Wave::square) {
            throw std::runtime_error("\"duty\" applies only to the square wave");
        }
        layer.duty = number(source["duty"], "duty", 0.05, 0.95);
    }
    if (source.contains("shortNoise")) {
        if (layer.wave != Wave::noise || !source["shortNoise"].is_boolean()) {
            throw std::runtime_error("\"shortNoise\" is true or false, on noise only");
        }
        layer.shortNoise = source["shortNoise"].get<bool>();
    }
    if (!source.contains("amp")) {
        throw std::runtime_error("the layer needs an \"amp\"");
    }
    // The form of the value makes the drone, not its content: 0.5 is a drone, while [[0, 0.5], [2,
    // 0.5]] is an ordinary layer two seconds long, even in a loop.
    if (source["amp"].is_number()) {
        if (!loop) {
            throw std::runtime_error("a steady \"amp\" number is for loops; a one-shot needs [time, level] points");
        }
        layer.drone = true;
    }
    layer.amp = curve(source["amp"], "amp", 0.0, 4.0, false);
    // The end of this curve is the layer's length, so [[0, 1]] would leave it no time to sound. A
    // drone is exempt because addDrone sizes it from the loop.
    if (!layer.drone && layer.amp.endTime() <= 0.0) {
        throw std::runtime_error("\"amp\" must end after time 0");
    }
    if (source.contains("gain")) {
        layer.gain = number(source["gain"], "gain", 0.0, 16.0);
    }
    if (source.contains("start")) {
        if (layer.drone) {
            throw std::runtime_error("a steady drone lasts the whole loop and takes no \"start\"");
        }
        layer.start = number(source["start"], "start", 0.0, 600.0);
    }
    if (source.contains("vibrato")) {
        layer.vibrato = modulation(source["vibrato"], "vibrato", 24.0);
    }
    if (source.contains("tremolo")) {
        layer.tremolo = modulation(source["tremolo"], "tremolo", 1.0);
    }
    if (source.contains("fm")) {
        if (layer.wave != Wave::sine) {
            throw std::runtime_error("\"fm\" applies only to the sine wave");
        }
        const Json& fm = source["fm"];
        checkKeys(fm, {"ratio", "index"}, "\"fm\"");
        // The ratio is fixed for the layer, while the index may follow a curve over time. Both
        // keys are required.
        layer.fm =
            FmSpec{number(fm.at("ratio"), "fm.ratio", 0.01, 32.0), curve(fm.at("index"), "fm.index", 0, 50, false)};
    }
    if (source.contains("filter")) {
        const Json& filter = source["filter"];
        checkKeys(filter, {"type", "cutoff", "q"}, "\"filter\"");
        if (!filter.contains("type") || !filter["type"].is_string() || !filter.contains("cutoff")) {
            throw std::runtime_error("\"filter\" needs a \"type\" and a \"cutoff\"");
        }
        // Starts from the FilterSpec defaults, so q stays 0.707 when the source leaves it out.
        FilterSpec spec;
        spec.type = parseFilterType(filter["type"].get<std::string>());
        spec.cutoff = curve(filter["cutoff"], "filter.cutoff", 10.0, 22000.0, false);
        if (filter.contains("q")) {
            spec.q = number(filter["q"], "filter.q", 0.1, 30.0);
        }
        layer.filter = spec;
    }
    if (source.contains("repeat")) {
        const Json& repeat = source["repeat"];
        checkKeys(repeat, {"count", "every", "pitchStep", "gainStep"}, "\"repeat\"");
        // The cast drops any fraction, so 2.9 gives 2. The range check runs before it, so the
        // count cannot fall below 1. "every" is required too, even for a count of 1.
        layer.repeat.count = static_cast<int>(number(repeat.at("count"), "repeat.count", 1, 256));
        layer.repeat.every = number(repeat.at("every"), "repeat.every", 0.001, 60.0);
        // Both steps build up from copy to copy in expandRepeats. With a pitchStep of 12 and a
        // gainStep of 0.5, the third copy (k = 2) plays at 2^(24/12) = 4 times the frequency and
        // 0.25 of the gain.
        if (repeat.contains("pitchStep")) {
            layer.repeat.pitchStep = number(repeat["pitchStep"], "repeat.pitchStep", -48, 48);
        }
        if (repeat.contains("gainStep")) {
            layer.repeat.gainStep = number(repeat["gainStep"], "repeat.gainStep", 0, 4);
        }
        // addDrone fills the whole loop and does not use a copy's start time, so repeats would
        // only pile up on each other. Even a count of 1 is refused.
        if (layer.drone) {
            throw std::runtime_error("a steady drone cannot repeat");
        }
    }
    return layer;
}

} // namespace

// Names must match exactly, including case: "Sine" throws.
Wave parseWave(const std::string& name) {
    if (name == "sine") {
        return Wave::sine;
    }
    if (name == "triangle") {
        return Wave::triangle;
    }
    if (name == "square") {
        return Wave::square;
    }
    if (name == "saw") {
        return Wave::saw;
    }
    if (name == "noise") {
        return Wave::noise;
    }
    throw std::runtime_error("unknown waveform \"" + name + "\" (sine, triangle, square, saw or noise)");
}

// The loop flag is read before the duration and the layers, as both depend on it.
Patch parsePatch(const Json& source) {
    checkKeys(source, {"description", "loop", "duration", "layers"}, "the patch");
    Patch patch;
    if (!source.contains("description") || !source["description"].is_string()) {
        throw std::runtime_error("the patch needs a \"description\" saying what it sounds like");
    }
    patch.description = source["description"].get<std::string>();
    if (source.contains("loop")) {
        if (!source["loop"].is_boolean()) {
            throw std::runtime_error("\"loop\" must be true or false");
        }
        patch.loop = source["loop"].get<bool>();
    }
    // The lower limit keeps a given duration above 0, so 0 in the Patch can only mean that none
    // was given; renderPatch then measures a one-shot from its layers.
    if (source.contains("duration")) {
        patch.duration = number(source["duration"], "duration", 0.05, 120.0);
    } else if (patch.loop) {
        throw std::runtime_error("a loop needs a \"duration\"");
    }
    if (!source.contains("layers") || !source["layers"].is_array() || source["layers"].empty()) {
        throw std::runtime_error("the patch needs a list of \"layers\"");
    }
    // Layers keep their source order, which also feeds the seeds in expandRepeats, so reordering
    // them can change how noise sounds. The first bad layer ends the read. The message counts from
    // 1, and catching std::exception also covers the Json library's own errors, such as a missing
    // "rate".
    for (std::size_t i = 0; i < source["layers"].size(); ++i) {
        try {
            patch.layers.push_back(parseLayer(source["layers"][i], patch.loop));
        } catch (const std::exception&) {
            throwWithCause("in layer " + std::to_string(i + 1));
        }
    }
    return patch;
}

} // namespace tw::sound
