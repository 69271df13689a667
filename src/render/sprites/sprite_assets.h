// The sprite sheets built into the program: which asset serves which sprite option.
#pragma once

#include "render/sprites/frame_table.h"
#include "render/sprites/sheet_image.h"

#include <string>
#include <string_view>
#include <vector>

namespace tw::sprites {

/// Option names the art is delivered for, in the order the options menu offers them.
const std::vector<std::string>& spriteOptionNames();

/// The art set an option draws from: `Cubewright` and `Debug` their own, every other name `Quince`.
std::string sheetNameFor(std::string_view optionName);

/// Asset names of the sheet image and its description, e.g. "sprites/Quince.webp", "sprites/Quince.json".
std::string sheetImageAsset(std::string_view sheetName);
std::string sheetDescriptionAsset(std::string_view sheetName);

/// The assembled frame table of an option, read from the asset table.
FrameTable loadFrameTable(std::string_view optionName);

/// The option's sheet decoded and prepared (shadows made translucent black), as the game samples it; the
/// option's override (SheetOverrides) in place of the built-in image when there is one.
RgbaImage loadPreparedSheet(std::string_view optionName);

} // namespace tw::sprites
