// Building the machine-colour tables from the option metadata.
#include "render/colour/effect_luts.h"

#include <cmath>
#include <stdexcept>

namespace tw::render {

namespace {

// Turns option metadata into colour pairs and the pairs into lookup-table images, keeping no state
// between calls. machineMap resolves each entry of a metadata field to a palette colour and its
// machine colour; an absent field or unknown name throws. Sparse tables touch only colours near
// the listed ones, nearest-colour tables replace all of them.
SwopPairs machineMap(const Json& meta, const char* field) {
    const OptionPalette palette(meta);
    SwopPairs swops;
    for (const auto& [name, machine] : meta.at(field).items()) {
        swops.emplace_back(palette.colour(name), machineColour(machine.get<std::string>()));
    }
    return swops;
}

// Weighted grey in all three channels: 0x00FF00 gives 0.6 x 255 = 153, so 0x999999.
Rgb greyOf(Rgb colour) {
    const double r = static_cast<double>((colour >> 16) & 0xff) / 255.0;
    const double g = static_cast<double>((colour >> 8) & 0xff) / 255.0;
    const double b = static_cast<double>(colour & 0xff) / 255.0;
    const auto level = static_cast<Rgb>(std::lround((0.3 * r + 0.6 * g + 0.1 * b) * 255));
    return level << 16 | level << 8 | level;
}

} // namespace

gfx::Image zxPaletteLut(const Json& meta, const Json& cubewrightMeta) {
    if (meta.value("uncolourised", false)) {
        SwopPairs swops;
        for (const std::string& name : machineColourNames()) {
            swops.emplace_back(greyOf(machineColour(name)), machineColour(name));
        }
        return buildVoronoiLut(swops);
    }
    const std::string name = meta.value("name", "");
    if (name == "Cubewright") {
        return buildSparseLut(machineMap(meta, "mapToZxSpectrumPalette"));
    }
    if (name == "Quince") {
        // Cubewright's pairs go first, so where two sources are equally close to a cell its
        // replacement stays.
        SwopPairs swops = machineMap(cubewrightMeta, "mapToZxSpectrumPalette");
        const SwopPairs own = machineMap(meta, "mapToZxSpectrumPalette");
        swops.insert(swops.end(), own.begin(), own.end());
        return buildSparseLut(swops);
    }
    throw std::runtime_error("not available");
}

gfx::Image deathEffectLut(const Json& meta) {
    if (!meta.contains("mapToZxSpectrumForDeathEffectPalette")) {
        throw std::runtime_error("not available");
    }
    return buildVoronoiLut(machineMap(meta, "mapToZxSpectrumForDeathEffectPalette"));
}

} // namespace tw::render
