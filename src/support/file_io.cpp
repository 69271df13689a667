// Whole-file reads and writes for the command line and the asset builders.
#include "support/file_io.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tw {

namespace {

[[noreturn]] void fail(const char* what, const std::filesystem::path& path) {
    throw std::runtime_error(std::string("cannot ") + what + " " + path.string() + ": " + std::strerror(errno));
}

} // namespace

std::string readFile(const std::filesystem::path& path) {
    // A directory opens as a file that reads as nothing, which would pass for an empty file.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw std::runtime_error("cannot read " + path.string() + ": it is a directory");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail("read", path);
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        fail("read", path);
    }
    return bytes.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        fail("write", path);
    }
    out << bytes;
    // A full disk shows only when the last buffer goes out.
    out.close();
    if (!out) {
        fail("write", path);
    }
}

} // namespace tw
