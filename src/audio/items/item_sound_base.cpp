// The shared parts of the item sound renderers.
#include "audio/items/item_sound_base.h"

#include "support/error_chain.h"

#include <cmath>

namespace tw::audio {

ItemSoundRendererBase::ItemSoundRendererBase(SoundEngine& engine)
    : engine_(engine), output_(engine.context().createGain()) {}

void ItemSoundRendererBase::tick(const ItemSoundTickContext& context) {
    // The switches have been let go once `destroy` has run, so a late tick must not reach
    // `tickSounds`, which could start sounds again with nobody left to release them.
    if (!destroyed_) {
        tickSounds(context);
    }
}

void ItemSoundRendererBase::destroy() {
    if (!destroyed_) {
        // Set before releasing, so that `releaseSounds` runs at most once however often `destroy`
        // is called.
        destroyed_ = true;
        releaseSounds();
    }
}

// Each call creates and connects another node, so a renderer should call this when setting up a
// route and keep the result, not call it every frame.
std::shared_ptr<GainNode> ItemSoundRendererBase::throughGain(double gain) {
    auto node = engine_.context().createGain(static_cast<float>(gain));
    node->connect(output_);
    return node;
}

// Emplacing replaces a switch already held in `slot`. The returned reference points into `slot`,
// so it lasts only until the slot is reset, refilled or destroyed.
SoundSwitch& ItemSoundRendererBase::addSwitch(std::optional<SoundSwitch>& slot, SoundSwitchBehaviour behaviour,
                                              const std::shared_ptr<AudioNode>& destination) {
    return slot.emplace(engine_, std::move(behaviour),
                        destination ? destination : std::static_pointer_cast<AudioNode>(output_));
}

void playOnce(SoundEngine& engine, const SoundOptions& options, const std::shared_ptr<AudioNode>& destination) {
    SoundOptions once = options;
    once.loop = false;
    // The destination comes from the argument, so a connection carried in the options is dropped.
    // The copy leaves the caller's options as they were.
    once.connectTo = nullptr;
    engine.attachGain(engine.playSound(once), once, destination, false);
}

bool OnDemandSound::tryPlay(SoundEngine& engine, const SoundOptions& options,
                            const std::shared_ptr<AudioNode>& destination) {
    if (!engine.samples().buffer(options.soundId)) {
        // The future is kept between calls, so retrying each frame polls one load instead of
        // requesting another.
        if (!loading_) {
            loading_ = engine.samples().loadSound(options.soundId);
        }
        // A zero wait only asks whether the load has finished; the frame is not held up for it.
        if (loading_->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
        try {
            loading_->get();
        } catch (const std::exception&) {
            // Forgetting the failed future lets a later call request the sound again; keeping it
            // would raise the same stored error each time.
            loading_.reset();
            throwWithCause("could not load sound \"" + options.soundId + "\"");
        }
    }
    // Unlike `playOnce`, the `loop` flag is left as given. Nothing here remembers that the sound
    // was played, so the caller must stop calling after true; another call would start a second
    // source and replace the first in `source_`.
    SoundOptions once = options;
    once.connectTo = nullptr;
    source_ = engine.playSound(once);
    gain_ = engine.attachGain(source_, once, destination, false);
    return true;
}

bool ItemFrameMemory::inThisFrame(double stampedRoomTime, double roomTimeNow) const {
    // Strictly later than the previous tick: with that tick at 1000, a stamp of 1000 was already
    // seen and 1016 is new. The first frame has no previous tick, so only a stamp equal to the
    // time now counts.
    return seen_ ? stampedRoomTime > roomTime_ : stampedRoomTime == roomTimeNow;
}

bool ItemFrameMemory::newCollision(const ItemInPlay& item) const {
    return seen_ && item.state.free && item.state.free->collidedWith.roomTime != collidedAt_;
}

void ItemFrameMemory::beginFrame(const ItemInPlay& item, double roomTime) {
    // Does nothing from the second tick on, because `endFrame` has by then stored the state to
    // compare with.
    if (!seen_) {
        box_ = item.state.box;
        collidedAt_ = item.state.free ? item.state.free->collidedWith.roomTime : neverTime;
        roomTime_ = roomTime;
    }
}

void ItemFrameMemory::endFrame(const ItemInPlay& item, double roomTime) {
    seen_ = true;
    roomTime_ = roomTime;
    box_ = item.state.box;
    collidedAt_ = item.state.free ? item.state.free->collidedWith.roomTime : neverTime;
}

bool isFalling(const ItemInPlay& item, const ItemFrameMemory& memory) {
    const bool standing = item.state.free && item.state.free->standingOn;
    // All three conditions are needed: an item carried down by its support loses height without
    // falling, and one moved down by something else has no downward gravity velocity.
    return !standing && item.state.box.z < memory.previousBox().z && item.state.vels.get(VelocityKind::gravity).z < 0;
}

double walkingSpeed(const ItemInPlay& item) {
    const Xyz& walking = item.state.vels.get(VelocityKind::walking);
    return std::hypot(walking.x, walking.y);
}

} // namespace tw::audio
