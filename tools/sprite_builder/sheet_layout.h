// Where every frame goes on the 1024 x 1024 sheet, following the layout conventions of the art.
#pragma once

#include "art.h"

#include <map>
#include <string>
#include <vector>

namespace tw::art {

struct Placement {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

inline constexpr int sheetSize = 1024;
inline constexpr int largeRegionTop = 682;

/// Small cell (i, j) starts at (25i + 1, 25j + 2); large cell (i, j) at (33i + 1, 29j + 682).
Placement smallCell(int i, int j);
Placement largeCell(int i, int j);

/// The playables' fixed rows: one row per facing (awayLeft, away, awayRight, right, towardsRight, towards,
/// towardsLeft, left), columns falling shadow mask, shadow mask, walking 1-3, falling, blinking, looking1,
/// looking2, standing; `tibbit` in columns 0-9, `wendle` in 10-19. Empty when the id is not a playable frame.
std::optional<std::pair<int, int>> playableCell(const std::string& id);

/// Places the frames in the given order. Throws "frame X (W x H) does not fit the sheet" when a region is full
/// and "frames A and B overlap" when two rectangles share a pixel.
std::map<std::string, Placement> layOut(const std::vector<std::pair<std::string, const Art*>>& frames);

} // namespace tw::art
