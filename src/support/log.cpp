// The warning sink, the console by default.
#include "support/log.h"

#include <iostream>
#include <utility>

namespace tw::log {

namespace {

WarningSink& sink() {
    static WarningSink current;
    return current;
}

} // namespace

void warning(std::string_view message) {
    if (const WarningSink& current = sink()) {
        current(message);
        return;
    }
    // One insertion of the whole line, so that warnings of parallel runs (the soak's jobs) do not interleave.
    std::clog << (std::string(message) + '\n');
}

WarningSink setWarningSink(WarningSink replacement) {
    return std::exchange(sink(), std::move(replacement));
}

} // namespace tw::log
