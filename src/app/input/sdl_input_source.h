// Keyboard, window and controller events from SDL, fed to the InputStateTracker as raw input.
#pragma once

#include "app/input/sdl_key_values.h"
#include "engine/input/input_source.h"

#include <SDL2/SDL.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tw {

/// Takes the SDL events the application's event loop hands it between frames and applies them, in order, when
/// the tracker polls. Controllers with an SDL game-controller mapping report the standard mapping's indexes;
/// other joysticks report their own buttons and axes, each hat after the axes as one radial axis.
/// Needs SDL's joystick and game-controller subsystems for controllers; keyboard input works without them.
class SdlInputSource : public InputSource {
public:
    using WarningSink = std::function<void(const std::string&)>;

    /// Warnings ("unrecognised key" and the key's value) go to `warn`; by default to the console.
    explicit SdlInputSource(WarningSink warn = {});
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    /// True when the event is input this source takes (keys, focus loss, resizes, controllers coming and going).
    bool handleEvent(const SDL_Event& event);

    void pollInto(RawInput& raw, double atMs) override;

    /// Controllers connected now, in slot order.
    std::size_t connectedControllerCount() const;

private:
    struct PendingKey {
        enum class Kind { down, up, focusLost, resized } kind;
        std::string keyValue;
        bool onNumpad = false;
    };

    /// A connected device in a slot; an empty slot keeps its place so the other slots keep their indexes.
    struct Slot {
        SDL_JoystickID instanceId = -1;
        SDL_GameController* controller = nullptr;
        SDL_Joystick* joystick = nullptr;
        bool empty() const { return controller == nullptr && joystick == nullptr; }
    };

    void deviceAdded(int deviceIndex, bool asController);
    void deviceRemoved(SDL_JoystickID instanceId);
    bool isOpen(SDL_JoystickID instanceId) const;
    void placeInSlot(const Slot& slot);

    WarningSink warn_;
    std::vector<PendingKey> pending_;
    /// What each physical key held now added, so that its key-up removes exactly that even when Num Lock
    /// changed in between (a keypad "7" would otherwise come up as "Home" and stay held for ever).
    std::map<SDL_Scancode, SdlKeyValue> downKeys_;
    std::vector<Slot> slots_;
};

} // namespace tw
