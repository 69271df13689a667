// `tibbitwendle manual ...`: the manual's pages in index order, and one page's markdown.
#include "app/manual/manual_pages.h"
#include "cli/commands.h"

#include <iostream>

namespace tw::cli {

// Registers `manual list` and `manual show`, which print the page ids and the text of one page to
// stdout.
void addManualCommands(CLI::App& app, int& /*exitCode*/) {
    auto* manual = app.add_subcommand("manual", "List the manual's pages and print their markdown");
    manual->require_subcommand(1);

    auto* list = manual->add_subcommand("list", "Page ids, one per line, in the index order (sorted by title)");
    list->callback([] {
        for (const auto& id : manualIndexOrder()) {
            std::cout << id << "\n";
        }
    });

    // Static because the callback runs during parsing, after this function has returned.
    static std::string page;
    auto* show = manual->add_subcommand("show", "Print a page's markdown source");
    show->add_option("PAGE", page, "page id")->required();
    show->callback([] {
        // Checked before the text is fetched, so a mistyped id ends as a usage error with exit
        // status 2.
        if (!hasManualPage(page)) {
            throw UsageError("no manual page named " + page + " (tibbitwendle manual list names them)");
        }
        std::cout << manualPageText(page);
    });
}

} // namespace tw::cli
