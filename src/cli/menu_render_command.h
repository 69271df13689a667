// `tibbitwendle render --menu MENU_ID` (or `--page PATH`): one frame of a dialog or a page as a PNG, without a
// window.
#pragma once

#include <string>
#include <vector>

namespace tw::cli {

struct MenuRenderOptions {
    std::string campaignFile;
    std::string menuId;
    std::string menuParam;
    /// Drawn over the dialog, when given.
    std::string pagePath;
    bool gameRunning = false;
    std::string sprites = "Cubewright";
    bool uncolourised = false;
    std::string resolution = "zxSpectrum";
    int upscale = 1;
    std::string out;
    /// A new game whose controlled character stands in this room (the map's start); empty for the start room.
    std::string roomId;
    std::vector<std::string> explored;
};

void runMenuRender(const MenuRenderOptions& options);

} // namespace tw::cli
