// A headless context with a sample cache of tones and a sound engine over both, for the sound-engine tests.
#pragma once

#include "audio/sound_engine.h"
#include "headless_rig.h"
#include "opus_tone.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tw::audio::testing {

struct EngineRig : HeadlessRig {
    /// Every sound id is a 440 Hz tone of `lengths[id]` seconds (0.3 s when not listed); `loaded` are decoded now.
    explicit EngineRig(const std::vector<std::string>& loaded, std::map<std::string, double> lengths = {})
        : cache(
              [lengths](const std::string& address) {
                  const std::string id = address.substr(6, address.size() - 6 - 5);
                  const auto found = lengths.find(id);
                  return encodeOpus(sineTone(440.0, found != lengths.end() ? found->second : 0.3, 0.5f, 1), 1);
              },
              2),
          engine(*context, cache, [this] { return random; }) {
        cache.loadSounds(loaded).wait();
    }

    /// The labels of the sources playing and not on their way out, sorted.
    std::vector<std::string> audible() const {
        std::vector<std::string> labels;
        for (const auto& source : context->playingSources()) {
            if (!source->stopping()) {
                labels.push_back(source->label());
            }
        }
        std::sort(labels.begin(), labels.end());
        return labels;
    }

    SampleCache cache;
    /// What the engine's random source returns.
    double random = 0.5;
    SoundEngine engine;
};

} // namespace tw::audio::testing
