// The marker sprite view.
#include "test_room_view.h"

#include "render/gfx/texture.h"
#include "world_state/room_state.h"

namespace tw::app::testing {

namespace {

// Builds room views that show one sprite, a single colour except for its top-left pixel, and that
// report to a log the caller owns. The factory logs the room and upscale of each request before it
// makes the view, which then counts its ticks and its own destruction. Factory and views hold the
// log by reference, so it must outlive them all.
class MarkerRoomView : public RoomView {
public:
    MarkerRoomView(RoomViewLog& log, int width, int height) : log_(log) {
        gfx::Image image(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                image.setRgba(x, y, markerFill);
            }
        }
        image.setRgba(0, 0, markerCorner);
        auto sprite = std::make_unique<gfx::Sprite>(gfx::wholeTexture(std::make_shared<gfx::Texture>(image)));
        // Puts the image's top-left corner, and so the marker pixel, at the sprite's own position.
        sprite->anchor = {0, 0};
        root_.addChild(std::move(sprite));
    }
    ~MarkerRoomView() override { ++log_.destroyed; }

    void tick(double deltaMS) override {
        ++log_.ticks;
        log_.lastDelta = deltaMS;
    }
    gfx::Node& graphics() override { return root_; }

private:
    RoomViewLog& log_;
    gfx::Node root_;
};

} // namespace

RoomViewFactory markerRoomViews(RoomViewLog& log, int width, int height) {
    return [&log, width, height](const RoomViewInputs& inputs) {
        log.built.push_back({inputs.room.id, inputs.upscale});
        return std::make_unique<MarkerRoomView>(log, width, height);
    };
}

} // namespace tw::app::testing
