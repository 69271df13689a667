// Packing frames into the sheet's small grid, large grid and the shelves between them.
#include "sheet_layout.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace tw::art {

// Assigns each frame a rectangle by its cell kind and its place in the input list. layOut first
// reserves the playables' fixed cells, then hands out the remaining small cells and the large
// cells in order, then packs walls, floors and free-size frames on shelves between the two grids.
// The `placed` map links the passes: an id already in it is skipped later. A last pass checks
// every rectangle against the sheet's edges and against its neighbours.
Placement smallCell(int i, int j) {
    return {25 * i + 1, 25 * j + 2, 24, 24};
}
// The stride is one more than the cell each way, which leaves an empty pixel between neighbours.
// Column 30 ends at x = 1023 and row 10 at y = 1000; another of either would run off the sheet.
Placement largeCell(int i, int j) {
    return {33 * i + 1, 29 * j + largeRegionTop, 32, 28};
}

// Builds each possible id and compares, so an entry's position in these lists is its position on
// the sheet; reordering them moves the art. "wendle.walking.d5.2" matches column 3 of row 4 and
// gives (13, 4).
std::optional<std::pair<int, int>> playableCell(const std::string& id) {
    static const std::vector<std::string> facingRows = {"d1", "d2", "d3", "d4", "d5", "d6", "d7", "d0"};
    for (int who = 0; who < 2; ++who) {
        std::string c = who == 0 ? "tibbit" : "wendle";
        for (int row = 0; row < 8; ++row) {
            const std::string& d = facingRows[std::size_t(row)];
            const std::vector<std::string> columns = {"shadowMask." + c + ".falling." + d,
                                                      "shadowMask." + c + "." + d,
                                                      c + ".walking." + d + ".1",
                                                      c + ".walking." + d + ".2",
                                                      c + ".walking." + d + ".3",
                                                      c + ".falling." + d,
                                                      c + ".blinking." + d,
                                                      c + ".looking1." + d,
                                                      c + ".looking2." + d,
                                                      c + ".standing." + d};
            for (int column = 0; column < int(columns.size()); ++column) {
                if (columns[std::size_t(column)] == id) {
                    return std::pair{column + who * 10, row};
                }
            }
        }
    }
    return std::nullopt;
}

std::map<std::string, Placement> layOut(const std::vector<std::pair<std::string, const Art*>>& frames) {
    std::map<std::string, Placement> placed;
    std::set<std::pair<int, int>> smallUsed;
    // Reserving comes first so that an ordinary small frame early in the list cannot take a
    // playable's cell. A playable id whose art is not small is left to the later passes.
    for (const auto& [id, art] : frames) {
        if (auto cell = playableCell(id); cell && art->kind == CellKind::small) {
            placed[id] = smallCell(cell->first, cell->second);
            smallUsed.insert(*cell);
        }
    }
    auto tooBig = [](const std::string& id, const Art& art) {
        return std::runtime_error("frame " + id + " (" + std::to_string(art.image.width()) + " x " +
                                  std::to_string(art.image.height()) + ") does not fit the sheet");
    };
    int smallCursor = 0;
    // Starts at 8 so the playables' rows stay clear of the shelves even when some of their frames
    // are absent.
    int smallRows = 8;
    int largeCursor = 0;
    for (const auto& [id, art] : frames) {
        // This also makes a repeated id keep its first placement.
        if (placed.contains(id)) {
            continue;
        }
        if (art->kind == CellKind::small) {
            // The cursor counts along rows of 40, so 43 is cell (3, 1), and steps over reserved
            // cells. Rows have no limit here; running into the regions below shows up in the later
            // checks.
            while (smallUsed.contains({smallCursor % 40, smallCursor / 40})) {
                ++smallCursor;
            }
            int i = smallCursor % 40;
            int j = smallCursor / 40;
            placed[id] = smallCell(i, j);
            smallUsed.insert({i, j});
            smallRows = std::max(smallRows, j + 1);
        } else if (art->kind == CellKind::large) {
            int i = largeCursor % 31;
            int j = largeCursor / 31;
            // Eleven rows of 31 hold 341 large frames; the next one throws.
            if (j > 10) {
                throw tooBig(id, *art);
            }
            placed[id] = largeCell(i, j);
            ++largeCursor;
        }
    }
    // Walls, then floors, then free-size frames on shelves between the small grid and the large grid.
    int shelfX = 1;
    // The top of the first unused small row, 202 for eight rows.
    int shelfY = 25 * smallRows + 2;
    int rowHeight = 0;
    // The shelf position carries over from one kind to the next, so floors can continue on the
    // last wall shelf.
    for (CellKind kind : {CellKind::wall, CellKind::floor, CellKind::free}) {
        for (const auto& [id, art] : frames) {
            if (art->kind != kind || placed.contains(id)) {
                continue;
            }
            int w = art->image.width();
            int h = art->image.height();
            // A new shelf starts below the tallest frame of the old one plus an empty pixel: after
            // 56-pixel walls at 202 comes 259.
            if (shelfX + w > sheetSize) {
                shelfX = 1;
                shelfY += rowHeight + 1;
                rowHeight = 0;
            }
            if (shelfY + h > largeRegionTop - 1) {
                throw tooBig(id, *art);
            }
            placed[id] = {shelfX, shelfY, w, h};
            shelfX += w + 1;
            rowHeight = std::max(rowHeight, h);
        }
    }
    // The layout above should never overlap; the check guards hand-placed frames and future layout changes.
    std::vector<std::pair<std::string, Placement>> all(placed.begin(), placed.end());
    // Sorting by top edge lets the inner loop stop at the first frame that starts at or below this
    // one's foot.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.second.y < b.second.y; });
    for (std::size_t a = 0; a < all.size(); ++a) {
        const Placement& p = all[a].second;
        if (p.x < 0 || p.y < 0 || p.x + p.w > sheetSize || p.y + p.h > sheetSize) {
            throw std::runtime_error("frame " + all[a].first + " does not fit the sheet");
        }
        for (std::size_t b = a + 1; b < all.size() && all[b].second.y < p.y + p.h; ++b) {
            const Placement& q = all[b].second;
            if (q.x < p.x + p.w && p.x < q.x + q.w) {
                throw std::runtime_error("frames " + all[a].first + " and " + all[b].first + " overlap");
            }
        }
    }
    return placed;
}

} // namespace tw::art
