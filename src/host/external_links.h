// Opening links outside the game: only web, mail and telephone addresses go to the system's handler.
#pragma once

#include <string>
#include <string_view>

namespace tw::host {

/// True for an absolute address whose scheme is http, https, mailto or tel (any case).
bool isExternalLink(std::string_view url);

/// Hands an external link to the system's default handler (browser, mail client); refuses any other address
/// with an error naming it, and reports the handler's failure.
void openExternalLink(const std::string& url);

} // namespace tw::host
