// `tibbitwendle render --menu MENU_ID`: one frame of a dialog as a PNG, without a window.
#pragma once

#include <string>

namespace tw::cli {

struct MenuRenderOptions {
    std::string campaignFile;
    std::string menuId;
    std::string menuParam;
    bool gameRunning = false;
    std::string sprites = "Cubewright";
    bool uncolourised = false;
    std::string resolution = "zxSpectrum";
    int upscale = 1;
    std::string out;
};

void runMenuRender(const MenuRenderOptions& options);

} // namespace tw::cli
