// Input scripts, recordings, the built-in asset and campaign reading for the command line, with errors that name
// the file.
#pragma once

#include "campaign/campaign.h"
#include "engine/input/scripted_input_source.h"
#include "engine/session_recording.h"
#include "support/file_io.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw::cli {

/// The input script in `file`; throws "could not read input script FILE" around the cause.
std::vector<InputScriptStep> readInputScript(const std::string& file);

/// The recorded session in `file`, nothing for a plain script; throws "could not read input script FILE" around
/// the cause.
std::optional<SessionRecording> readSessionRecording(const std::string& file);

/// The campaign a recording names: its file, a campaign packed into its name ("data:"), or the built-in one.
/// Throws for a community campaign, which is not at hand offline.
std::shared_ptr<const Campaign> loadRecordedCampaign(const SessionRecording& recording);

/// The built-in campaign as stored in the asset table (columnar JSON).
std::string builtInCampaignText();

/// The campaign in `file`, or the built-in one when `file` is empty; throws "could not read campaign FILE" around
/// the cause.
std::shared_ptr<const Campaign> loadCampaign(const std::string& file);

/// The room of that id (broken rooms included); throws "unknown room "ID"" for a room the campaign lacks.
const RoomDefinition& requireRoom(const Campaign& campaign, const std::string& roomId);

} // namespace tw::cli
