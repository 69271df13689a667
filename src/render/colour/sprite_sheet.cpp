// Frame and animation lookup with variant fallback.
#include "render/colour/sprite_sheet.h"

namespace tw::render {

// Copies each cell into a frame that shares the sheet's texture, then answers lookups by id. A
// lookup tries the exact id before the base id, and animations resolve their frames through the
// same path. The frame table is held by pointer, so it must outlive the sheet, and returned frames
// point into the sheet's own map.
SpriteSheet::SpriteSheet(std::shared_ptr<gfx::Texture> texture, const sprites::FrameTable& table,
                         const std::unordered_map<std::string, sprites::Frame>& cells, SpriteOption option, Json meta,
                         ColourPlan plan)
    : texture_(std::move(texture)), table_(&table), option_(std::move(option)), meta_(std::move(meta)),
      plan_(std::move(plan)) {
    for (const auto& [id, cell] : cells) {
        frames_.emplace(id, SheetFrame{{texture_,
                                        {static_cast<double>(cell.x), static_cast<double>(cell.y),
                                         static_cast<double>(cell.w), static_cast<double>(cell.h)},
                                        id},
                                       cell.pivot,
                                       cell.flipX});
    }
}

const SheetFrame* SpriteSheet::frame(std::string_view id) const {
    if (const auto found = frames_.find(std::string(id)); found != frames_.end()) {
        return &found->second;
    }
    // Reached only when the variant has no cell of its own, so a variant that was made wins over
    // its base.
    if (const auto split = splitVariantId(id)) {
        if (const auto found = frames_.find(split->first); found != frames_.end()) {
            return &found->second;
        }
    }
    return nullptr;
}

std::optional<SheetAnimation> SpriteSheet::animation(std::string_view id) const {
    std::string suffix;
    auto found = table_->animations.find(id);
    if (found == table_->animations.end()) {
        const auto split = splitVariantId(id);
        if (!split) {
            return std::nullopt;
        }
        found = table_->animations.find(split->first);
        if (found == table_->animations.end()) {
            return std::nullopt;
        }
        // The table lists base frame ids, so the suffix is put back to ask for each frame's
        // variant; frame() then falls back per frame.
        suffix = "." + split->second;
    }
    SheetAnimation result;
    result.animationSpeed = found->second.animationSpeed;
    for (const std::string& frameId : found->second.frames) {
        const SheetFrame* f = frame(frameId + suffix);
        if (!f) {
            // One unresolved frame rejects the whole animation, so callers never receive null
            // entries.
            return std::nullopt;
        }
        result.frames.push_back(f);
    }
    return result;
}

} // namespace tw::render
