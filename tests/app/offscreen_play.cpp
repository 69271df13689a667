// Starting the offscreen drivers and reading the built-in campaign for the window tests.
#include "offscreen_play.h"

#include "campaign/campaign_text.h"
#include "support/asset_table.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace tw::app::testing {

void startOffscreenVideo() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(SDL_GL_LoadLibrary(nullptr), 0) << SDL_GetError();
}

std::shared_ptr<const Campaign> builtInCampaign() {
    static const std::shared_ptr<const Campaign> campaign = loadCampaignText(loadAsset("campaign/original.col1.json"));
    return campaign;
}

} // namespace tw::app::testing
