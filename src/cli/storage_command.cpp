// `tibbitwendle storage`: the stored keys and values, read and changed from the command line.
#include "app/storage/storage.h"
#include "cli/commands.h"
#include "cli/data_dir_option.h"
#include "support/error_chain.h"

#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

namespace tw::cli {

namespace {

/// Writes and waits for the disk; the command fails when the change could not be kept.
void commit(app::Storage& storage) {
    // flush() has to come first, so that persistent() reports on this change; a false answer
    // becomes an exception that the set and remove callbacks rethrow with the key in the message.
    storage.flush();
    if (!storage.persistent()) {
        throw std::runtime_error("the change was not saved");
    }
}

// Stream buffer iterators skip no whitespace, so the text is taken byte for byte up to end of
// input: a piped "hi" with a newline is stored as three characters, and empty input gives an empty
// string.
std::string readStandardInput() {
    return {std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
}

} // namespace

void addStorageCommands(CLI::App& app, int& exitCode) {
    auto* storage = app.add_subcommand("storage", "the stored settings and saved games, by key");
    storage->require_subcommand(1);
    acceptDataDir(*storage);

    auto* keys = storage->add_subcommand("keys", "the stored keys, sorted, one per line");
    acceptDataDir(*keys);
    keys->callback([] {
        for (const auto& key : openDataStorage()->keys()) {
            std::cout << key << "\n";
        }
    });

    // The options are bound to these variables by reference and filled during parsing, after this
    // function has returned, so they must be static. Sharing them between subcommands works
    // because require_subcommand(1) lets just one run.
    static std::string key;
    static std::string value;
    auto* get = storage->add_subcommand("get", "the stored text of KEY");
    acceptDataDir(*get);
    get->add_option("KEY", key)->required();
    // exitCode is captured by reference and written during parsing, so the caller's variable must
    // still be alive then.
    get->callback([&exitCode] {
        const auto text = openDataStorage()->get(key);
        if (!text) {
            std::cerr << "no such key: " << key << "\n";
            exitCode = 1;
            return;
        }
        // No newline is added, so redirected output equals the stored text exactly.
        std::cout << *text;
    });

    auto* set = storage->add_subcommand("set", "store VALUE under KEY (VALUE \"-\" reads standard input)");
    acceptDataDir(*set);
    set->add_option("KEY", key)->required();
    set->add_option("VALUE", value)->required();
    set->callback([] {
        try {
            auto opened = openDataStorage();
            // A lone "-" is taken as the request for standard input, so that one value cannot be
            // given directly as an argument.
            opened->set(key, value == "-" ? readStandardInput() : value);
            commit(*opened);
        } catch (const std::exception&) {
            throwWithCause("could not store " + key);
        }
    });

    auto* remove = storage->add_subcommand("remove", "remove KEY and its value");
    acceptDataDir(*remove);
    remove->add_option("KEY", key)->required();
    remove->callback([] {
        try {
            auto opened = openDataStorage();
            opened->remove(key);
            commit(*opened);
        } catch (const std::exception&) {
            throwWithCause("could not remove " + key);
        }
    });
}

} // namespace tw::cli
