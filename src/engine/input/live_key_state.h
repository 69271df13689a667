// The keys held right now, in press order, as key events and window events leave them between frames.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class LiveKeyState {
public:
    /// Adds the key unless it is already held (auto-repeat). False for a key value the game does not recognise,
    /// which is ignored.
    bool keyDown(std::string_view keyValue, bool onNumpad);
    void keyUp(std::string_view keyValue, bool onNumpad);

    /// Losing the window focus: no key-up will follow for the keys held now.
    void focusLost() { held_.clear(); }

    /// A resize reported by the host: keys released during a full-screen switch are never reported, so the held
    /// keys are forgotten, at most once per 100 ms; a resize inside that window is honoured when it ends.
    void windowResized(double atMs);

    /// Honours a resize held back by the throttle once its window has passed.
    void advanceTo(double atMs);

    const std::vector<std::string>& heldKeys() const { return held_; }

private:
    void forgetAt(double atMs);

    std::vector<std::string> held_;
    std::optional<double> lastForgottenAt_;
    bool resizePending_ = false;
};

/// Time within which repeated window resizes forget the held keys only once.
inline constexpr double resizeForgetThrottleMs = 100;

} // namespace tw
