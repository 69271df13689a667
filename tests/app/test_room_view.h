// A room view for tests: the emulated screen as one known sprite, and a log of what was built and ticked.
#pragma once

#include "app/room_view.h"
#include "render/gfx/scene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tw::app::testing {

inline constexpr std::uint32_t markerFill = 0x2080c0ff;
/// The sprite's top-left game pixel, to tell which way up the picture is.
inline constexpr std::uint32_t markerCorner = 0xffff00ff;

struct RoomViewLog {
    struct Built {
        std::string roomId;
        render::Upscale upscale;
    };
    std::vector<Built> built;
    int destroyed = 0;
    int ticks = 0;
    double lastDelta = -1;
};

/// Views showing a `width` x `height` game-pixel sprite at the screen's top-left, filled with `markerFill`.
RoomViewFactory markerRoomViews(RoomViewLog& log, int width = 256, int height = 192);

} // namespace tw::app::testing
