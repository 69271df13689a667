// The --data-dir option: where the storage lives, for playing and for the storage commands alike.
#pragma once

#include "app/storage/storage.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <optional>

namespace tw::cli {

/// Adds --data-dir to `app`; subcommands that should accept it after their own name call `acceptDataDir`.
void addDataDirOption(CLI::App& app);
/// Lets `--data-dir` follow this subcommand's name (it falls through to the command that defines it).
void acceptDataDir(CLI::App& subcommand);
/// The option's value, when given.
std::optional<std::filesystem::path> dataDirOption();

/// The storage in the data directory; in memory, with one line on stderr, when there is no data directory or it
/// cannot be written.
std::unique_ptr<app::Storage> openDataStorage();

} // namespace tw::cli
