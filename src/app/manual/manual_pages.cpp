// The manual's page table over the asset table's "manual/<id>.md" entries.
#include "app/manual/manual_pages.h"

#include "support/asset_table.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace tw {

namespace {

// Page ids are turned into asset names such as "manual/credits.md", and the index order is worked
// out from the titles inside the pages. manualPageText loads only ids found in the full id list,
// and manualIndexOrder runs each indexed id through manualPageText and manualPageTitle before
// sorting. The id lists are built on first use and kept; page texts and titles are read again on
// each call.
std::string assetName(std::string_view pageId) {
    return "manual/" + std::string(pageId) + ".md";
}

/// Sort key of one byte: white space and punctuation first, then digits, then letters without case; bytes of
/// multi-byte characters after them all, in their own order.
int collationWeight(unsigned char c) {
    // In the C locale the ranges stay apart: other ASCII below 128, digits 248 to 257, letters 397
    // to 422, and bytes from 128 upwards at 628 or more.
    if (std::isalpha(c)) {
        return 300 + std::tolower(c);
    }
    if (std::isdigit(c)) {
        return 200 + c;
    }
    return c < 128 ? c : 500 + c;
}

bool titleBefore(const std::string& a, const std::string& b) {
    // A title that is a prefix of another sorts first, and titles differing only in case count as
    // equal. The casts matter because std::isalpha is undefined for negative char values.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return collationWeight(static_cast<unsigned char>(x)) < collationWeight(static_cast<unsigned char>(y));
    });
}

} // namespace

const std::vector<std::string>& indexedManualPageIds() {
    static const std::vector<std::string> ids{
        "historyOfTheGrimholdEmpire",
        "theGame",
        "sandmere",
        "penitentiary",
        "safari",
        "inkdeep",
        "grimhold",
        "tibbit",
        "wendle",
        "reincarnationFish",
        "cuddlyStuffedWhiteRabbits",
        "hooter",
        "doughnuts",
        "bag",
        "crowns",
        "teleports",
        "springs",
        "switches",
        "conveyorBelts",
        "hushPuppies",
        "theEmperorsGuardian",
        "swopKey",
        "hintsAndTips",
        "credits",
        "installPwa",
        "installNative",
    };
    return ids;
}

const std::vector<std::string>& allManualPageIds() {
    static const std::vector<std::string> ids = [] {
        // A copy is extended, so the extra page can be opened by id without appearing in the
        // index.
        auto all = indexedManualPageIds();
        all.push_back("teleportBack");
        return all;
    }();
    return ids;
}

bool hasManualPage(std::string_view pageId) {
    const auto& ids = allManualPageIds();
    return std::find(ids.begin(), ids.end(), pageId) != ids.end();
}

std::string manualPageText(std::string_view pageId) {
    // An id outside the list throws here and never reaches loadAsset.
    if (!hasManualPage(pageId)) {
        throw std::runtime_error("no manual page named " + std::string(pageId));
    }
    return loadAsset(assetName(pageId));
}

std::string manualPageTitle(std::string_view markdown) {
    size_t at = 0;
    while (at < markdown.size()) {
        size_t end = markdown.find('\n', at);
        std::string_view line = markdown.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        // The third character must be white space, so "### Bag" is passed over, as is a bare "##".
        if (line.size() > 2 && line.starts_with("##") && (line[2] == ' ' || line[2] == '\t')) {
            size_t start = 3;
            while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) {
                ++start;
            }
            std::string title(line.substr(start));
            // Lines are split at '\n' alone, so a file with CRLF breaks leaves a '\r' at the end
            // of the title.
            if (!title.empty() && title.back() == '\r') {
                title.pop_back();
            }
            return title;
        }
        if (end == std::string_view::npos) {
            break;
        }
        at = end + 1;
    }
    return "no title found";
}

std::vector<std::string> manualIndexOrder() {
    std::vector<std::pair<std::string, std::string>> titled;
    for (const auto& id : indexedManualPageIds()) {
        titled.emplace_back(manualPageTitle(manualPageText(id)), id);
    }
    // The sort is stable, so pages whose titles compare equal keep the order of the page table.
    std::stable_sort(titled.begin(), titled.end(),
                     [](const auto& a, const auto& b) { return titleBefore(a.first, b.first); });
    std::vector<std::string> order;
    for (auto& [title, id] : titled) {
        order.push_back(std::move(id));
    }
    return order;
}

} // namespace tw
