// `tibbitwendle sprites ...`: listing an option's texture ids, writing its prepared sheet, and the sheet
// overrides the game keeps in its data directory.
#include "app/saved_games/persisted_slices.h"
#include "app/saved_games/persistence.h"
#include "app/saved_games/store_saving.h"
#include "app/store/actions.h"
#include "app/store/store_listeners.h"
#include "cli/cli_files.h"
#include "cli/commands.h"
#include "cli/data_dir_option.h"
#include "render/sprites/sheet_overrides.h"
#include "render/sprites/sprite_assets.h"
#include "support/error_chain.h"

#include <iostream>

namespace tw::cli {

namespace {

// Adds the commands that list an option's texture ids, write its prepared sheet, and set or clear
// its override. Each callback passes the option name through checkOption first, so an unknown name
// is refused before assets or stored data are touched. The two override commands share
// changeStoredOverrides, which opens the data storage, applies one action and flushes before it
// returns. The variables the options write to are static because the callbacks run after
// addSpritesCommands has returned.
void checkOption(const std::string& option) {
    for (const auto& name : sprites::spriteOptionNames()) {
        if (name == option) {
            return;
        }
    }
    throw UsageError("unknown sprite option \"" + option + "\" (Cubewright, Quince or Debug)");
}

/// Dispatches to a store restored from the data directory and waits until the change is on disk.
void changeStoredOverrides(const store::Action& action) {
    const auto storage = openDataStorage();
    // Done before the store is restored, so that whatever it changes in the storage is already in
    // place.
    app::migrateLegacyKey(*storage);
    app::Persistence persistence(*storage, std::cerr);
    auto store = store::createStore(store::StoreEnvironment{});
    {
        // Attached before the dispatch so that the action works on the restored state. The block
        // ends its life before the flushes, while the store and persistence it uses still exist.
        app::StorePersistence persisted(*store, persistence, std::cerr);
        store->dispatch(action);
    }
    // The order matters: persistence hands its pending writes to the storage, which then flushes
    // them.
    persistence.flush();
    storage->flush();
    // Asked after the flushes, so the command ends in an error instead of seeming to succeed when
    // the storage does not persist.
    if (!storage->persistent()) {
        throw std::runtime_error("the change was not saved");
    }
}

/// A data URL as given, else the bytes of the PNG or WebP file at the path.
std::string overrideDataUrl(const std::string& image) {
    // The prefix alone decides, so a path starting with "data:" is taken as a URL. The URL is
    // decoded and built again, so both forms of input go through imageDataUrl.
    if (image.starts_with("data:")) {
        return sprites::imageDataUrl(sprites::dataUrlBytes(image));
    }
    return sprites::imageDataUrl(readFile(image));
}

} // namespace

void addSpritesCommands(CLI::App& app, int& /*exitCode*/) {
    auto* group = app.add_subcommand("sprites", "List texture ids and write the sprite sheets the game draws from");
    // Exactly one subcommand must be given; the group alone is a usage error.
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

    static std::string overrideOption;
    static std::string image;
    auto* override = group->add_subcommand(
        "override", "Use a PNG or WebP sheet (a file or a data URL) for an option in place of its built-in art, "
                    "kept in the data directory until cleared");
    // Only the two override commands take a data directory, as the other two do not open the
    // storage.
    acceptDataDir(*override);
    override->add_option("--option", overrideOption, "Cubewright, Quince or Debug")->required();
    override->add_option("IMAGE", image, "a PNG or WebP file of 1024 x 1024 pixels, or a data URL of one")->required();
    override->callback([] {
        checkOption(overrideOption);
        // checkOption stays outside the try so that a wrong name remains a plain usage error.
        try {
            changeStoredOverrides(store::actions::setSpritesheetOverride(overrideOption, overrideDataUrl(image)));
        } catch (const std::exception&) {
            // A data URL holds the whole image, so the message names it instead of printing it.
            throwWithCause("could not override the " + overrideOption + " sprite sheet with " +
                           (image.starts_with("data:") ? std::string("the data URL") : image));
        }
    });

    static std::string clearOption;
    auto* clear = group->add_subcommand("clear-override", "Go back to an option's built-in art");
    acceptDataDir(*clear);
    clear->add_option("--option", clearOption, "Cubewright, Quince or Debug")->required();
    clear->callback([] {
        checkOption(clearOption);
        changeStoredOverrides(store::actions::clearSpritesheetOverride(clearOption));
    });
}

} // namespace tw::cli
