// Drawing and hit-testing the cheats button.
#include "app/cheats_button.h"

#include "render/colour/sprite_sheet.h"

#include <string>

namespace tw::app {

namespace {

constexpr double buttonSize = 24;
constexpr double margin = 4;
constexpr int flightFrames = 4;
constexpr double flightFrameMs = 80;

} // namespace

// On a 320 by 200 screen the square starts at (292, 172), which leaves the margin free on the
// right and at the bottom.
gfx::Rect CheatsButton::placeOn(const Xy& screen) {
    return {screen.x - buttonSize - margin, screen.y - buttonSize - margin, buttonSize, buttonSize};
}

bool CheatsButton::contains(const Xy& screen, const Xy& point) {
    const gfx::Rect r = placeOn(screen);
    // The left and top edges belong to the button, the right and bottom ones do not.
    return point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height;
}

const gfx::Node* CheatsButton::scene(const Frames& frames, const Xy& screen, const std::optional<Xy>& pointer,
                                     double timeMs) {
    const bool hovered = pointer && contains(screen, *pointer);
    // Each frame lasts 80 ms and the numbers run from 1 to 4: at 250 ms, 250 / 80 is cut to 3,
    // giving frame 4, and at 320 ms it is frame 1 again.
    const int frame = hovered ? 1 + static_cast<int>(timeMs / flightFrameMs) % flightFrames : 1;
    const render::SheetFrame* shown = frames("helicopterBug." + std::to_string(frame));
    if (!shown) {
        return nullptr;
    }
    // root_ is reused between calls, so the previous sprite has to go before the new one is added.
    // The returned pointer is to this member and must not outlive the button.
    while (!root_.children().empty()) {
        root_.removeChild(root_.children().back().get());
    }
    auto sprite = std::make_unique<gfx::Sprite>(shown->frame, "cheatsButton");
    sprite->anchor = {0.5, 0.5};
    const gfx::Rect place = placeOn(screen);
    sprite->position = {place.x + place.width / 2, place.y + place.height / 2};
    root_.addChild(std::move(sprite));
    return &root_;
}

} // namespace tw::app
