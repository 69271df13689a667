// File and built-in asset reading for the command line, with errors that name the file.
#pragma once

#include <string>

namespace tw::cli {

/// The whole file; throws "cannot read FILE" with the system's reason.
std::string readTextFile(const std::string& path);

void writeTextFile(const std::string& path, const std::string& text);

/// The built-in campaign as stored in the asset table (columnar JSON).
std::string builtInCampaignText();

} // namespace tw::cli
