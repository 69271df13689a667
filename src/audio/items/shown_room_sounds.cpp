// Following the room on screen with its sounds.
#include "audio/items/shown_room_sounds.h"

namespace tw::audio {

ShownRoomSounds::ShownRoomSounds(SoundEngine& engine, std::shared_ptr<GainNode> mainGain, ItemSoundSettings settings,
                                 ScreenXOf screenX)
    : engine_(engine), mainGain_(std::move(mainGain)), settings_(settings), screenX_(std::move(screenX)) {}

ShownRoomSounds::~ShownRoomSounds() {
    release();
}

void ShownRoomSounds::release() {
    // The items' sounds feed the room's gain node, so they go first.
    itemSounds_.reset();
    roomOutput_.reset();
}

void ShownRoomSounds::frame(const GameState& gameState, const std::shared_ptr<RoomState>& room, bool paused,
                            double deltaMS, const Xy& cameraAngle, const GameProgress* progress) {
    // As the room's drawing is, its sounds are made again for a new room and when pausing or unpausing.
    if (room != room_ || paused != paused_) {
        release();
        room_ = room;
        paused_ = paused;
        if (room_) {
            if (!engine_.muted()) {
                roomOutput_ = std::make_unique<RoomSoundOutput>(engine_.context(), mainGain_);
            }
            itemSounds_ = std::make_unique<RoomItemSounds>(
                engine_, roomOutput_.get(), RoomItemSoundSettings{.items = settings_, .paused = paused}, screenX_);
        }
    }
    if (!itemSounds_) {
        return;
    }
    const RoomSoundFrame soundFrame{
        .gameState = gameState, .room = *room_, .deltaMS = deltaMS, .cameraAngle = cameraAngle, .progress = progress};
    markSoundEffectsPlayed(*room_, itemSounds_->tick(soundFrame));
}

} // namespace tw::audio
