// Reading and painting text pixel grids.
#include "pixel_grid.h"

#include <sstream>
#include <stdexcept>

namespace tw::art {

namespace {

// Turns a text grid source into per-option legends and named frames, then paints one frame into a
// canvas. Parsing works line by line with a mode: top-level lines set the columns or open a legend
// or a frame, and "end" returns to the top level. The parser does not compare frame characters
// with the legend, since a frame can be painted with different options; painting looks each
// character up in the chosen option's legend and throws on a gap.
std::vector<std::string> words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> result;
    for (std::string word; stream >> word;) {
        result.push_back(word);
    }
    return result;
}

// Free cells have no fixed size, so they yield 0 x 0 and paintGridFrame puts the frame's own width
// and height in its place.
std::pair<int, int> cellSize(CellKind kind) {
    switch (kind) {
    case CellKind::small:
        return {24, 24};
    case CellKind::large:
        return {32, 28};
    case CellKind::wall:
        return {16, 56};
    case CellKind::floor:
        return {32, 16};
    case CellKind::free:
        break;
    }
    return {0, 0};
}

} // namespace

CellKind cellKindNamed(const std::string& name) {
    if (name == "small") {
        return CellKind::small;
    }
    if (name == "large") {
        return CellKind::large;
    }
    if (name == "wall") {
        return CellKind::wall;
    }
    if (name == "floor") {
        return CellKind::floor;
    }
    if (name == "free") {
        return CellKind::free;
    }
    throw std::runtime_error("unknown cell kind \"" + name + "\" (small, large, wall, floor or free)");
}

GridFile parseGridFile(std::string_view text, const std::string& path) {
    GridFile file{path, {}, {}};
    std::istringstream stream{std::string(text)};
    std::vector<std::string> columns;
    std::string line;
    int number = 0;
    enum class Mode { top, legend, frame } mode = Mode::top;
    std::string frameId;
    // Always throws, so the code after a failed check can rely on the condition it tested; number
    // is already the 1-based current line.
    auto fail = [&](const std::string& message) {
        throw std::runtime_error(path + ":" + std::to_string(number) + ": " + message);
    };
    while (std::getline(stream, line)) {
        ++number;
        // Without this, a file with CRLF endings would never match "end" inside a frame, and each
        // row would count one character too many.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Frame lines are handled before word splitting and comment skipping, so spaces, blank
        // lines and a leading # count as pixels here. For the same reason "end" must be the whole
        // line.
        if (mode == Mode::frame) {
            if (line == "end") {
                mode = Mode::top;
                continue;
            }
            if (line.starts_with("pivot ")) {
                auto w = words(line);
                if (w.size() != 3) {
                    fail("pivot needs x and y");
                }
                // Stored relative to the frame's rows, not its cell; paintGridFrame adds the cell
                // offset.
                file.frames[frameId].pivot = std::pair{std::stoi(w[1]), std::stoi(w[2])};
                continue;
            }
            auto& rows = file.frames[frameId].rows;
            if (!rows.empty() && line.size() != rows.front().size()) {
                fail("row is " + std::to_string(line.size()) + " characters wide, the frame's first row " +
                     std::to_string(rows.front().size()));
            }
            rows.push_back(line);
            continue;
        }
        auto w = words(line);
        if (w.empty() || w[0].starts_with("#")) {
            continue;
        }
        if (mode == Mode::legend) {
            if (w[0] == "end") {
                mode = Mode::top;
                continue;
            }
            // With two columns, "x red none" passes: one symbol and two colours make three words.
            // Lines starting with # were skipped above, so that character cannot be a legend
            // symbol.
            if (w[0].size() != 1 || w.size() != columns.size() + 1) {
                fail("a legend line is one character and one colour name per option column");
            }
            for (std::size_t i = 0; i < columns.size(); ++i) {
                // A symbol given again for the same column replaces its earlier colour.
                file.legends[columns[i]][w[0][0]] = w[i + 1];
            }
            continue;
        }
        if (w[0] == "columns") {
            columns.assign(w.begin() + 1, w.end());
        } else if (w[0] == "legend") {
            if (columns.empty()) {
                fail("legend before columns");
            }
            mode = Mode::legend;
        } else if (w[0] == "frame" && w.size() == 3) {
            frameId = w[1];
            if (file.frames.contains(frameId)) {
                fail("frame " + frameId + " is defined twice");
            }
            // cellKindNamed knows nothing of the file, so its error is rethrown through fail to
            // gain the path and line.
            try {
                file.frames[frameId] = GridFrame{cellKindNamed(w[2]), std::nullopt, {}, number};
            } catch (const std::exception& error) {
                fail(error.what());
            }
            mode = Mode::frame;
        } else {
            fail("expected columns, legend or frame <id> <cell kind>");
        }
    }
    // Input that stops inside a legend or frame ends up here.
    if (mode != Mode::top) {
        fail("missing end");
    }
    return file;
}

Art paintGridFrame(const GridFile& file, const std::string& id, const ArtStyle& style, const std::string& legendName) {
    // An unknown id makes at() throw std::out_of_range.
    const GridFrame& frame = file.frames.at(id);
    auto legend = file.legends.find(legendName);
    if (legend == file.legends.end()) {
        throw std::runtime_error(file.path + ": no legend column for " + legendName);
    }
    int h = int(frame.rows.size());
    int w = h == 0 ? 0 : int(frame.rows.front().size());
    auto [cw, ch] = cellSize(frame.kind);
    if (frame.kind == CellKind::free) {
        cw = w;
        ch = h;
    }
    if (w > cw || h > ch) {
        throw std::runtime_error(file.path + ":" + std::to_string(frame.line) + ": frame " + id + " is " +
                                 std::to_string(w) + " x " + std::to_string(h) + ", larger than its cell");
    }
    Art art{Canvas(cw, ch), frame.kind, std::nullopt, Canvas(cw, ch)};
    // Centred across, resting on the cell's bottom edge. A 21 x 20 frame in a 24 x 24 cell gets ox
    // 1 and oy 4, so the spare odd column falls on the right.
    int ox = (cw - w) / 2;
    int oy = ch - h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            char symbol = frame.rows[std::size_t(y)][std::size_t(x)];
            auto colour = legend->second.find(symbol);
            if (colour == legend->second.end()) {
                throw std::runtime_error(file.path + ":" + std::to_string(frame.line + 1 + y) + ": character '" +
                                         std::string(1, symbol) + "' has no colour in the legend");
            }
            // Transparent characters still need a legend entry, "none", which leaves the canvas
            // pixel untouched.
            if (colour->second != "none") {
                art.image.set(ox + x, oy + y, style(colour->second));
            }
        }
    }
    // Moves the pivot by the same offset as the pixels: with ox 1 and oy 4, pivot 10, 20 becomes
    // 11, 24.
    if (frame.pivot) {
        art.pivot = std::pair{frame.pivot->first + ox, frame.pivot->second + oy};
    }
    return art;
}

} // namespace tw::art
