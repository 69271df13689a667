// Writing, reading and building session recordings.
#include "engine/session_recording.h"

#include "support/error_chain.h"

#include <stdexcept>

namespace tw {

// Turns a played session into a JSON document and back, and collects the session while it runs.
// The recorder gets two calls a frame: inputSampled notes presses, releases and direction
// settings, then frameDone adds the presses handled since and closes the frame. It folds a frame
// into the last run when sameRunAs holds, which compares the doubles exactly and leaves the count
// out. Writers and parsers come in pairs that must agree on keys and enum names. The parsers hand
// a `where` text down so that an error says which part of the document is wrong.
bool RecordedFrames::sameRunAs(const RecordedFrames& other) const {
    return ms == other.ms && game == other.game && settings.gameSpeed == other.settings.gameSpeed &&
           settings.anyMenuOpen == other.settings.anyMenuOpen &&
           settings.deathMenuOnTop == other.settings.deathMenuOnTop && directionMode == other.directionMode &&
           directionsRelativeTo == other.directionsRelativeTo;
}

namespace {

// A run of three 20 ms frames becomes one object with ms 20 and count 3. parseFrames demands each
// of these keys, so renaming one here makes the result unreadable there.
Json framesJson(const RecordedFrames& frames) {
    return Json{{"ms", frames.ms},
                {"count", frames.count},
                {"game", frames.game},
                {"gameSpeed", frames.settings.gameSpeed},
                {"anyMenuOpen", frames.settings.anyMenuOpen},
                {"deathMenuOnTop", frames.settings.deathMenuOnTop},
                {"directionMode", inputDirectionModeName(frames.directionMode)},
                {"directionsRelativeTo", directionsRelativeToName(frames.directionsRelativeTo)}};
}

// A missing key and a value of the wrong type give different messages, the second quoting the
// value. With T = Json only the key's presence is checked, so the caller has to look at the shape.
template <class T> T member(const Json& object, const char* name, const std::string& where) {
    if (!object.contains(name)) {
        throw std::runtime_error(where + " has no \"" + name + "\"");
    }
    try {
        return object.at(name).get<T>();
    } catch (const std::exception&) {
        throwWithCause(where + ": \"" + name + "\" is " + object.at(name).dump());
    }
}

RecordedFrames parseFrames(const Json& json, const std::string& where) {
    if (!json.is_object()) {
        throw std::runtime_error(where + " is not an object");
    }
    RecordedFrames frames;
    frames.ms = member<double>(json, "ms", where);
    frames.count = member<int>(json, "count", where);
    // The negated range refuses a NaN too, since NaN fails both comparisons. 0 ms and 1000 ms
    // pass; a count of 0 does not.
    if (!(frames.ms >= 0 && frames.ms <= 1000) || frames.count < 1) {
        throw std::runtime_error(where + ": frames of " + json.at("ms").dump() + " ms, " + json.at("count").dump() +
                                 " of them");
    }
    frames.game = member<bool>(json, "game", where);
    frames.settings.gameSpeed = member<double>(json, "gameSpeed", where);
    frames.settings.anyMenuOpen = member<bool>(json, "anyMenuOpen", where);
    frames.settings.deathMenuOnTop = member<bool>(json, "deathMenuOnTop", where);
    const auto mode = parseInputDirectionMode(member<std::string>(json, "directionMode", where));
    const auto relativeTo = parseDirectionsRelativeTo(member<std::string>(json, "directionsRelativeTo", where));
    if (!mode || !relativeTo) {
        throw std::runtime_error(where + ": unknown direction mode or relation");
    }
    frames.directionMode = *mode;
    frames.directionsRelativeTo = *relativeTo;
    return frames;
}

Json progressJson(const GameProgress& progress) {
    Json liberated = Json::array();
    // The flags are indexed by Planet and only the set ones are written, by name: with flags 0 and
    // 2 set, the list holds two names.
    for (std::size_t i = 0; i < progress.planetsLiberated.size(); ++i) {
        if (progress.planetsLiberated[i]) {
            liberated.push_back(enumName(static_cast<Planet>(i)));
        }
    }
    Json scrolls = Json::array();
    for (const auto& page : progress.scrollsRead) {
        scrolls.push_back(page);
    }
    return Json{{"scrollsRead", scrolls}, {"planetsLiberated", liberated}};
}

GameProgress parseProgress(const Json& json) {
    GameProgress progress;
    for (const Json& page : member<Json>(json, "scrollsRead", "\"progress\"")) {
        progress.scrollsRead.insert(page.get<std::string>());
    }
    for (const Json& planet : member<Json>(json, "planetsLiberated", "\"progress\"")) {
        const auto parsed = parseEnum<Planet>(planet.get<std::string>());
        // An unknown name has to stop here, because the value is used as an array index below. A
        // planet listed twice just sets its flag again.
        if (!parsed) {
            throw std::runtime_error("\"progress\": unknown planet " + planet.dump());
        }
        progress.planetsLiberated[static_cast<std::size_t>(*parsed)] = true;
    }
    return progress;
}

Json startJson(const GameStartOptions& start) {
    Json json{{"as", start.playAsWendle ? "wendle" : "tibbit"},
              {"progress", progressJson(start.progress)},
              {"settings",
               {{"infiniteLives", start.settings.infiniteLives},
                {"infiniteDoughnuts", start.settings.infiniteDoughnuts},
                {"soundMuted", start.settings.soundMuted},
                {"roomEntryTunes", enumName(start.settings.roomEntryTunes)}}}};
    // The two optional keys are written only when they hold a value, and parseStart tests for them
    // with contains, so an unset option comes back unset.
    if (start.levelSelectRoomId) {
        json["room"] = *start.levelSelectRoomId;
    }
    if (start.savedGame) {
        json["savedGame"] = *start.savedGame;
    }
    return json;
}

GameStartOptions parseStart(const Json& json) {
    const std::string where = "\"start\"";
    if (!json.is_object()) {
        throw std::runtime_error(where + " is not an object");
    }
    GameStartOptions start;
    const auto as = member<std::string>(json, "as", where);
    // Only a flag is kept, so without this check a misspelt name would quietly start the game as
    // tibbit.
    if (as != "tibbit" && as != "wendle") {
        throw std::runtime_error(where + ": \"as\" is \"" + as + "\", not tibbit or wendle");
    }
    start.playAsWendle = as == "wendle";
    if (json.contains("room")) {
        start.levelSelectRoomId = member<std::string>(json, "room", where);
    }
    if (json.contains("savedGame")) {
        start.savedGame = json.at("savedGame");
    }
    start.progress = parseProgress(member<Json>(json, "progress", where));
    const Json settings = member<Json>(json, "settings", where);
    const std::string settingsWhere = where + " settings";
    start.settings.infiniteLives = member<bool>(settings, "infiniteLives", settingsWhere);
    start.settings.infiniteDoughnuts = member<bool>(settings, "infiniteDoughnuts", settingsWhere);
    start.settings.soundMuted = member<bool>(settings, "soundMuted", settingsWhere);
    const auto tunes = parseEnum<RoomEntryTunes>(member<std::string>(settings, "roomEntryTunes", settingsWhere));
    if (!tunes) {
        throw std::runtime_error(settingsWhere + ": unknown \"roomEntryTunes\"");
    }
    start.settings.roomEntryTunes = *tunes;
    return start;
}

} // namespace

Json sessionRecordingJson(const SessionRecording& recording) {
    // With a campaign file set, the locator is not written. The reader tells the two shapes apart
    // by the "file" key alone, so a locator's JSON must not use that key.
    Json campaign =
        recording.campaignFile.empty() ? recording.locator.toJson() : Json{{"file", recording.campaignFile}};
    Json frames = Json::array();
    for (const RecordedFrames& run : recording.frames) {
        frames.push_back(framesJson(run));
    }
    return Json{{"campaign", std::move(campaign)},
                {"start", startJson(recording.start)},
                {"frames", std::move(frames)},
                {"steps", inputScriptJson(recording.steps)}};
}

std::optional<SessionRecording> parseSessionRecording(const Json& document) {
    // Once "frames" is there the document counts as a recording, and a failure below is thrown
    // instead of giving an empty result. An empty list of frames is accepted.
    if (!document.is_object() || !document.contains("frames")) {
        return std::nullopt;
    }
    try {
        SessionRecording recording;
        const Json& campaign = member<Json>(document, "campaign", "the recording");
        if (campaign.is_object() && campaign.contains("file")) {
            recording.campaignFile = member<std::string>(campaign, "file", "\"campaign\"");
        } else {
            recording.locator = CampaignLocator::fromJson(campaign);
        }
        recording.start = parseStart(member<Json>(document, "start", "the recording"));
        const Json& frames = document.at("frames");
        if (!frames.is_array()) {
            throw std::runtime_error("\"frames\" is not a list");
        }
        for (std::size_t i = 0; i < frames.size(); ++i) {
            recording.frames.push_back(parseFrames(frames[i], "frames " + std::to_string(i + 1)));
        }
        recording.steps = parseInputScriptSteps(member<Json>(document, "steps", "the recording"));
        return recording;
    } catch (const std::exception&) {
        throwWithCause("failed to read the recording");
    }
}

// Only the last step's time is compared, so calls must come in time order. Both reports of a frame
// use the same stored clock value, which is why exact equality finds the step again. The reference
// is good only until another step is added.
InputScriptStep& SessionRecorder::stepAt(double atMs) {
    auto& steps = recording_.steps;
    if (steps.empty() || steps.back().atMs != atMs) {
        steps.push_back(InputScriptStep{.atMs = atMs});
    }
    return steps.back();
}

void SessionRecorder::inputSampled(const InputStateTracker& tracker, double clockMs) {
    sampledAt_ = clockMs;
    sampledSettings_ = tracker.settings();
    for (InputAction action : allInputActions) {
        const std::size_t index = actionIndex(action);
        const bool pressed = tracker.currentActionPress(action, true) != ActionPress::released;
        // Only changes are written: an action held for 50 frames gives one "down" entry and, once
        // let go, one "up" entry.
        if (pressed != pressed_[index]) {
            auto& list = pressed ? stepAt(clockMs).down : stepAt(clockMs).up;
            list.push_back(action);
            pressed_[index] = pressed;
        }
        // Marks presses that were already handled when this frame was sampled, so that frameDone
        // does not report them again while they are held.
        handledAtSample_[index] = pressed && tracker.currentActionPress(action) == ActionPress::released;
    }
}

void SessionRecorder::frameDone(const InputStateTracker& tracker, double frameMs,
                                const std::optional<FrameSettings>& settings) {
    for (InputAction action : allInputActions) {
        const std::size_t index = actionIndex(action);
        const bool handled = pressed_[index] && tracker.currentActionPress(action) == ActionPress::released;
        // Only a press that became handled between the two reports is written. It goes to the
        // sample's time, in a new step if nothing was pressed or released then.
        if (handled && !handledAtSample_[index]) {
            stepAt(sampledAt_).handled.push_back(action);
        }
    }
    RecordedFrames frame;
    frame.ms = frameMs;
    frame.game = settings.has_value();
    // Frames without a game get default settings, so neighbours can still join. The direction
    // settings below are those of the sample; a change made after it counts from the next frame.
    frame.settings = settings.value_or(FrameSettings{});
    frame.directionMode = sampledSettings_.directionMode;
    frame.directionsRelativeTo = sampledSettings_.directionsRelativeTo;
    auto& frames = recording_.frames;
    // Frames of 20, 20 and 25 ms under the same settings give runs with counts 2 and 1. Another 20
    // ms frame then starts a third run, which keeps the order.
    if (!frames.empty() && frames.back().sameRunAs(frame)) {
        ++frames.back().count;
    } else {
        frames.push_back(frame);
    }
}

} // namespace tw
