// The one --data-dir value, shared by every command that opens the storage.
#include "cli/data_dir_option.h"

#include <iostream>
#include <string>

namespace tw::cli {

namespace {
// Keeps the single `--data-dir` value that CLI11 fills while parsing and that `openDataStorage`
// later turns into a storage. The value is empty until the option has been parsed, so the storage
// should be opened from a command's callback or later, not during registration.
std::string& dataDirValue() {
    static std::string value;
    return value;
}
} // namespace

void addDataDirOption(CLI::App& app) {
    app.add_option("--data-dir", dataDirValue(),
                   "keep settings and saved games here (default: $TIBBITWENDLE_DATA_DIR, else "
                   "$XDG_DATA_HOME/tibbitwendle, else ~/.local/share/tibbitwendle)");
}

void acceptDataDir(CLI::App& subcommand) {
    subcommand.fallthrough();
}

std::optional<std::filesystem::path> dataDirOption() {
    // An empty value counts as not given, which leaves the choice of directory to
    // `app::dataDirectory`.
    if (dataDirValue().empty()) {
        return std::nullopt;
    }
    return std::filesystem::path(dataDirValue());
}

std::unique_ptr<app::Storage> openDataStorage() {
    std::filesystem::path directory;
    try {
        directory = app::dataDirectory(dataDirOption());
    } catch (const std::exception& error) {
        std::cerr << "tibbitwendle: nothing will be saved: " << error.what() << std::endl;
        return app::makeMemoryStorage();
    }
    return app::openStorage(directory, std::cerr);
}

} // namespace tw::cli
