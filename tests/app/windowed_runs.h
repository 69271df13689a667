// What every test that runs the binary's game window needs first.
#pragma once

#include "run_binary.h"

#include <cstdlib>

namespace tw::testing {

/// Offscreen video, dummy audio and software GL; saves in a directory of the tests' own, never the user's.
inline void prepareWindowedRuns() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("TIBBITWENDLE_DATA_DIR", temporaryPath(".data").c_str(), 1);
    runBinariesWithoutLeakDetection();
}

} // namespace tw::testing
