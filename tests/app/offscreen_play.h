// What the in-process window tests start from: SDL's offscreen video, dummy audio and software GL, the GL
// driver loaded once for the process, and the built-in campaign.
#pragma once

#include "campaign/campaign.h"

#include <memory>

namespace tw::app::testing {

/// Fails the calling test (through gtest's assertions) when SDL's video or the GL driver cannot start. The GL
/// driver stays loaded for the whole process, as with the shared offscreen context of the drawing tests:
/// unloaded with every session's window, its start-up allocations would count as leaks.
void startOffscreenVideo();

/// The built-in campaign, read once.
std::shared_ptr<const Campaign> builtInCampaign();

} // namespace tw::app::testing
