// Reading, writing and assembling sprite frame tables.
#include "render/sprites/frame_table.h"

#include "support/error_chain.h"

#include <set>
#include <stdexcept>

namespace tw::sprites {

namespace {

// Turns a sheet description from JSON text into a FrameTable and back, and derives from a parsed
// table the one used for drawing. parseFrameTable checks shapes and bounds through the small
// readers below. assembleFrameTable then works on a copy: it drops missed textures, applies
// overrides and prunes animations last, and each step relies on what the one before left. Failures
// inside a frame or an override are wrapped by throwWithCause, so the error names the entry as
// well as the reason.
int intField(const Json& object, const char* name) {
    auto found = object.find(name);
    // Only whole JSON numbers pass: 3.0 is held as a float and is refused, as is a string. find on
    // a value that is not an object gives end(), so a "size" of the wrong type also ends here.
    if (found == object.end() || !found->is_number_integer()) {
        throw std::runtime_error(std::string("missing integer field \"") + name + "\"");
    }
    return found->get<int>();
}

Pivot pivotFrom(const Json& value) {
    if (!value.is_object()) {
        throw std::runtime_error("pivot is not an object");
    }
    return {intField(value, "x"), intField(value, "y")};
}

Frame frameFrom(const Json& value) {
    if (!value.is_object()) {
        throw std::runtime_error("frame is not an object");
    }
    Frame frame{intField(value, "x"), intField(value, "y"), intField(value, "w"), intField(value, "h")};
    // With both sizes positive, the bounds check in parseFrameTable needs to test only x and y at
    // the near edges and x + w and y + h at the far ones.
    if (frame.w <= 0 || frame.h <= 0) {
        throw std::runtime_error("frame has an empty rectangle");
    }
    if (auto pivot = value.find("pivot"); pivot != value.end()) {
        frame.pivot = pivotFrom(*pivot);
    }
    if (auto flip = value.find("flipX"); flip != value.end()) {
        frame.flipX = flip->get<bool>();
    }
    return frame;
}

// Optional fields are written only when they differ from the defaults of Frame. frameFrom leaves
// those defaults in place when a key is absent, so both directions agree.
Json frameJson(const Frame& frame) {
    Json value = {{"x", frame.x}, {"y", frame.y}, {"w", frame.w}, {"h", frame.h}};
    if (frame.pivot) {
        value["pivot"] = {{"x", frame.pivot->x}, {"y", frame.pivot->y}};
    }
    if (frame.flipX) {
        value["flipX"] = true;
    }
    return value;
}

} // namespace

FrameTable parseFrameTable(std::string_view jsonText) {
    try {
        auto document = parseJsonText(jsonText);
        if (!document.is_object()) {
            throw std::runtime_error("the sheet description is not a JSON object");
        }
        FrameTable table;
        table.option = document.at("option").get<std::string>();
        table.width = intField(document.at("size"), "w");
        table.height = intField(document.at("size"), "h");
        for (const auto& [id, value] : document.at("frames").items()) {
            try {
                auto frame = frameFrom(value);
                // A rectangle may touch the far edge: in a sheet 100 wide, x = 90 with w = 10 ends
                // at 100 and passes, while x = 91 is refused.
                if (frame.x < 0 || frame.y < 0 || frame.x + frame.w > table.width || frame.y + frame.h > table.height) {
                    throw std::runtime_error("rectangle lies outside the sheet");
                }
                table.frames.emplace(id, frame);
            } catch (const std::exception&) {
                // The wrapped error leaves this handler and is caught by the outer one, which adds
                // the outermost message. The chain then reads: malformed description, bad frame
                // with its id, reason.
                throwWithCause("bad frame \"" + id + "\"");
            }
        }
        for (const auto& [id, value] : document.at("animations").items()) {
            Animation animation;
            animation.frames = value.at("frames").get<std::vector<std::string>>();
            animation.animationSpeed = value.at("animationSpeed").get<double>();
            // The negated comparison refuses zero and negative speeds and would refuse NaN as
            // well. frameDurationMs divides by this value.
            if (animation.frames.empty() || !(animation.animationSpeed > 0)) {
                throw std::runtime_error("animation \"" + id + "\" has no frames or no positive speed");
            }
            table.animations.emplace(id, std::move(animation));
        }
        table.meta = document.value("meta", Json::object());
        table.uncolourisedMeta = document.value("uncolourisedMeta", Json());
        return table;
    } catch (const std::exception&) {
        throwWithCause("malformed sprite sheet description");
    }
}

Json frameTableJson(const FrameTable& table) {
    // Starting from an explicit object makes an empty table print {} here, where a default Json
    // would print null.
    Json frames = Json::object();
    for (const auto& [id, frame] : table.frames) {
        frames[id] = frameJson(frame);
    }
    Json animations = Json::object();
    for (const auto& [id, animation] : table.animations) {
        animations[id] = {{"frames", animation.frames}, {"animationSpeed", animation.animationSpeed}};
    }
    Json document = {{"option", table.option},
                     {"size", {{"w", table.width}, {"h", table.height}}},
                     {"frames", frames},
                     {"animations", animations},
                     {"meta", table.meta}};
    // Null stands for a record that is not there. The key is then left out, and parseFrameTable
    // reads its absence back as null.
    if (!table.uncolourisedMeta.is_null()) {
        document["uncolourisedMeta"] = table.uncolourisedMeta;
    }
    return document;
}

// Searches in playing order and stops at the first id the table lacks, so the result is empty only
// when the whole animation can be drawn.
std::optional<std::string> missingAnimationFrame(const FrameTable& table, const Animation& animation) {
    for (const auto& id : animation.frames) {
        if (!table.frames.contains(id)) {
            return id;
        }
    }
    return std::nullopt;
}

FrameTable assembleFrameTable(const FrameTable& raw) {
    FrameTable table = raw;
    // raw.meta has to be a JSON object, since value() throws on any other type; parseFrameTable
    // supplies an empty one when the key is absent.
    const Json missed = raw.meta.value("missedTextures", Json::array());
    for (const auto& id : missed) {
        table.frames.erase(id.get<std::string>());
    }
    // Overrides read their sources from the table as it stands before any override, so the order in which
    // overrides are listed does not matter.
    const auto sources = table.frames;
    // Held in a local because items() only refers to the object it walks, which must outlive the
    // loop.
    const Json overrides = raw.meta.value("overrides", Json::object());
    for (const auto& [id, override] : overrides.items()) {
        try {
            Frame frame;
            if (auto copy = override.find("copyFrom"); copy != override.end()) {
                auto sourceId = copy->at("textureId").get<std::string>();
                auto source = sources.find(sourceId);
                if (source == sources.end()) {
                    throw std::runtime_error("copyFrom names \"" + sourceId + "\", which the sheet lacks");
                }
                frame = source->second;
                // The flag comes from the override alone and defaults to false; it is not
                // inherited from the source frame.
                frame.flipX = copy->value("flipX", false);
                if (frame.flipX && frame.pivot) {
                    // Mirrors the pivot inside the rectangle: with w = 32 a pivot at x = 10 moves
                    // to 22. y is unaffected by a horizontal flip.
                    frame.pivot->x = frame.w - frame.pivot->x;
                }
            } else {
                // Without copyFrom there is no rectangle to take, so the id must already be in the
                // table. An id removed as a missed texture counts as lacking, both here and as a
                // copy source.
                auto existing = table.frames.find(id);
                if (existing == table.frames.end()) {
                    throw std::runtime_error("overrides the pivot of a frame the sheet lacks");
                }
                frame = existing->second;
            }
            // Applied after the copy, so an explicit pivot replaces the copied one and is taken as
            // written, without mirroring.
            if (auto pivot = override.find("pivot"); pivot != override.end()) {
                frame.pivot = pivotFrom(*pivot);
            }
            table.frames[id] = frame;
        } catch (const std::exception&) {
            throwWithCause("bad override for \"" + id + "\"");
        }
    }
    // Runs last because an override can add a frame that an animation needs; pruning earlier would
    // drop animations that the finished table can play.
    std::erase_if(table.animations,
                  [&](const auto& entry) { return missingAnimationFrame(table, entry.second).has_value(); });
    return table;
}

} // namespace tw::sprites
