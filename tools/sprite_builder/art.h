// One drawn frame and the families of drawing code that make them, looked up by texture id.
#pragma once

#include "art_style.h"
#include "canvas.h"

#include <optional>
#include <string>
#include <vector>

namespace tw::art {

/// Where a frame goes on the sheet: the 24 x 24 small grid, the 32 x 28 large grid, the 16 x 56 wall tiles,
/// the 32 x 16 floor tiles, or a free-size shelf for everything else.
enum class CellKind { small, large, wall, floor, free };

struct Art {
    Canvas image;
    CellKind kind = CellKind::free;
    /// Pixels from the frame's top-left; absent means the sprite stands on its bottom centre.
    std::optional<std::pair<int, int>> pivot;
    /// Where shadows falling from above land on this art (white), used for the `shadowMask.` frames.
    Canvas topMask;
};

/// The frame for `id` drawn in `style`, or nothing when no drawing code knows the id.
std::optional<Art> drawArt(const std::string& id, const ArtStyle& style);

std::optional<Art> drawStructureArt(const std::string& id, const ArtStyle& style);
std::optional<Art> drawBlockArt(const std::string& id, const ArtStyle& style);
std::optional<Art> drawSceneryArt(const std::string& id, const ArtStyle& style);
std::optional<Art> drawThingArt(const std::string& id, const ArtStyle& style);
std::optional<Art> drawCreatureArt(const std::string& id, const ArtStyle& style);
std::optional<Art> drawShadowArt(const std::string& id, const ArtStyle& style);

/// Helpers shared by the families.
bool startsWith(const std::string& text, const std::string& prefix);
bool endsWith(const std::string& text, const std::string& suffix);
/// A stable pseudo-random value in [0, 1) for a pixel pattern (no global state, same on every run).
double patternNoise(int x, int y, int seed);

} // namespace tw::art
