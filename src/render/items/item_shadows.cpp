// Shadow casters, their sprites and the receiving mask.
#include "render/items/item_shadows.h"

#include "render/draw_order/camera_angle.h"
#include "render/draw_order/item_positions.h"
#include "render/draw_order/projection.h"
#include "render/draw_order/render_boxes.h"
#include "render/items/appearance.h"
#include "render/items/baked_drawing.h"

#include <algorithm>
#include <cmath>

namespace tw::render {

namespace {

// Draws the shadows that other items cast on the top of one receiving item. A tick searches the
// column above the receiver, keeps one sprite for each caster found and cuts them all to the
// receiver's shape with a mask. The mask's spec and frame are checked on every tick, but the
// casters only when the angle or the room's progression has changed. A changed angle throws away
// all sprites and the mask, since their flips and places depend on the view. Otherwise the baked
// sprites of casters that leave are parked under a key and used again when they return.
constexpr double shadowAlpha = 0.66;
constexpr double columnHeight = 9999;
constexpr Rgb wholeShadowTint = 0xababab;

// The near corner of one tile of an item, in world units, for the view.
Xyz nearCornerWorld(const ItemInPlay& item, const Xy& quarter) {
    if (!hasNearCornerOffset(itemTypeName(item.type))) {
        return {};
    }
    const Times t = itemTimes(item);
    const Xyz tile = tileSize(item.state.box, {t.x, t.y, t.z});
    // The sum of the quarter's parts decides x and the difference decides y. For a 16 by 16 tile,
    // (1, 0) gives (0, 0), (0, 1) gives (0, 16), (-1, 0) gives (16, 16) and (0, -1) gives (16, 0).
    return {quarter.x + quarter.y < 0 ? tile.x : 0, quarter.x - quarter.y < 0 ? tile.y : 0, 0};
}

Times casterTimes(const ItemInPlay& caster) {
    if (const auto* wall = configAs<WallConfig>(caster)) {
        const double tiles = static_cast<double>(std::max<std::size_t>(1, wall->tiles.size()));
        const Xyz d = directionVector(wall->direction);
        // A wall runs at right angles to its direction: five tiles facing along x repeat as {1, 5,
        // 1}. An empty tile list counts as one tile.
        return std::abs(d.x) > std::abs(d.y) ? Times{1, tiles, 1} : Times{tiles, 1, 1};
    }
    return itemTimes(caster);
}

} // namespace

ItemShadowRenderer::ItemShadowRenderer(const ItemRenderContext& context, gfx::Node& graphics)
    : context_(context), graphics_(graphics) {
    shadows_ = graphics_.add(std::make_unique<gfx::Node>("shadows"));
    if (!context_.frame.uncolourised && !context_.general.debug.shadowMasks) {
        shadows_->filters = {context_.filters.alpha(shadowAlpha)};
    }
    // Hidden until a tick finds a caster.
    shadows_->visible = false;
}

bool ItemShadowRenderer::casts(const ItemInPlay& caster) const {
    if (!caster.presentation->shadowCastTexture || &caster == &context_.item) {
        return false;
    }
    const Xy q = context_.frame.quarterAngle;
    if (std::find(caster.presentation->noShadowCastOn.begin(), caster.presentation->noShadowCastOn.end(),
                  context_.item.type) != caster.presentation->noShadowCastOn.end()) {
        return false;
    }
    // Every hinted direction must be a near wall in this view, and an empty list passes.
    for (const Xyz& d : caster.presentation->hintShadowDirections) {
        if (!isNearWall(d, q)) {
            return false;
        }
    }
    // Legs and top take turns: the legs cast only in views where the door floats, and the top is
    // ruled out in just those views. For legs this answer is final, so the height test below does
    // not apply to them.
    if (const auto* legs = configAs<DoorLegsConfig>(caster)) {
        return doorFloatsInView(legs->onFloorEdge, legs->direction, q);
    }
    if (const auto* frame = configAs<DoorFrameConfig>(caster);
        frame && frame->part == DoorFramePart::top && doorFloatsInView(frame->onFloorEdge, frame->direction, q)) {
        return false;
    }
    const Box& receiver = context_.item.state.box;
    if (caster.type == ItemType::wall) {
        const auto* wall = configAs<WallConfig>(caster);
        return wall && isNearWall(directionVector(wall->direction), q);
    }
    // The height test is strict. On a receiver from z 0 to 12, a caster at z 12 stands on it and
    // casts nothing, while one at 13 does. castsShadowWhileStoodOn skips the comparison.
    return caster.presentation->castsShadowWhileStoodOn || caster.state.box.z > receiver.z + receiver.zd;
}

void ItemShadowRenderer::rebuildMask(const std::optional<ShadowMask>& spec) {
    if (mask_) {
        shadows_->setMask(nullptr);
        graphics_.removeChild(mask_);
        mask_ = nullptr;
    }
    // Stored before the early return, so that a spec without a mask also counts as handled and
    // tick does not rebuild for it every frame.
    maskSpec_ = spec;
    if (!spec || spec->id.empty()) {
        return;
    }
    SpriteOptions options = spriteOptions(context_, spec->animated ? "" : spec->id, false);
    if (spec->animated) {
        options.animationId = spec->id;
        // Paused because followDrawing chooses the frame.
        options.paused = true;
    }
    options.flipX = spec->flipX;
    const Times times = itemTimes(context_.item);
    options.times = times;
    const Xyz offset = context_.item.presentation->shadowOffset.value_or(Xyz{});
    const Xy shift = projectToScreen(offset, context_.frame.quarterAngle);
    // The mask belongs on the topmost repeat, so it goes up 12 pixels for each repeat above the
    // first: three high means 24, plus the spec's own raise.
    options.position = {shift.x, shift.y - (times.z - 1) * 12 - spec->raise};
    if (context_.item.type == ItemType::barrier) {
        options.position.y -= 1;
    }
    mask_ = graphics_.addChild(bakedDrawing(context_, context_.sprites.create(options)));
    if (context_.general.debug.shadowMasks && context_.frontLayer) {
        // Seen rather than used: the mask is drawn over the room, and the shadows go unmasked.
        context_.frontLayer->attach(mask_);
    } else {
        shadows_->setMask(mask_);
    }
}

// An animated mask (the spring's) shows the frame its item's drawing shows.
void ItemShadowRenderer::followDrawing(const gfx::Node* drawing) {
    if (!mask_ || !drawing || mask_->kind() != gfx::NodeKind::animatedSprite ||
        drawing->kind() != gfx::NodeKind::animatedSprite) {
        return;
    }
    auto& mask = static_cast<gfx::AnimatedSprite&>(*mask_);
    const int frame = static_cast<const gfx::AnimatedSprite&>(*drawing).currentFrame();
    // A frame that the mask's animation lacks leaves the mask on the one it shows.
    if (mask.currentFrame() != frame && frame < mask.totalFrames()) {
        mask.gotoAndStop(frame);
    }
}

void ItemShadowRenderer::place(const ItemInPlay& caster, Caster& shadow) {
    const Box& box = caster.state.box;
    // A shadow's place depends on both boxes, so either one changing moves it. receiverBox_ still
    // holds the receiver's box from the last full pass here.
    if (shadow.placed && box == shadow.placedAt && context_.item.state.box == receiverBox_) {
        return;
    }
    shadow.placed = true;
    shadow.placedAt = box;
    const Xy q = context_.frame.quarterAngle;
    const Box& receiver = context_.item.state.box;
    const Xyz offset = caster.presentation->shadowOffset.value_or(Xyz{});
    const Xyz r = nearCornerWorld(context_.item, q);
    Xyz from{box.x, box.y, box.z};
    Xyz c = nearCornerWorld(caster, q);
    if (const auto* wall = configAs<WallConfig>(caster)) {
        // A wall's shadow falls on the row of blocks just inside it, anchored like a block on that row.
        const Xyz d = directionVector(wall->direction);
        // The row is 16 deep on the side the wall faces. A wall at x 128 facing positive x has its
        // shadow start at 112, and one facing negative x has it start where its box ends.
        if (std::abs(d.x) > std::abs(d.y)) {
            from.x = d.x < 0 ? box.x + box.xd : box.x - 16;
        } else {
            from.y = d.y < 0 ? box.y + box.yd : box.y - 16;
        }
        c = {q.x + q.y < 0 ? 16.0 : 0.0, q.x - q.y < 0 ? 16.0 : 0.0, 0};
    }
    // The result is relative to the receiver's own near corner, where the graphics hang, and its
    // height is the receiver's top however high the caster is. With no offsets or corners, a
    // caster at x 40 over a receiver at x 32 gives 8.
    const Xyz at{from.x - receiver.x - r.x + offset.x + c.x, from.y - receiver.y - r.y + offset.y + c.y, receiver.zd};
    const Xy p = itemScreenPosition(at, context_.frame.cameraAngle, false, context_.general.gameEngineUpscale,
                                    context_.frame.uncolourised);
    shadow.sprite->position = {p.x, p.y};
}

void ItemShadowRenderer::tick(bool angleChanged, const gfx::Node* drawing) {
    // A facing mask turns with its item, whether or not anything else moved.
    if (std::optional<ShadowMask> spec = shadowMaskOf(context_); !angleChanged && spec != maskSpec_) {
        rebuildMask(spec);
    }
    followDrawing(drawing);
    // Casters and their places change only when something in the room moved.
    if (!angleChanged && checkedOnProgression_ == context_.room.progression) {
        return;
    }
    checkedOnProgression_ = context_.room.progression;
    ++tickNumber_;
    if (angleChanged) {
        for (auto& [caster, shadow] : casters_) {
            shadows_->removeChild(shadow.sprite);
        }
        casters_.clear();
        parked_.clear();
        rebuildMask(shadowMaskOf(context_));
        // The mask is new, so it has to be put on the drawing's frame again.
        followDrawing(drawing);
    }
    const Box& receiver = context_.item.state.box;
    const Box column{receiver.x, receiver.y, receiver.z + receiver.zd, receiver.xd, receiver.yd, columnHeight};
    context_.room.spatialIndex.visitNeighbourhood(column, &context_.item, [&](ItemInPlay& found) {
        ItemInPlay* caster = &found;
        if (!casts(*caster)) {
            return false;
        }
        Caster& shadow = casters_[caster];
        if (!shadow.sprite) {
            const ShadowCastTexture& cast = *caster->presentation->shadowCastTexture;
            SpriteOptions options = spriteOptions(context_, cast.animated ? "" : cast.textureId, false);
            if (cast.animated) {
                options.animationId = cast.textureId;
            }
            // Two flips cancel out: a texture already flipped that also flips on odd turns is
            // drawn unflipped in a flipped view.
            options.flipX = cast.flipX != (cast.flipsOnOddQuarterCameraTurns && context_.frame.flipped);
            options.times = casterTimes(*caster);
            shadow.key = caster->id + "|" + cast.textureId + (options.flipX ? "|flipped|" : "|") +
                         std::to_string(options.times.x) + "," + std::to_string(options.times.y) + "," +
                         std::to_string(options.times.z);
            // Baked once per caster; moving it only moves the one sprite.
            if (auto found = parked_.find(shadow.key); found != parked_.end()) {
                // The parked sprite still has its old position, but its new entry is not marked as
                // placed, so place() moves it.
                shadow.sprite = shadows_->addChild(std::move(found->second));
                parked_.erase(found);
            } else {
                shadow.sprite = shadows_->addChild(bakedDrawing(context_, context_.sprites.create(options)));
            }
        }
        shadow.seenOnTick = tickNumber_;
        place(*caster, shadow);
        return false;
    });
    // Casters not seen in this pass are dropped through their stored sprite and key, without
    // touching the item, which may be gone. This must come before inWholeShadow, which reads the
    // items of all remaining entries.
    for (auto it = casters_.begin(); it != casters_.end();) {
        if (it->second.seenOnTick != tickNumber_) {
            std::unique_ptr<gfx::Node> sprite = shadows_->removeChild(it->second.sprite);
            // Single sprites are cheap to make again, and the casters passing by (fired doughnuts, say) many.
            if (dynamic_cast<const gfx::BakedSprite*>(sprite.get())) {
                parked_[it->second.key] = std::move(sprite);
            }
            it = casters_.erase(it);
        } else {
            ++it;
        }
    }
    // Updated only after every shadow has been placed. Set any earlier, it would make place() skip
    // casters that stood still while the receiver moved.
    receiverBox_ = receiver;
    shadows_->visible = !casters_.empty();
    graphics_.tint = !context_.frame.uncolourised && inWholeShadow() ? wholeShadowTint : 0xffffff;
}

// Under casters of whole shadows that together cover its whole footprint and overhang at least two of its
// sides, an item is in deep shade.
bool ItemShadowRenderer::inWholeShadow() const {
    const Box& r = context_.item.state.box;
    std::vector<const Box*> covers;
    for (const auto& [caster, shadow] : casters_) {
        if (caster->presentation->castsWholeShadows) {
            covers.push_back(&caster->state.box);
        }
    }
    if (covers.empty()) {
        return false;
    }
    // The casters' edges cut the footprint into cells. No edge runs through a cell, so testing its
    // centre settles the whole cell.
    std::vector<double> xs{r.x, r.x + r.xd};
    std::vector<double> ys{r.y, r.y + r.yd};
    bool pastLowX = false, pastHighX = false, pastLowY = false, pastHighY = false;
    for (const Box* b : covers) {
        for (const double x : {b->x, b->x + b->xd}) {
            if (x > r.x && x < r.x + r.xd) {
                xs.push_back(x);
            }
        }
        for (const double y : {b->y, b->y + b->yd}) {
            if (y > r.y && y < r.y + r.yd) {
                ys.push_back(y);
            }
        }
        pastLowX = pastLowX || b->x < r.x;
        pastHighX = pastHighX || b->x + b->xd > r.x + r.xd;
        pastLowY = pastLowY || b->y < r.y;
        pastHighY = pastHighY || b->y + b->yd > r.y + r.yd;
    }
    // Sides are counted over all casters together. For a receiver from 0 to 16 on both axes,
    // casters over x -8 to 8 and 8 to 24 pass the low and high x sides, which is enough. Their
    // cells have x centres 4 and 12, both covered if the casters span y 0 to 16.
    if (pastLowX + pastHighX + pastLowY + pastHighY < 2) {
        return false;
    }
    for (auto* edges : {&xs, &ys}) {
        std::sort(edges->begin(), edges->end());
        // Repeated edges must go. Two edges at 8 would make a cell of no width whose centre lies
        // on the casters' borders, and the strict comparison below would call it uncovered.
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const double cx = (xs[i] + xs[i + 1]) / 2;
            const double cy = (ys[j] + ys[j + 1]) / 2;
            const bool covered = std::any_of(covers.begin(), covers.end(), [&](const Box* b) {
                return cx > b->x && cx < b->x + b->xd && cy > b->y && cy < b->y + b->yd;
            });
            if (!covered) {
                return false;
            }
        }
    }
    return true;
}

} // namespace tw::render
