// The SoundSwitch state machine: on/off edges and value changes become sounds.
#include "audio/sound_switch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tw::audio {
/// A sound a switch started, with the gain that fades it.
struct SwitchVoice {
    std::shared_ptr<BufferSourceNode> source;
    std::shared_ptr<GainNode> gain;
    bool looping = false;
};

bool isOn(const SoundSwitchValue& value) {
    struct Truthy {
        bool operator()(std::monostate) const { return false; }
        bool operator()(bool flag) const { return flag; }
        // NaN needs its own test because NaN != 0.0 is true and would otherwise count as on.
        bool operator()(double number) const { return number != 0.0 && !std::isnan(number); }
        bool operator()(const std::string& text) const { return !text.empty(); }
    };
    return std::visit(Truthy{}, value);
}

// Held through a shared_ptr so that the end callback set in operator() can keep a weak_ptr to it
// and notice when the switch has been destroyed.
struct SoundSwitch::State {
    State(SoundEngine& e, SoundSwitchBehaviour b, std::shared_ptr<AudioNode> d)
        : engine(e), behaviour(std::move(b)), destination(std::move(d)) {}

    SoundEngine& engine;
    SoundSwitchBehaviour behaviour;
    std::shared_ptr<AudioNode> destination;
    bool firstCall = true;
    bool wasOn = false;
    SoundSwitchValue previous;
    /// Sounds this switch may still have to stop: the start sound and the loop.
    std::vector<SwitchVoice> held;
    /// Counts on and off edges, so that a start sound ending late does not start the loop of an earlier edge.
    unsigned edge = 0;

    // Works on a copy of the options, so the behaviour stays as configured while the loop flag and
    // connection are overridden; the destination goes to attachGain instead. The voice is returned
    // but not put in `held`: a caller that drops it, as for change and stop sounds, gives up
    // stopping it later.
    SwitchVoice play(const SoundOptions& options, bool loop, bool fadeIn) {
        SoundOptions playing = options;
        playing.loop = loop;
        playing.connectTo = nullptr;
        auto source = engine.playSound(playing);
        auto gain = engine.attachGain(source, playing, destination, fadeIn);
        return {std::move(source), std::move(gain), loop};
    }

    void playLoop() { held.push_back(play(*behaviour.loop, true, behaviour.loopAlwaysFadesIn)); }

    // Stops and forgets loops in one pass. A start sound stays in `held` and plays on, but a later
    // start can still cut it short.
    void fadeOutLoops() {
        std::erase_if(held, [this](const SwitchVoice& voice) {
            if (!voice.looping) {
                return false;
            }
            engine.stopWithFade(voice.source, voice.gain);
            return true;
        });
    }
};

SoundSwitch::SoundSwitch(SoundEngine& engine, SoundSwitchBehaviour behaviour, std::shared_ptr<AudioNode> destination)
    : state_(std::make_shared<State>(engine, std::move(behaviour), std::move(destination))) {}

SoundSwitch::~SoundSwitch() {
    state_->fadeOutLoops();
}

void SoundSwitch::operator()(const SoundSwitchValue& value) {
    State& state = *state_;
    const SoundSwitchBehaviour& behaviour = state.behaviour;
    // Ended voices are dropped first so that the fades below deal with sounds that are still
    // playing.
    std::erase_if(state.held, [](const SwitchVoice& voice) { return voice.source->ended(); });
    const bool on = isOn(value);

    // No edge, so a different value may play the change sound: 2.0 then 3.0 are both on and
    // differ. The first call has no earlier frame to compare with and stays silent.
    if (on == state.wasOn) {
        if (!state.firstCall && value != state.previous && behaviour.change) {
            state.play(*behaviour.change, false, false);
        }
    } else if (on) {
        ++state.edge;
        // When the start sound is held back on the first frame, the loop begins at once in the
        // branch further down.
        const bool usableStart = behaviour.start && !(state.firstCall && behaviour.noStartOnFirstFrame);
        if (usableStart) {
            // A start sound from an earlier on edge may still be playing, since switching off
            // fades loops alone.
            for (const SwitchVoice& voice : state.held) {
                state.engine.stopWithFade(voice.source, voice.gain);
            }
            state.held.clear();
            SwitchVoice start = state.play(*behaviour.start, false, false);
            state.held.push_back(start);
            if (behaviour.loop && behaviour.startAndLoopTogether) {
                state.playLoop();
            } else if (behaviour.loop) {
                // The callback holds a weak reference to the state and a bare pointer used just
                // for comparison, so it keeps neither the switch nor its own source alive.
                start.source->onEnded([weak = std::weak_ptr<State>(state_), edge = state.edge,
                                       raw = start.source.get()] {
                    const auto alive = weak.lock();
                    // With on, off, on, the edge count goes 1, 2, 3; the first start sound carries
                    // 1 and so starts no loop when it ends during the second on period.
                    if (!alive || alive->edge != edge || !alive->wasOn) {
                        return;
                    }
                    std::erase_if(alive->held, [raw](const SwitchVoice& voice) { return voice.source.get() == raw; });
                    alive->playLoop();
                });
            }
        } else if (behaviour.loop) {
            state.playLoop();
        }
    } else {
        // Counting the off edge as well cancels the loop that a start sound still playing would
        // otherwise bring in after the switch went off.
        ++state.edge;
        state.fadeOutLoops();
        if (behaviour.stop) {
            state.play(*behaviour.stop, false, false);
        }
    }

    state.previous = value;
    state.wasOn = on;
    state.firstCall = false;
}

} // namespace tw::audio
