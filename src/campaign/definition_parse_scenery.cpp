// Parsing still scenery, obstacles and movable objects: blocks, barriers, spikes and the like.
#include "campaign/definition_parse.h"

namespace tw {

// Parses scenery, obstacles and movable objects into their typed configurations. The disappearing
// record is handled once, by parseDisappearing, which the block and barrier parsers here call, as
// does the conveyor parser. Where the accepted values are narrower than the JSON type, the parser
// checks them itself and fails with the offending value in the message.
std::optional<Disappearing> parseDisappearing(const FieldReader& config) {
    const auto record = config.optionalRecord("disappearing");
    if (!record) {
        return std::nullopt;
    }
    Disappearing disappearing;
    disappearing.on = record->enumValue<DisappearOn>("on");
    if (const Json* byType = record->find("byType")) {
        if (!byType->is_array()) {
            record->fail("byType", "must be a list of item types, not " + describeJson(*byType));
        }
        // Created before the loop so that an empty list gives a present but empty byType, distinct
        // from leaving the field out.
        disappearing.byType.emplace();
        for (const Json& name : *byType) {
            // The string test comes first because get_ref throws its own type error on other JSON
            // values, which would lose the field's name. Types that exist only in play are not
            // excluded here.
            const auto type = name.is_string() ? parseItemType(name.get_ref<const std::string&>()) : std::nullopt;
            if (!type) {
                record->fail("byType", "holds " + describeJson(name) + ", which is not an item type");
            }
            disappearing.byType->push_back(*type);
        }
    }
    return disappearing;
}

BlockConfig parseBlockConfig(const FieldReader& config) {
    return {enumWithMessage<BlockStyle>(config, "style", "unknown block style"), config.timesOr("times"),
            parseDisappearing(config)};
}

DeadlyBlockConfig parseDeadlyBlockConfig(const FieldReader& config) {
    return {config.enumValue<DeadlyBlockStyle>("style"), config.timesOr("times"), config.booleanOr("disabled", false)};
}

BarrierConfig parseBarrierConfig(const FieldReader& config) {
    const std::string axis = config.string("axis");
    if (axis != "x" && axis != "y") {
        config.fail("axis", "is \"" + axis + "\", not one of \"x\", \"y\"");
    }
    // The check above leaves only "x" and "y", so the else branch can mean nothing but y.
    return {axis == "x" ? Axis::x : Axis::y, config.timesOr("times"), parseDisappearing(config)};
}

SceneryPlayerConfig parseSceneryPlayerConfig(const FieldReader& config) {
    return {enumWithMessage<SceneryCharacter>(config, "which", "unknown sceneryPlayer character"),
            config.direction("startDirection", DirectionNames::horizontal)};
}

SlidingDeadlyConfig parseSlidingDeadlyConfig(const FieldReader& config) {
    SlidingDeadlyConfig sliding;
    sliding.style = config.enumValue<SlidingDeadlyStyle>("style");
    // Compared as a double before the cast, so 1.5 is rejected instead of being truncated to 1.
    const double phase = config.number("startingPhase");
    if (phase != 1 && phase != 2) {
        config.fail("startingPhase", "is " + describeJson(config.required("startingPhase")) + ", not 1 or 2");
    }
    sliding.startingPhase = static_cast<int>(phase);
    return sliding;
}

} // namespace tw
