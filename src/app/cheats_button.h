// The button that opens and closes the cheats panel while cheats are on: the helicopter bug in the bottom-right
// corner of the screen, flying while the pointer is over it.
#pragma once

#include "campaign/geometry.h"
#include "render/gfx/scene.h"

#include <functional>
#include <optional>
#include <string_view>

namespace tw::render {
struct SheetFrame;
}

namespace tw::app {

class CheatsButton {
public:
    /// The frames of the sheet the dialogs use, by texture id.
    using Frames = std::function<const render::SheetFrame*(std::string_view id)>;

    /// Where the button is on a screen of this size in game pixels.
    static gfx::Rect placeOn(const Xy& screen);
    static bool contains(const Xy& screen, const Xy& point);

    /// The button for this frame, or null when the sheet has no helicopter bug.
    const gfx::Node* scene(const Frames& frames, const Xy& screen, const std::optional<Xy>& pointer, double timeMs);

private:
    gfx::Node root_;
};

} // namespace tw::app
