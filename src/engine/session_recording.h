// A recorded session: the campaign and start a game was given, the length and settings of every frame, and the
// input the tracker read, kept as an input script that replays the game frame for frame.
#pragma once

#include "campaign/campaign.h"
#include "engine/game_api.h"
#include "engine/input/input_settings.h"
#include "engine/input/input_state_tracker.h"
#include "engine/input/scripted_input_source.h"
#include "engine/main_loop.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tw {

/// A run of frames of one length under the same settings.
struct RecordedFrames {
    double ms = 0;
    int count = 1;
    /// False where no game ran in the frame (a dialog before the game started, an error shown): the input was
    /// sampled all the same.
    bool game = true;
    FrameSettings settings;
    InputDirectionMode directionMode = InputDirectionMode::eightWay;
    DirectionsRelativeTo directionsRelativeTo = DirectionsRelativeTo::mixed;

    /// The same kind of frame as `other`, length included: the two join into one run.
    bool sameRunAs(const RecordedFrames& other) const;
};

struct SessionRecording {
    /// The campaign file the session played, when it played one; otherwise `locator` names the campaign.
    std::string campaignFile;
    CampaignLocator locator = CampaignLocator::builtIn();
    GameStartOptions start;
    std::vector<RecordedFrames> frames;
    std::vector<InputScriptStep> steps;
};

/// {"campaign", "start", "frames", "steps"}: an input script object, so that whatever reads scripts reads its
/// steps.
Json sessionRecordingJson(const SessionRecording& recording);

/// The recording in a script document; nothing for a script without "frames" (a plain script or a route). Throws
/// "failed to read the recording" around what is wrong.
std::optional<SessionRecording> parseSessionRecording(const Json& document);

/// Builds a recording from a session's frames. Each frame reports twice: once after the tracker's sample and
/// once just before the game's frame (or where it would have been), so that presses the dialogs took in between
/// are written as "handled".
class SessionRecorder {
public:
    /// The tracker has sampled the frame at `clockMs`, counted from the first recorded frame's start.
    void inputSampled(const InputStateTracker& tracker, double clockMs);
    /// The frame of `frameMs` ran the game with `settings`, or no game when `settings` is empty.
    void frameDone(const InputStateTracker& tracker, double frameMs, const std::optional<FrameSettings>& settings);

    /// What was recorded; the caller fills in the campaign and the start.
    SessionRecording& recording() { return recording_; }

private:
    InputScriptStep& stepAt(double atMs);

    SessionRecording recording_;
    std::array<bool, inputActionCount> pressed_{};
    std::array<bool, inputActionCount> handledAtSample_{};
    double sampledAt_ = 0;
    InputSettings sampledSettings_;
};

} // namespace tw
