// Queueing SDL input events between frames and opening and closing controllers as they come and go.
#include "app/input/sdl_input_source.h"

#include "app/input/sdl_gamepad_state.h"
#include "app/input/sdl_key_values.h"

#include <algorithm>
#include <iostream>

namespace tw {

// Key and window events are queued in pending_ in the order they arrive and replayed by pollInto,
// while device events open or close handles at once. Gamepads are not queued: each poll reads the
// current state of the open slots, and a slot's index is the gamepad's index in the raw input. An
// empty warning sink is replaced here by one that writes to std::cerr, so the other methods call
// warn_ without a check.
SdlInputSource::SdlInputSource(WarningSink warn) : warn_(std::move(warn)) {
    if (!warn_) {
        warn_ = [](const std::string& message) { std::cerr << message << '\n'; };
    }
}

SdlInputSource::~SdlInputSource() {
    // A slot holds at most one handle, because deviceAdded fills either controller or joystick.
    // Each is closed by the counterpart of the call that opened it.
    for (const Slot& slot : slots_) {
        if (slot.controller != nullptr) {
            SDL_GameControllerClose(slot.controller);
        } else if (slot.joystick != nullptr) {
            SDL_JoystickClose(slot.joystick);
        }
    }
}

bool SdlInputSource::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeats are taken but not queued. They must not reach downKeys_ either, or a repeat
        // after a Num Lock change would overwrite the value the first press added.
        if (event.key.repeat != 0) {
            return true;
        }
        const SDL_Scancode physical = event.key.keysym.scancode;
        SdlKeyValue value = sdlKeyValue(event.key.keysym.sym, event.key.keysym.mod);
        if (physical == SDL_SCANCODE_UNKNOWN) {
            // No physical key to remember it by.
        } else if (event.type == SDL_KEYDOWN) {
            downKeys_[physical] = value;
        } else if (const auto added = downKeys_.find(physical); added != downKeys_.end()) {
            value = std::move(added->second);
            downKeys_.erase(added);
        }
        pending_.push_back({event.type == SDL_KEYDOWN ? PendingKey::Kind::down : PendingKey::Kind::up,
                            std::move(value.keyValue), value.onNumpad});
        return true;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // The map empties now, but the marker waits its turn in the queue, so key events
            // queued earlier are still applied before it.
            downKeys_.clear();
            pending_.push_back({PendingKey::Kind::focusLost, {}, false});
            return true;
        }
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            pending_.push_back({PendingKey::Kind::resized, {}, false});
            return true;
        }
        return false;
    case SDL_CONTROLLERDEVICEADDED:
        // SDL passes a device index in "added" events but an instance id in "removed" events,
        // hence the different parameters of deviceAdded and deviceRemoved.
        deviceAdded(event.cdevice.which, true);
        return true;
    case SDL_JOYDEVICEADDED:
        // Devices with a controller mapping also announce themselves as controllers; take them that way.
        if (!SDL_IsGameController(event.jdevice.which)) {
            deviceAdded(event.jdevice.which, false);
        }
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        deviceRemoved(event.cdevice.which);
        return true;
    case SDL_JOYDEVICEREMOVED:
        // A mapped controller sends both kinds of removal; whichever comes second finds no slot
        // with that id and changes nothing.
        deviceRemoved(event.jdevice.which);
        return true;
    default:
        return false;
    }
}

void SdlInputSource::pollInto(RawInput& raw, double atMs) {
    for (const PendingKey& key : pending_) {
        switch (key.kind) {
        case PendingKey::Kind::down:
            if (!raw.keys.keyDown(key.keyValue, key.onNumpad)) {
                warn_("unrecognised key " + key.keyValue);
            }
            break;
        case PendingKey::Kind::up:
            raw.keys.keyUp(key.keyValue, key.onNumpad);
            break;
        case PendingKey::Kind::focusLost:
            raw.keys.focusLost();
            break;
        case PendingKey::Kind::resized:
            raw.keys.windowResized(atMs);
            break;
        }
    }
    pending_.clear();

    // Every entry starts as nullopt, so an empty slot reports no gamepad. With slot 0 empty and a
    // device in slot 1, the result is {nullopt, state}.
    raw.gamepads.assign(slots_.size(), std::nullopt);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].controller != nullptr) {
            raw.gamepads[i] = standardGamepadState(slots_[i].controller);
        } else if (slots_[i].joystick != nullptr) {
            raw.gamepads[i] = rawGamepadState(slots_[i].joystick);
        }
    }
}

std::size_t SdlInputSource::connectedControllerCount() const {
    return static_cast<std::size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return !slot.empty(); }));
}

void SdlInputSource::deviceAdded(int deviceIndex, bool asController) {
    const SDL_JoystickID instanceId = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A negative id is SDL's failure value. The isOpen check keeps a device announced twice from
    // taking two slots.
    if (instanceId < 0 || isOpen(instanceId)) {
        return;
    }
    Slot slot;
    slot.instanceId = instanceId;
    if (asController) {
        slot.controller = SDL_GameControllerOpen(deviceIndex);
    } else {
        slot.joystick = SDL_JoystickOpen(deviceIndex);
    }
    if (slot.empty()) {
        warn_(std::string("could not open controller: ") + SDL_GetError());
        return;
    }
    placeInSlot(slot);
}

void SdlInputSource::deviceRemoved(SDL_JoystickID instanceId) {
    for (Slot& slot : slots_) {
        if (!slot.empty() && slot.instanceId == instanceId) {
            if (slot.controller != nullptr) {
                SDL_GameControllerClose(slot.controller);
            } else {
                SDL_JoystickClose(slot.joystick);
            }
            // The slot is emptied, not erased: erasing would shift the later devices to other
            // gamepad indexes.
            slot = Slot{};
        }
    }
}

bool SdlInputSource::isOpen(SDL_JoystickID instanceId) const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [&](const Slot& slot) { return !slot.empty() && slot.instanceId == instanceId; });
}

void SdlInputSource::placeInSlot(const Slot& slot) {
    // The lowest empty slot is reused first: with 0 and 2 occupied, a new device gets 1. The
    // vector grows only when no slot is free, and it does not shrink.
    const auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& each) { return each.empty(); });
    if (free != slots_.end()) {
        *free = slot;
    } else {
        slots_.push_back(slot);
    }
}

} // namespace tw
