// The addresses and names the dialogs show that are build configuration (CMake cache variables), so that they
// can be set without changing code. Empty addresses make their items do nothing.
#pragma once

#include <string>

namespace tw::menus {

struct MenuLinks {
    std::string projectHome;
    std::string releasePage;
    std::string issueTracker;
    std::string reportEmail;
    std::string chatInvite;
    std::string chatServiceName;
    std::string codeHostName;
    std::string otherRemake;
    std::string levelEditor;
    /// The sequel author's account id, for the "38 Years Later" campaign.
    std::string sequelAuthorUserId;
    std::string originalCredits;
    std::string remakeCredits;
};

const MenuLinks& menuLinks();

/// The running major version ("27" of "27.0.0").
std::string majorVersion();

} // namespace tw::menus
