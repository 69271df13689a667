// The frame table of a sprite sheet: texture ids to rectangles, the animations, and the option's metadata.
#pragma once

#include "support/json_text.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::sprites {

struct Pivot {
    int x = 0;
    int y = 0;
    bool operator==(const Pivot&) const = default;
};

struct Frame {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    std::optional<Pivot> pivot;
    /// Drawn mirrored: the rectangle is another frame's, taken by a `copyFrom` override with `flipX`.
    bool flipX = false;
    bool operator==(const Frame&) const = default;
};

struct Animation {
    std::vector<std::string> frames;
    double animationSpeed = 1;
};

/// One built sheet's description as the art delivers it (before or after assembly).
struct FrameTable {
    std::string option;
    int width = 0;
    int height = 0;
    std::map<std::string, Frame, std::less<>> frames;
    std::map<std::string, Animation, std::less<>> animations;
    /// The sprite option metadata record (`playable`, `missedTextures`, `overrides`, `swops`, ...).
    Json meta;
    /// The record used in the two-tone mode, for the options that support it (else null).
    Json uncolourisedMeta;
};

/// Reads the sheet description JSON the sprite builder writes. Throws with what is malformed.
FrameTable parseFrameTable(std::string_view jsonText);

/// The sheet description as JSON (the inverse of parseFrameTable).
Json frameTableJson(const FrameTable& table);

/// The table the game draws from: ids in `missedTextures` removed, `overrides` applied (a `copyFrom` takes
/// the source's rectangle and pivot, the pivot mirrored to w - x with `flipX`), and every animation that
/// uses a frame no longer present removed.
FrameTable assembleFrameTable(const FrameTable& raw);

/// The first frame of `animation` that is not in `table`, if any.
std::optional<std::string> missingAnimationFrame(const FrameTable& table, const Animation& animation);

/// Frame time in milliseconds of an animation of the given speed: 40 ms divided by the speed.
inline double frameDurationMs(double animationSpeed) {
    return 40.0 / animationSpeed;
}

} // namespace tw::sprites
