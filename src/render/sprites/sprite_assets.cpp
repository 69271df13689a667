// Loading the built-in sprite sheets from the asset table, or an option's override in their place.
#include "render/sprites/sprite_assets.h"

#include "render/sprites/sheet_overrides.h"
#include "support/asset_table.h"
#include "support/error_chain.h"

namespace tw::sprites {

// Resolves a sprite option to its art set and loads that set's frame table and prepared pixels.
// Both loaders go through sheetNameFor first, and the sheet loader calls the table loader, since
// the table says which rectangles to prepare. A bad table therefore surfaces as a spritesheet
// failure caused by a frame table failure.
const std::vector<std::string>& spriteOptionNames() {
    static const std::vector<std::string> names = {"Cubewright", "Quince", "Debug"};
    return names;
}

std::string sheetNameFor(std::string_view optionName) {
    if (optionName == "Cubewright" || optionName == "Debug") {
        return std::string(optionName);
    }
    return "Quince";
}

std::string sheetImageAsset(std::string_view sheetName) {
    return "sprites/" + std::string(sheetName) + ".webp";
}

std::string sheetDescriptionAsset(std::string_view sheetName) {
    return "sprites/" + std::string(sheetName) + ".json";
}

FrameTable loadFrameTable(std::string_view optionName) {
    auto sheet = sheetNameFor(optionName);
    try {
        return assembleFrameTable(parseFrameTable(loadAsset(sheetDescriptionAsset(sheet))));
    } catch (const std::exception&) {
        throwWithCause("failed to load the frame table of sprite option \"" + std::string(optionName) + "\"");
    }
}

RgbaImage loadPreparedSheet(std::string_view optionName) {
    auto sheet = sheetNameFor(optionName);
    // Looked up by sheet name, not option name, so the options that fall back to `Quince` share
    // its override.
    const std::shared_ptr<const RgbaImage> overridden = SheetOverrides::instance().image(sheet);
    // Serves as the asset name when there is no override, and in both cases as the source named in
    // the error.
    auto address = overridden ? "the override of " + sheet : sheetImageAsset(sheet);
    try {
        auto table = loadFrameTable(optionName);
        return preparedSheet(overridden ? *overridden : decodeImage(loadAsset(address)), table);
    } catch (const std::exception&) {
        throwWithCause("failed to load spritesheet from " + address);
    }
}

} // namespace tw::sprites
