// The manual: its pages (markdown built into the program), their titles and the index order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// The pages the manual's index lists, in the order of the page table.
const std::vector<std::string>& indexedManualPageIds();

/// Every page id, the indexed ones first, then those only scrolls open.
const std::vector<std::string>& allManualPageIds();

bool hasManualPage(std::string_view pageId);

/// The page's markdown; throws "no manual page named ID" for an unknown id.
std::string manualPageText(std::string_view pageId);

/// The rest of the first line that begins with "##" and white space; "no title found" without one.
std::string manualPageTitle(std::string_view markdown);

/// The indexed pages sorted by title: letters compared without case, and spaces and punctuation before
/// digits and letters, as a reader's alphabetical order has it.
std::vector<std::string> manualIndexOrder();

} // namespace tw
