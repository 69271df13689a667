// SDL_OpenURL behind a scheme check, so that a page's link can never start a program or open a local file.
#include "host/external_links.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

namespace tw::host {

// Judges an address by its text alone, and openExternalLink passes nothing to SDL_OpenURL without
// that check. The scheme is whatever precedes the first colon, and a control character anywhere
// refuses the address.
bool isExternalLink(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    std::string scheme(url.substr(0, colon));
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string_view rest = url.substr(colon + 1);
    if (rest.empty() || std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) {
        return false;
    }
    if (scheme == "http" || scheme == "https") {
        return rest.starts_with("//") && rest.size() > 2;
    }
    return scheme == "mailto" || scheme == "tel";
}

void openExternalLink(const std::string& url) {
    if (!isExternalLink(url)) {
        throw std::invalid_argument("not an external link: " + url);
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        throw std::runtime_error("could not open " + url + ": " + SDL_GetError());
    }
}

} // namespace tw::host
