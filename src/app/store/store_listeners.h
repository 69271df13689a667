// The store as the application creates it: the standard listener reactions registered in their fixed order.
#pragma once

#include "app/store/store.h"
#include "audio/sound_options.h"

#include <functional>
#include <memory>

namespace tw::store {

struct StoreServices {
    /// Plays a menu sound straight to the output, throttled to one every 200 ms; none when absent.
    std::function<void(const audio::SoundOptions& sound)> playMenuSound;
};

/// A store with the reactions: menu sounds; removing the save at game over; the scroll, crowns, game start,
/// all-lives-lost, game-over, lost-life and reincarnation dialogs.
std::unique_ptr<Store> createStore(StoreEnvironment environment, StoreServices services = {});

} // namespace tw::store
