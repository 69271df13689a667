// The playable characters: frame choice from action, facing and jump, the combined character as two parts,
// and the highlight, shield and death-flash effects as filters.
#include "render/items/appearance.h"
#include "render/items/facing.h"

namespace tw::render {

namespace {

// Draws the playable characters, alone or with tibbit on top of wendle. Action, facing, rising and
// being stood on choose the frame and make up the key, while highlight, shield and death flash are
// applied by the update to the finished nodes, so they are not in the key. Each part carries a
// hidden shine sprite from the start, which the update finds by its label and shows or hides.
constexpr double stoodOnMemoryMs = 300;
// Upward speed must exceed this to count as rising, so a jump near its peak already uses the later
// frame.
constexpr double risingVelocity = 0.02;
constexpr const char* shineLabel = "shine";

struct PlayableInputs {
    const PlayableFields* playable = nullptr;
    ResolvedFacing facing;
    bool rising = false;
    bool stoodOn = false;
};

PlayableInputs inputsOf(const ItemRenderContext& c) {
    PlayableInputs in;
    in.playable = playableFields(c.item);
    // An item without playable fields gets this fixed facing, and part then treats its action as
    // idle.
    const Xyz facing = in.playable ? in.playable->visualFacingVector : Xyz{0, -1, 0};
    in.facing = resolvedFacingArtIndexXy8(facing, c.frame.cameraAngle, c.isReflection);
    in.rising = c.item.state.vels.get(VelocityKind::gravity).z > risingVelocity;
    // Stays true for 300 units of room time after the last item has left, which avoids flicker
    // when contact breaks briefly.
    in.stoodOn =
        !c.item.state.stoodOnBy.empty() || c.room.roomTime - c.item.state.stoodOnUntilRoomTime < stoodOnMemoryMs;
    return in;
}

std::string key(const ItemRenderContext& c) {
    const PlayableInputs in = inputsOf(c);
    std::string k = std::to_string(in.facing.index) + (in.facing.mirrored ? ",m" : "") + (in.rising ? ",r" : "");
    if (in.playable) {
        k += "," + std::string(enumName(in.playable->action));
        if (in.playable->teleporting) {
            // Teleporting shows the same fadeOut animation whatever the phase, so the phase is
            // what makes the keys differ.
            k += "," + std::string(enumName(in.playable->teleporting->phase));
        }
    }
    // Only tibbit's art reacts to being stood on, so wendle's key leaves it out.
    if (c.item.type != ItemType::wendle && in.stoodOn) {
        k += ",stoodOn";
    }
    return k;
}

int jumpAscentFrame(const ItemRenderContext& c, const std::string& character, int index) {
    // The order has to match the facing index, where 0 is left and 2 is away; the index must lie
    // between 0 and 7.
    static constexpr const char* facingNames[] = {"left",  "awayLeft",     "away",    "awayRight",
                                                  "right", "towardsRight", "towards", "towardsLeft"};
    const Json& playable = c.sheet.meta().value("playable", Json::object());
    const Json& facing = playable.value(character, Json::object()).value(facingNames[index], Json::object());
    // A character, facing or entry missing from the sheet's data gives frame 1.
    return facing.value("jumpAscent", 1);
}

std::unique_ptr<gfx::Node> part(const ItemRenderContext& c, const PlayableInputs& in, const std::string& character,
                                bool inCombined) {
    const std::string d = ".d" + std::to_string(in.facing.index);
    const std::string suffix = variantSuffix(c, false, false, false);
    SpriteOptions options = spriteOptions(c, "", false);
    options.flipX = in.facing.mirrored;
    const CharacterAction action = in.playable ? in.playable->action : CharacterAction::idle;
    const auto animation = [&](const std::string& id) { options.animationId = id + suffix; };
    const auto texture = [&](const std::string& id) { options.textureId = id + suffix; };
    // The order of these tests is the priority: death and teleporting win over movement, and art
    // missing from the sheet falls through to the next choice.
    if (action == CharacterAction::death || (in.playable && in.playable->teleporting)) {
        animation(character + ".fadeOut");
    } else if (action == CharacterAction::moving && !(inCombined && character == "tibbit")) {
        animation(character + ".walking" + d);
    } else if (action == CharacterAction::jumping) {
        // Jumps reuse single walking frames: the sheet's ascent frame while rising, then frame 2.
        texture(character + ".walking" + d + "." +
                std::to_string(in.rising ? jumpAscentFrame(c, character, in.facing.index) : 2));
    } else if (action == CharacterAction::falling && c.sheet.hasTexture(character + ".falling" + d)) {
        texture(character + ".falling" + d);
    } else if (character == "tibbit" && in.stoodOn && c.sheet.hasTexture("tibbit.blinking" + d)) {
        texture("tibbit.blinking" + d);
    } else if (c.sheet.hasAnimation(character + ".idle" + d)) {
        animation(character + ".idle" + d);
    } else {
        // The last resort when there is no idle animation: the second walking frame as a still.
        texture(character + ".walking" + d + ".2");
    }
    auto wrapper = std::make_unique<gfx::Node>(character);
    wrapper->addChild(c.sprites.create(options));
    // The shield's shine, shown by the update while it lasts.
    SpriteOptions shine = spriteOptions(c, "", false);
    shine.animationId = "shine." + character + (inCombined ? "InSymbio" : "");
    shine.flipX = character == "wendle";
    shine.label = shineLabel;
    gfx::Node* shineSprite = wrapper->addChild(c.sprites.create(shine));
    // Hidden until update decides. Update skips reflections, so the shine stays hidden in mirrors.
    shineSprite->visible = false;
    return wrapper;
}

std::unique_ptr<gfx::Node> build(const ItemRenderContext& c) {
    const PlayableInputs in = inputsOf(c);
    if (c.item.type != ItemType::tibbitWendle) {
        return part(c, in, std::string(itemTypeName(c.item.type)), false);
    }
    auto container = std::make_unique<gfx::Node>("tibbitWendle");
    container->addChild(part(c, in, "wendle", true));
    auto tibbit = part(c, in, "tibbit", true);
    // Tibbit stands one block, 12 pixels, above wendle and is added second, so it is drawn over
    // him.
    tibbit->position.y -= 12;
    container->addChild(std::move(tibbit));
    return container;
}

// Highlighted just after the player switched to the character, shining while its shield lasts, flashing
// after a death.
void update(const ItemRenderContext& c, gfx::Node& node) {
    const CharacterFields* fields = nullptr;
    // The combined character takes its times from tibbit's fields; wendle's serve only when
    // tibbit's are absent or the item is wendle.
    if (const TibbitFields* t = tibbitState(c.item); t && c.item.type != ItemType::wendle) {
        fields = t;
    } else if (const WendleFields* w = wendleState(c.item)) {
        fields = w;
    }
    if (!fields || c.isReflection) {
        return;
    }
    const double now = fields->gameTime;
    const bool highlighted = now - fields->switchedToAt < 750;
    const bool shining = now - fields->shieldCollectedAt < 60000;
    const double sinceDeath = now - fields->lastDiedAt;
    // On for 50 out of every 200 units: first from 150 to 200 after the death, since 150 + 50
    // wraps to 0, and last from 1350 to 1400, seven flashes in all.
    const bool flashing = sinceDeath < 1500 && std::fmod(sinceDeath + 50, 200) < 50;
    const std::string character = c.item.type == ItemType::wendle ? "wendle" : "tibbit";
    const bool dimmed = c.frame.dimmed;
    const auto colourOf = [&](const char* name) {
        // With one colour per room, the effects all take the machine colour.
        if (c.frame.uncolourised) {
            return c.frame.machineColour;
        }
        return effectColour(c.sheet.meta(), OptionPalette(c.sheet.meta()), dimmed, name);
    };
    // The combined character holds its shine sprites one level deeper, inside the two parts. The
    // second loop covers a lone character, whose part is itself the root node.
    for (const auto& part : node.children()) {
        for (const auto& child : part->children()) {
            if (child->label == shineLabel) {
                child->visible = shining;
            }
        }
    }
    for (const auto& child : node.children()) {
        if (child->label == shineLabel) {
            child->visible = shining;
        }
    }
    std::vector<std::shared_ptr<const gfx::Filter>> filters;
    // At most one outline is used, and the highlight hides the shield's until its 750 units are
    // over.
    if (highlighted) {
        filters.push_back(c.filters.outline(colourOf(character.c_str()), c.general.gameEngineUpscale));
    } else if (shining) {
        filters.push_back(c.filters.outline(colourOf("invulnerable"), c.general.gameEngineUpscale));
    }
    if (flashing) {
        filters.push_back(c.filters.oneColour(colourOf(character.c_str())));
    }
    // Compares the filter pointers, so the node is left alone while the same filters still apply.
    if (filters != node.filters) {
        node.filters = std::move(filters);
    }
}

} // namespace

const AppearanceFamily playableAppearance{key, build, update};

} // namespace tw::render
