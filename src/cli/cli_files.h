// File, built-in asset and campaign reading for the command line, with errors that name the file.
#pragma once

#include "campaign/campaign.h"
#include "engine/input/scripted_input_source.h"

#include <memory>
#include <string>
#include <vector>

namespace tw::cli {

/// The whole file; throws "cannot read FILE" with the system's reason.
std::string readTextFile(const std::string& path);

void writeTextFile(const std::string& path, const std::string& text);

/// The input script in `file`; throws "could not read input script FILE" around the cause.
std::vector<InputScriptStep> readInputScript(const std::string& file);

/// The built-in campaign as stored in the asset table (columnar JSON).
std::string builtInCampaignText();

/// The campaign in `file`, or the built-in one when `file` is empty; throws "could not read campaign FILE" around
/// the cause.
std::shared_ptr<const Campaign> loadCampaign(const std::string& file);

/// The room of that id (broken rooms included); throws "unknown room "ID"" for a room the campaign lacks.
const RoomDefinition& requireRoom(const Campaign& campaign, const std::string& roomId);

} // namespace tw::cli
