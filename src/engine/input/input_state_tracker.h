// The InputStateTracker: samples every input once per frame and answers, for any action, "tap", "hold" or
// "released", with the movement direction and look vectors.
#pragma once

#include "campaign/geometry.h"
#include "engine/input/action_press.h"
#include "engine/input/input_settings.h"
#include "engine/input/input_snapshot.h"
#include "engine/input/input_source.h"

#include <array>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tw {

/// How long the snapshot history reaches back (plus one older snapshot).
inline constexpr double inputHistoryMs = 45;

/// The first input newly pressed in a frame: a key, a controller button or a controller axis.
struct TappedInput {
    enum class Type { key, gamepadButtons, gamepadAxes };
    Type type = Type::key;
    std::string key;
    int index = 0;
    friend bool operator==(const TappedInput&, const TappedInput&) = default;
};

class InputStateTracker {
public:
    /// Without a source only the touch input state (hudInputState) and direct writes to raw() reach it.
    explicit InputStateTracker(InputSource* source = nullptr) : source_(source) {}

    void setSource(InputSource* source) { source_ = source; }
    void setSettings(InputSettings settings) { settings_ = std::move(settings); }
    const InputSettings& settings() const { return settings_; }

    /// Polls the source and samples every input for the frame at `atMs`; run it before any reader in the frame.
    /// Frame times must not go backwards.
    void sample(double atMs);

    ActionPress currentActionPress(InputAction action, bool ignoreHandled = false) const;

    /// From now on the action reads "released" until its inputs are let go or `durationMs` has passed, so that
    /// one press is consumed by one reader only.
    void inputWasHandled(InputAction action, double durationMs = std::numeric_limits<double>::infinity());

    std::optional<TappedInput> inputTap() const;

    /// World vectors with z = 0 and length at most 1, recomputed by every sample.
    const Xyz& directionVector() const { return directionVector_; }
    const Xyz& lookVector() const { return lookVector_; }

    /// The touch input state, written by the on-screen controls.
    HudInputState& hudInputState() { return raw_.hud; }

    /// The raw input the source writes into; the live key state lives here.
    RawInput& raw() { return raw_; }

    /// Snapshots, newest first.
    std::span<const InputSnapshot> history() const { return history_; }

private:
    bool pressedIn(std::size_t snapshotIndex, InputAction action) const;

    InputSource* source_;
    InputSettings settings_;
    RawInput raw_;
    std::vector<InputSnapshot> history_;
    std::array<std::optional<double>, inputActionCount> handledUntil_{};
    Xyz directionVector_;
    Xyz lookVector_;
};

} // namespace tw
