// `tibbitwendle sprites ...`: listing an option's texture ids and writing its prepared sheet.
#include "cli/cli_files.h"
#include "cli/commands.h"
#include "render/sprites/sprite_assets.h"

#include <iostream>

namespace tw::cli {

namespace {

void checkOption(const std::string& option) {
    for (const auto& name : sprites::spriteOptionNames()) {
        if (name == option) {
            return;
        }
    }
    throw UsageError("unknown sprite option \"" + option + "\" (Cubewright, Quince or Debug)");
}

} // namespace

void addSpritesCommands(CLI::App& app, int& /*exitCode*/) {
    auto* group = app.add_subcommand("sprites", "List texture ids and write the sprite sheets the game draws from");
    group->require_subcommand(1);

    static std::string listOption = "Cubewright";
    auto* list = group->add_subcommand("list", "Every texture id of an option's frame table, one per line");
    list->add_option("--option", listOption, "Cubewright, Quince or Debug")->capture_default_str();
    list->callback([] {
        checkOption(listOption);
        for (const auto& [id, frame] : sprites::loadFrameTable(listOption).frames) {
            std::cout << id << "\n";
        }
    });

    static std::string sheetOption;
    static std::string out;
    auto* sheet = group->add_subcommand("sheet", "Write an option's sheet, prepared as the game loads it, as PNG");
    sheet->add_option("--option", sheetOption, "Cubewright, Quince or Debug")->required();
    sheet->add_option("--out", out, "the PNG file to write")->required();
    sheet->callback([] {
        checkOption(sheetOption);
        writeFile(out, sprites::encodePng(sprites::loadPreparedSheet(sheetOption)));
    });
}

} // namespace tw::cli
