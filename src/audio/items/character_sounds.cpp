// The playable characters' sounds: footsteps, jumps, the accent on being chosen, death, carrying and teleporting.
#include "audio/items/generic_item_sounds.h"
#include "audio/items/item_sound_families.h"

#include <cassert>
#include <string>

namespace tw::audio {
namespace {

/// Walking slower than this (units per ms) is standing still for the footsteps.
constexpr double footstepSpeed = 0.0001;
/// How long the character shows highlighted after the player switched to it.
constexpr double highlightMs = 750;

// Each tick reduces the character's state to on/off values and hands them to sound switches, which
// react to the changes. The generic rules add falling, landing and bumping.
class CharacterSounds final : public ItemSoundRendererBase {
public:
    CharacterSounds(SoundEngine& engine, ItemType type, const ItemSoundSettings& settings)
        : ItemSoundRendererBase(engine) {
        // The combined character walks as wendle and jumps as tibbit.
        const std::string walker = type == ItemType::tibbit ? "tibbit" : "wendle";
        const std::string jumper = type == ItemType::wendle ? "wendle" : "tibbit";
        // Uses the real item type, so the combined character has an accent of its own, not one
        // borrowed from either half.
        const std::string accent = std::string(itemTypeName(type)) + "Accent";
        // With footsteps turned off the switch is never made, and the tick skips it.
        if (!settings.noFootsteps) {
            addSwitch(footsteps_, {.loop = SoundOptions{.soundId = walker + "Walk"}, .loopAlwaysFadesIn = true},
                      throughGain(0.1));
        }
        addSwitch(jumping_,
                  {.start = SoundOptions{.soundId = jumper + "JumpStart"},
                   .loop = SoundOptions{.soundId = jumper + "Jumping"},
                   .loopAlwaysFadesIn = true,
                   .startAndLoopTogether = true},
                  throughGain(0.3));
        // Allowed on the first frame, so a character already highlighted when its sounds are
        // created still gets its accent.
        addSwitch(accent_, {.start = SoundOptions{.soundId = accent}, .noStartOnFirstFrame = false}, throughGain(0.3));
        addSwitch(death_, {.start = SoundOptions{.soundId = "uhOh"}});
        // A tibbit gets no carrying switch; the other types play one sound at two rates, lower on
        // picking up and higher on putting down.
        if (type != ItemType::tibbit) {
            addSwitch(carrying_,
                      {.start = SoundOptions{.soundId = "carry", .playbackRate = 0.95},
                       .stop = SoundOptions{.soundId = "carry", .playbackRate = 1.05}},
                      throughGain(1.2));
        }
        addSwitch(teleportOut_, {.start = SoundOptions{.soundId = "teleportOut"}});
        // A character teleported here arrives in a room whose sounds are new, so arriving sounds on the first frame.
        addSwitch(teleportIn_, {.start = SoundOptions{.soundId = "teleportIn"}, .noStartOnFirstFrame = false});
        // Starts from the default choices, so landing and pushing keep their usual sounds. Wendle
        // also keeps the default fall sound, while the other types glide.
        GenericSoundChoices generic;
        if (type != ItemType::wendle) {
            generic.fall = SoundOptions{.soundId = "glide", .gain = 0.3};
        }
        generic.collision = SoundOptions{.soundId = "softBump", .gain = 0.5};
        generic_.emplace(engine, generic, output());
    }

private:
    void tickSounds(const ItemSoundTickContext& context) override {
        const ItemInPlay& item = context.item;
        const PlayableFields* playable = playableFields(item);
        assert(playable && "character sounds are made only for the playable characters");
        // Must come before anything that reads the previous box, and endFrame after all of it, or
        // this frame would be compared with the wrong one.
        memory_.beginFrame(item, context.room.roomTime);
        const double z = item.state.box.z;
        const double gravityZ = item.state.vels.get(VelocityKind::gravity).z;
        // All four conditions are needed, since jumped alone does not say that the character is
        // still going up. With a jump start at z 10, 12 last frame and 14 now, an upward gravity
        // velocity counts as rising; once z stops growing, the jump loop ends even though the
        // character is still in the air.
        const bool rising = playable->jumped && z > playable->jumpStartZ && z > memory_.previousBox().z && gravityZ > 0;
        const bool falling = isFalling(item, memory_);
        const bool dead = playable->action == CharacterAction::death;
        const bool walking = walkingSpeed(item) > footstepSpeed;

        // Walking speed alone is not enough: a character moving sideways through the air, or
        // dying, makes no steps.
        if (footsteps_) {
            (*footsteps_)(!rising && !falling && !dead && walking);
        }
        (*jumping_)(rising);
        (*accent_)(highlighted(item));
        (*death_)(dead);
        // The fields are looked up again each frame, and a missing wendle state counts as carrying
        // nothing.
        if (carrying_) {
            const WendleFields* wendle = wendleState(item);
            (*carrying_)(wendle && static_cast<bool>(wendle->carrying));
        }
        const std::optional<Teleporting>& teleporting = playable->teleporting;
        (*teleportOut_)(teleporting && teleporting->phase == TeleportPhase::out);
        (*teleportIn_)(teleporting && teleporting->phase == TeleportPhase::in);
        // Walking and falling already have their own sounds, so the scrape of being pushed is held
        // back during both.
        generic_->tick(context, walking || falling);
        memory_.endFrame(item, context.room.roomTime);
    }

    // Drops every switch and the generic sounds. The tick dereferences most of them without a
    // check, so it must not run after this.
    void releaseSounds() override {
        footsteps_.reset();
        jumping_.reset();
        accent_.reset();
        death_.reset();
        carrying_.reset();
        teleportOut_.reset();
        teleportIn_.reset();
        generic_.reset();
    }

    /// Within 750 ms of the player switching to this character, by the character's own game time.
    static bool highlighted(const ItemInPlay& item) {
        // Tries the tibbit state first and the wendle state only if there is none; an item with
        // neither is never highlighted.
        const CharacterFields* fields = tibbitState(item);
        if (!fields) {
            fields = wendleState(item);
        }
        // Switched to at 5000, the character is highlighted at 5749 and no longer at 5750.
        return fields && fields->gameTime - fields->switchedToAt < highlightMs;
    }

    // Optional because the switches are built in the constructor body and destroyed early by
    // releaseSounds. Footsteps and carrying may stay empty for the whole life of the object.
    std::optional<SoundSwitch> footsteps_;
    std::optional<SoundSwitch> jumping_;
    std::optional<SoundSwitch> accent_;
    std::optional<SoundSwitch> death_;
    std::optional<SoundSwitch> carrying_;
    std::optional<SoundSwitch> teleportOut_;
    std::optional<SoundSwitch> teleportIn_;
    std::optional<GenericItemSounds> generic_;
    // Serves the jump and fall tests here; the generic sounds keep a separate memory and update it
    // in their own tick.
    ItemFrameMemory memory_;
};

} // namespace

// Reads only the item's type; its state arrives with each tick. The item must be a playable
// character, as the tick relies on its playable fields.
std::unique_ptr<ItemSoundRenderer> createCharacterSounds(SoundEngine& engine, const ItemInPlay& item,
                                                         const ItemSoundSettings& settings) {
    return std::make_unique<CharacterSounds>(engine, item.type, settings);
}

} // namespace tw::audio
