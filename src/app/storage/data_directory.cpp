// Where the program keeps what outlives it, following the XDG base directories.
#include "app/storage/storage.h"

#include <cstdlib>
#include <stdexcept>

namespace tw::app {

namespace {

std::optional<std::filesystem::path> environmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

} // namespace

std::filesystem::path dataDirectory(const std::optional<std::filesystem::path>& option) {
    if (option && !option->empty()) {
        return *option;
    }
    if (auto own = environmentPath("TIBBITWENDLE_DATA_DIR")) {
        return *own;
    }
    // The XDG base directory rules ignore relative values of XDG_DATA_HOME.
    if (auto xdg = environmentPath("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
        return *xdg / "tibbitwendle";
    }
    if (auto home = environmentPath("HOME")) {
        return *home / ".local" / "share" / "tibbitwendle";
    }
    throw std::runtime_error("no data directory: neither TIBBITWENDLE_DATA_DIR, XDG_DATA_HOME nor HOME is set");
}

} // namespace tw::app
