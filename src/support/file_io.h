// Reading and writing whole files, with errors that name the file and the system's reason.
#pragma once

#include <filesystem>
#include <string>

namespace tw {

/// The whole file, byte for byte; throws "cannot read PATH: REASON" (a directory among the reasons).
std::string readFile(const std::filesystem::path& path);

/// Replaces the file with `bytes`; throws "cannot write PATH: REASON", a full disk included.
void writeFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace tw
