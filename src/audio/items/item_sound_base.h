// What the item sound renderers share: an output gain, a guarded tick and destroy, one-shot and on-demand
// playing, and the memory of the item's last frame that tells what changed during this one.
#pragma once

#include "audio/items/item_sound_tick_context.h"
#include "audio/sound_engine.h"
#include "audio/sound_switch.h"

#include <future>
#include <memory>
#include <optional>

namespace tw::audio {

class ItemSoundRendererBase : public ItemSoundRenderer {
public:
    explicit ItemSoundRendererBase(SoundEngine& engine);

    std::shared_ptr<AudioNode> output() const override { return output_; }
    /// Nothing once destroyed.
    void tick(const ItemSoundTickContext& context) final;
    void destroy() final;

protected:
    virtual void tickSounds(const ItemSoundTickContext& context) = 0;
    /// Lets go of every sound switch, which fades out their loops; one-shot sounds play to their end.
    virtual void releaseSounds() = 0;

    SoundEngine& engine() { return engine_; }
    /// A gain node that feeds the output, for sounds the design routes "through a gain of" some value.
    std::shared_ptr<GainNode> throughGain(double gain);
    SoundSwitch& addSwitch(std::optional<SoundSwitch>& slot, SoundSwitchBehaviour behaviour,
                           const std::shared_ptr<AudioNode>& destination = nullptr);

private:
    SoundEngine& engine_;
    std::shared_ptr<GainNode> output_;
    bool destroyed_ = false;
};

/// Plays `options` once, through its own gain, into `destination`.
void playOnce(SoundEngine& engine, const SoundOptions& options, const std::shared_ptr<AudioNode>& destination);

/// A one-shot sound that may have to be decoded first: each `tryPlay` plays it when decoded, else asks for it to
/// be loaded and reports false so the caller tries again next frame. A failed decode is raised.
class OnDemandSound {
public:
    bool tryPlay(SoundEngine& engine, const SoundOptions& options, const std::shared_ptr<AudioNode>& destination);
    /// The source once played, so that its owner can stop it.
    const std::shared_ptr<BufferSourceNode>& source() const { return source_; }
    const std::shared_ptr<GainNode>& gain() const { return gain_; }

private:
    std::optional<std::shared_future<AudioBufferPtr>> loading_;
    std::shared_ptr<BufferSourceNode> source_;
    std::shared_ptr<GainNode> gain_;
};

/// The item as it was at the previous tick, to tell what happened during the frame since.
class ItemFrameMemory {
public:
    bool firstFrame() const { return !seen_; }
    /// A room time the tick stamped (actedOnAt, collidedWith, controlledWithJoystickAtRoomTime) falls in this frame:
    /// after the room time of the previous tick, or, on the first frame, at the room time now.
    bool inThisFrame(double stampedRoomTime, double roomTimeNow) const;
    /// Last frame's box; the box now on the first frame.
    const Box& previousBox() const { return box_; }
    /// Last frame's `collidedWith.roomTime`, so that a change means a new collision.
    bool newCollision(const ItemInPlay& item) const;
    /// Call at the start of every tick: on the first it takes the item as it is now, so that nothing looks changed.
    void beginFrame(const ItemInPlay& item, double roomTime);
    /// Call at the end of every tick.
    void endFrame(const ItemInPlay& item, double roomTime);

private:
    bool seen_ = false;
    double roomTime_ = 0;
    Box box_;
    double collidedAt_ = neverTime;
};

/// The item's z fell since the last frame while its gravity pulls it down and it stands on nothing.
bool isFalling(const ItemInPlay& item, const ItemFrameMemory& memory);
/// Length of the item's walking velocity in the x-y plane.
double walkingSpeed(const ItemInPlay& item);

} // namespace tw::audio
