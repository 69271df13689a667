// Opening the output device and wiring the context, the sample cache and the engine together.
#include "app/game_sound.h"

#include "support/asset_table.h"
#include "support/error_chain.h"

#include <iostream>
#include <random>
#include <utility>

namespace tw::app {

// Provides the sound output and tracks the background loading of two sound groups, gameplay and
// menus. The caller starts loading once and then polls the ready methods, which do not block while
// a load is pending and collect its result when it is done. Muted sound skips loading and reports
// ready at once.
std::unique_ptr<audio::AudioDevice> openSoundOutput() {
    try {
        return audio::openSdlAudioDevice();
    } catch (const std::exception& error) {
        std::cerr << "playing without sound: " << formatErrorChain(error) << '\n';
        return std::make_unique<audio::HeadlessAudioDevice>();
    }
}

GameSound::GameSound(std::unique_ptr<audio::AudioDevice> device, bool muted)
    : context_(std::move(device)), samples_([](const std::string& address) { return loadAsset(address); }),
      engine_(context_, samples_, audio::SoundEngine::seededRandom(std::random_device{}())),
      mainGain_(context_.createGain()) {
    mainGain_->connect(context_.output());
    engine_.setMuted(muted);
}

void GameSound::startLoadingGameplaySounds() {
    if (engine_.muted()) {
        return;
    }
    // Neither loading nor loaded also describes a group whose load failed, so calling this again
    // retries that group and leaves the other alone.
    if (!gameplay_.load && !gameplay_.loaded) {
        gameplay_.load = samples_.keepSoundGroupCompressed(audio::LoadGroup::requiredForGameplay);
    }
    if (!menus_.load && !menus_.loaded) {
        menus_.load = samples_.keepSoundGroupCompressed(audio::LoadGroup::loadForMenus);
    }
}

bool GameSound::gameplaySoundsReady() {
    return ready(gameplay_);
}

bool GameSound::menuSoundsReady() {
    return ready(menus_);
}

// Muted answers true without marking the group loaded, so after unmuting it still has to be
// loaded.
bool GameSound::ready(GroupLoad& group) {
    if (engine_.muted() || group.loaded) {
        return true;
    }
    if (!group.load || !group.load->ready()) {
        return false;
    }
    // A failed decode is forgotten by the cache, so asking again retries it.
    const audio::SoundLoad load = *std::exchange(group.load, std::nullopt);
    // The load has finished, so this only collects its outcome. If it throws, the group is left
    // empty and not loaded.
    load.wait();
    group.loaded = true;
    return true;
}

} // namespace tw::app
