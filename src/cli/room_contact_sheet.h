// Contact sheets of rooms: each room's frame at half size with its id written under it, in rows.
#pragma once

#include "render/gfx/image.h"

#include <vector>

namespace tw::cli {

struct LabelledThumbnail {
    gfx::Image picture;
    gfx::Image label;
};

/// Each pixel of the result the average of a 2 x 2 square of `image` (a last odd row or column is dropped).
gfx::Image halfSize(const gfx::Image& image);

/// The thumbnails in rows of `columns`, in order, each with its label under it, on black with a gap of a few
/// pixels between cells. Cells are as large as the largest thumbnail.
gfx::Image contactSheet(const std::vector<LabelledThumbnail>& thumbnails, int columns);

} // namespace tw::cli
