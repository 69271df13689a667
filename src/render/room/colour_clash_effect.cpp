// The colour-clash circle: choosing its subject and parameters, and the attribute-block shader.
#include "render/room/colour_clash_effect.h"

#include "render/colour/effect_luts.h"
#include "render/draw_order/projection.h"
#include "render/sprites/sprite_assets.h"

#include <algorithm>

namespace tw::render {

namespace {

// Draws a circle of blocky, reduced colour around a teleporting or dying character by putting a
// shader filter on the room's graphics. Each tick asks colourClashSubject for the character,
// progress and parameters, then builds a filter from them, or removes the earlier one when there
// is no subject. Lookup textures are made on first use and kept between ticks, while active_
// records whether a filter is in place. Both effects last the time set here, measured in room
// time.
constexpr double effectMs = 720;

// The uncolourised flag changes one number, 0.05 against 0.0001. The closing false makes tick use
// the palette table instead of the death table.
ColourClashParameters teleportParameters(bool uncolourised) {
    return {1.7, -0.3, 0, -0.2, 0.33, 1, 0.4, 3, uncolourised ? 0.05 : 0.0001, false};
}

ColourClashParameters deathParameters(bool uncolourised) {
    return {1.5, -0.3, 0, -0.5, 0.33, 0.6, 0.8, 6, uncolourised ? 0.005 : 0.0001, true};
}

const char* const shaderSource = R"(
uniform sampler2D uLut;
uniform vec2 uCentre;
uniform float uProgress;
uniform float uBlock;
uniform float uSpeed;
uniform float uInnerOffset;
uniform float uInnerMin;
uniform float uBlackOffset;
uniform float uBlackMin;
uniform float uDarkening;
uniform float uFeather;
uniform float uPower;
uniform float uTimeStep;
uniform float uBlackPoint;

vec4 straight(vec2 uv) {
    vec4 p = texture(uInput, uv);
    return p.a > 0.0 ? vec4(p.rgb / p.a, p.a) : vec4(0.0);
}

vec3 lut(vec3 c) {
    ivec3 q = ivec3(floor(clamp(c, 0.0, 1.0) * 63.0 + 0.5));
    vec4 cell = texelFetch(uLut, ivec2((q.b % 8) * 64 + q.r, (q.b / 8) * 64 + q.g), 0);
    return cell.a >= 0.004 ? cell.rgb : c;
}

float luminance(vec3 c) {
    return 0.3 * c.r + 0.6 * c.g + 0.1 * c.b;
}

// One of two colours per attribute block: the block's dominant bright colour, quantised to the machine's.
vec3 blockColour(vec2 origin, float dimming) {
    vec3 sum = vec3(0.0);
    float count = 0.0;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            vec2 uv = (origin + (vec2(float(i), float(j)) + 1.0) * (uBlock / 4.0)) / uInputSize;
            if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) {
                continue;
            }
            vec3 c = lut(straight(uv).rgb * dimming);
            if (luminance(c) >= uBlackPoint) {
                sum += c * c;
                count += 1.0;
            }
        }
    }
    vec3 average = sum / (count + 0.001);
    float l = max(average.r + average.g + average.b, 0.01);
    vec3 strength = average / l;
    float saturation = max(max(strength.r, strength.g), strength.b) - min(min(strength.r, strength.g), strength.b);
    vec3 quantised = step(vec3(0.3), strength * vec3(0.8, 1.0, 1.1));
    vec3 colour;
    if (saturation < 0.15) {
        colour = l >= 0.45 ? vec3(1.0) : vec3(0.0, 0.0, 1.0);
    } else {
        colour = l >= 0.045 ? quantised : vec3(0.0, 0.0, 1.0);
    }
    return l >= 1.5 ? colour : colour * 0.6;
}

void main() {
    vec4 original = texture(uInput, vTexCoord);
    float p = floor(uProgress / uTimeStep) * uTimeStep;
    float e = mix(1.0, 0.5, p);
    vec2 pixel = vTexCoord * uInputSize;
    vec2 origin = floor(pixel / uBlock) * uBlock;
    float aspect = uInputSize.x / uInputSize.y;
    float d = length((origin / uInputSize - uCentre) / vec2(1.0, aspect * e));
    float closeness = pow(max(1.0 - d, 0.0), uPower);
    float inBlack = smoothstep(p + uBlackOffset - uFeather, p + uBlackOffset + uFeather, closeness + uBlackMin);
    float inInner = closeness + uInnerMin >= p * uSpeed + uInnerOffset ? 1.0 : 0.0;
    float dimming = max(inBlack - p * p * p * p, 1.0 - uDarkening);
    float fade = 1.0 - smoothstep(0.9, 1.0, p);
    if (inInner * fade >= 0.2) {
        fragColour = original;
        return;
    }
    vec4 own = straight(vTexCoord);
    vec3 mapped = lut(own.rgb * dimming);
    vec3 clash = luminance(mapped) < uBlackPoint ? vec3(0.0) : blockColour(origin, dimming);
    fragColour = vec4(clash * own.a, own.a);
}
)";

} // namespace

std::optional<ColourClashSubject> colourClashSubject(const GameState& game, const RoomState& room, bool deathMenuOpen,
                                                     bool uncolourised) {
    // With the death menu open, teleports are not considered at all, even when nobody is dying.
    if (deathMenuOpen) {
        for (CharacterName name : allCharacterNames) {
            const ItemInPlay* item = room.items.find(enumName(name));
            const PlayableFields* playable = item ? playableFields(*item) : nullptr;
            // The first dying character in name order wins. An item without an expiry is passed
            // over, since progress is counted back from that time.
            if (playable && playable->action == CharacterAction::death && item->state.expires) {
                // The effect ends as the item expires: with expiry at 5000 it starts at 4280, and
                // room time 4640 gives 0.5. The clamp holds it at 0 before the start.
                const double progress =
                    std::clamp((room.roomTime - (*item->state.expires - effectMs)) / effectMs, 0.0, 1.0);
                return ColourClashSubject{item, progress, deathParameters(uncolourised)};
            }
        }
        return std::nullopt;
    }
    const ItemInPlay* current = currentPlayable(game);
    const PlayableFields* playable = current ? playableFields(*current) : nullptr;
    // The current character may be in another room, where this room's clock and graphics do not
    // apply to it.
    if (!playable || !playable->teleporting || !isInRoom(room, *current)) {
        return std::nullopt;
    }
    const Teleporting& teleporting = *playable->teleporting;
    double progress = std::clamp((room.roomTime - teleporting.startRoomTime) / effectMs, 0.0, 1.0);
    // Arrival plays the same effect backwards: 180 ms in, 0.25 becomes 0.75, so the picture clears
    // as the character appears.
    if (teleporting.phase == TeleportPhase::in) {
        progress = 1 - progress;
    }
    return ColourClashSubject{current, progress, teleportParameters(uncolourised)};
}

// Carries only the source; tick must add the lookup texture and the uniforms before use.
gfx::ShaderFilter colourClashFilter() {
    return {shaderSource, {}};
}

ColourClashCircleEffectRenderer::ColourClashCircleEffectRenderer(const RenderGeneral& general, RoomRenderer& room)
    : general_(general), room_(room) {}

void ColourClashCircleEffectRenderer::tick() {
    gfx::Node& graphics = room_.graphics();
    const SpriteSheet& sheet = general_.spritesheets->spritesheetForCurrentRoom();
    const bool uncolourised = sheet.option().uncolourised;
    const auto subject = sheet.option().name == "Debug" ? std::nullopt
                                                        : colourClashSubject(*general_.gameState, room_.room(),
                                                                             general_.deathMenuOpen, uncolourised);
    // Bounds are needed only with a subject, and may be absent, in which case the effect is
    // skipped because the centre could not be expressed as a fraction.
    const auto bounds = subject ? gfx::drawingBounds(graphics) : std::nullopt;
    if (!subject || !bounds) {
        // Clearing only when active_ is set leaves the filter list alone on ticks where this
        // effect did not fill it.
        if (active_) {
            graphics.filters.clear();
            active_ = false;
        }
        return;
    }
    // A reference to the member, so the texture made below is stored and later ticks skip loading
    // and building it.
    auto& lut = subject->parameters.death ? deathLut_ : zxLut_;
    if (!lut) {
        const Json cubewright = sprites::loadFrameTable("Cubewright").meta;
        const gfx::Image image =
            subject->parameters.death ? deathEffectLut(sheet.meta()) : zxPaletteLut(sheet.meta(), cubewright);
        // The shader tests a cell's alpha to see whether it holds an entry and takes its colour as
        // it stands, so the alpha must not be multiplied in.
        lut = std::make_shared<gfx::Texture>(image, gfx::AlphaMode::raw);
    }
    const Box& box = subject->item->state.box;
    const Xy centre =
        projectToScreen({box.x + box.xd / 2, box.y + box.yd / 2, box.z + box.zd / 2}, room_.frame().cameraAngle);
    // The centre is brought through the graphics node's own transform before being compared with
    // the bounds, then scaled to 0-1 across them. With bounds starting at -100 and 400 wide, a
    // centre at 100 becomes 0.5.
    const gfx::Vec2 placed = graphics.localTransform().apply({centre.x, centre.y});
    const float fx = static_cast<float>((placed.x - bounds->x) / bounds->width);
    const float fy = static_cast<float>((placed.y - bounds->y) / bounds->height);
    const ColourClashParameters& p = subject->parameters;
    gfx::ShaderFilter filter = colourClashFilter();
    filter.textures["uLut"] = lut;
    // The names must match the uniforms declared in the shader source. Blocks are 8 pixels times
    // the upscale, so 16 at an upscale of 2, and the black point falls back to 0.1 when the
    // sheet's metadata has none.
    filter.uniforms = {{"uCentre", {fx, fy}},
                       {"uProgress", {static_cast<float>(subject->progress)}},
                       {"uBlock", {static_cast<float>(8 * general_.gameEngineUpscale)}},
                       {"uSpeed", {static_cast<float>(p.innerSpeed)}},
                       {"uInnerOffset", {static_cast<float>(p.innerOffset)}},
                       {"uInnerMin", {static_cast<float>(p.innerMinimum)}},
                       {"uBlackOffset", {static_cast<float>(p.blackOffset)}},
                       {"uBlackMin", {static_cast<float>(p.blackMinimum)}},
                       {"uDarkening", {static_cast<float>(p.darkening)}},
                       {"uFeather", {static_cast<float>(p.feathering)}},
                       {"uPower", {static_cast<float>(p.distancePower)}},
                       {"uTimeStep", {static_cast<float>(p.timeStep)}},
                       {"uBlackPoint", {static_cast<float>(sheet.meta().value("teleporterEffectBlackPoint", 0.1))}}};
    // Replaces the whole filter list. A new filter is made each tick because progress and centre
    // change, while the lookup texture is shared.
    graphics.filters = {std::make_shared<const gfx::Filter>(std::move(filter))};
    active_ = true;
}

} // namespace tw::render
