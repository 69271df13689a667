// Fuzzes input scripts: any text must be read or rejected with an exception, and a script that is read must play
// through the input tracker without crashing.
#include "engine/input/input_state_tracker.h"
#include "engine/input/scripted_input_source.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        tw::ScriptedInputSource script(tw::parseInputScript(text));
        tw::InputStateTracker tracker(&script);
        for (double atMs = 0; atMs < 2000 && !script.finished(); atMs += 16) {
            tracker.sample(atMs);
        }
    } catch (const std::exception&) {
        // Rejected scripts are the expected outcome for most mutations.
    }
    return 0;
}
