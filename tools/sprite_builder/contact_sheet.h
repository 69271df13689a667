// A labelled overview of every frame of a sheet, for a person to look over.
#pragma once

#include "render/sprites/frame_table.h"
#include "render/sprites/sheet_image.h"

#include <string>

namespace tw::art {

/// PNG bytes: each frame at twice its size on a grey ground, its id written under it with the game's font
/// (no labels when `fontSource` is empty).
std::string contactSheetPng(const sprites::RgbaImage& sheet, const sprites::FrameTable& table,
                            const std::string& fontSource);

} // namespace tw::art
