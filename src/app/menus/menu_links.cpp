// Build configuration of the dialogs.
#include "app/menus/menu_links.h"

namespace tw::menus {

// Fills the links from build macros on the first call, then returns that same object every time.
const MenuLinks& menuLinks() {
    static const MenuLinks links{
        TW_PROJECT_HOME_URL, TW_RELEASE_PAGE_URL,      TW_ISSUE_TRACKER_URL, TW_REPORT_EMAIL,
        TW_CHAT_INVITE_URL,  TW_CHAT_SERVICE_NAME,     TW_CODE_HOST_NAME,    TW_OTHER_REMAKE_URL,
        TW_LEVEL_EDITOR_URL, TW_SEQUEL_AUTHOR_USER_ID, TW_ORIGINAL_CREDITS,  TW_REMAKE_CREDITS,
    };
    return links;
}

// With no dot, find returns npos and substr keeps the whole string.
std::string majorVersion() {
    const std::string version = TW_VERSION;
    return version.substr(0, version.find('.'));
}

} // namespace tw::menus
