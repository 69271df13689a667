// The floor and wall tiles of the planets, shared by the structure family that looks their ids up.
#pragma once

#include "art.h"
#include "soft_paint.h"

#include <string>

namespace tw::art {

/// A 32 x 16 floor tile of `planet` (or "deadly", the killing floor); `dark` is the dimmed-room art.
Art floorArt(const std::string& planet, bool dark, const ArtStyle& style);

/// A 16 x 56 wall tile: `name` on `planet`'s wall facing d0 (`facing` 0) or d2 (`facing` 2).
Art wallArt(const std::string& planet, const std::string& name, int facing, bool dark, const ArtStyle& style);

} // namespace tw::art
