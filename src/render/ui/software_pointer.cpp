// Pointer activity and the pointer sprite's position.
#include "render/ui/software_pointer.h"

#include <cmath>

namespace tw::ui {

namespace {

constexpr double redrawMs = 1000.0 / 24;

} // namespace

void PointerActivity::mouseEvent(double atMs, Xy position) {
    active_ = true;
    lastEventMs_ = atMs;
    position_ = position;
}

void PointerActivity::frame(double atMs, bool directionInput) {
    // Idle time runs from the last mouseEvent, which is also the only thing that makes the pointer
    // active again.
    if (directionInput || atMs - lastEventMs_ >= pointerIdleMs) {
        active_ = false;
    }
}

Xy PointerActivity::drawnPosition(double atMs, double totalUpscale) {
    // The first call finds no earlier time and takes the position at once. After that, calls less
    // than about 41.7 ms apart return the stored position even if the mouse has moved.
    if (!drawnAtMs_ || atMs - *drawnAtMs_ >= redrawMs) {
        drawnAtMs_ = atMs;
        // A scale of zero or less counts as 1, which keeps the division valid.
        const double scale = totalUpscale > 0 ? totalUpscale : 1;
        drawn_ = {std::floor(position_.x / scale), std::floor(position_.y / scale)};
    }
    return drawn_;
}

} // namespace tw::ui
