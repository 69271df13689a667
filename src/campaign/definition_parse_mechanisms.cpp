// Parsing the room mechanisms: conveyors, platforms, teleporters, switches, buttons, lamps, timers, emitters.
#include "campaign/definition_parse.h"

#include <stdexcept>

namespace tw {

// Turns the `config` records of room mechanisms into typed structs, with shared helpers for the
// parts that several have in common. Switches, buttons and timers pass through parseModifications,
// which reads the list of changes they make to other items. An emitter goes further: it parses the
// definition it will emit while it is itself being parsed, through parseEmittedDefinition.
// Problems are raised as failures that carry the path of the field.
ConveyorConfig parseConveyorConfig(const FieldReader& config) {
    return {config.direction("direction", DirectionNames::any), config.timesOr("times"), parseDisappearing(config),
            config.numberOr("speed", 1)};
}

MovingPlatformConfig parseMovingPlatformConfig(const FieldReader& config) {
    return {config.enumValue<Activation>("activated"), config.enumValue<Movement>("movement"),
            config.direction("startDirection", DirectionNames::any)};
}

TeleporterConfig parseTeleporterConfig(const FieldReader& config) {
    TeleporterConfig teleporter;
    teleporter.toRoom = config.string("toRoom");
    teleporter.toItemId = config.optionalString("toItemId");
    // Without the field `toPosition` stays empty, which keeps "no position given" apart from the
    // origin.
    if (config.has("toPosition")) {
        teleporter.toPosition = config.xyz("toPosition");
    }
    teleporter.activatedOnStoreValue = config.optionalString("activatedOnStoreValue");
    teleporter.times = config.timesOr("times");
    return teleporter;
}

PortableTeleporterConfig parsePortableTeleporterConfig(const FieldReader& config) {
    // Goes through the full teleporter reading and keeps three fields, so both kinds accept the
    // same spelling of a destination. A field added to TeleporterConfig does not reach the
    // portable kind unless it is also listed here.
    const TeleporterConfig teleporter = parseTeleporterConfig(config);
    return {teleporter.toRoom, teleporter.toItemId, teleporter.toPosition};
}

SwitchConfig parseSwitchConfig(const FieldReader& config) {
    SwitchConfig sw;
    sw.type = config.enumValue<SwitchScope>("type");
    sw.initialSetting = config.enumValue<Setting>("initialSetting");
    // An in-room switch must have a `modifies` list; for the other scope a missing list simply
    // gives no modifications.
    sw.modifies = parseModifications(config, sw.type == SwitchScope::inRoom);
    if (sw.type == SwitchScope::inStore) {
        sw.path = config.string("path");
    }
    return sw;
}

ButtonConfig parseButtonConfig(const FieldReader& config) {
    ButtonConfig button;
    button.type = config.enumValue<SwitchScope>("type");
    button.modifies = parseModifications(config, button.type == SwitchScope::inRoom);
    // `action` is read for store buttons only; for in-room ones the field keeps the value that
    // ButtonConfig starts with.
    if (button.type == SwitchScope::inStore) {
        button.action = config.enumValue<ButtonAction>("action");
    }
    return button;
}

LampConfig parseLampConfig(const FieldReader& config) {
    return {config.direction("direction", DirectionNames::any), config.booleanOr("activated", true),
            config.timesOr("times")};
}

TimerConfig parseTimerConfig(const FieldReader& config) {
    TimerConfig timer;
    timer.period = config.number("period");
    // Needs `period` to be read first, as it is the fallback: a period of 2 with no delay gives a
    // delay of 2.
    timer.delay = config.numberOr("delay", timer.period);
    timer.initialSetting = config.enumValue<Setting>("initialSetting");
    timer.modifies = parseModifications(config, true);
    return timer;
}

EmitterConfig parseEmitterConfig(const FieldReader& config) {
    EmitterConfig emitter;
    const FieldReader emits = config.record("emits");
    emitter.emits.type = emits.itemType("type");
    // Checked before the emitted config is parsed, so a type that cannot be defined is reported
    // against `type` and not as some fault in its config.
    if (!isDefinitionType(emitter.emits.type)) {
        emits.fail("type", "is \"" + std::string(itemTypeName(emitter.emits.type)) + "\", not a definition type");
    }
    // Emissions are made later, in play, from this one reading; a bad emitted definition is reported now,
    // against the emitter.
    emitter.emits = parseEmittedDefinition(
        emitter.emits.type, emits.has("config") ? emits.rawRecord("config") : Json::object(), emits.pathOf("config"));
    emitter.period = config.number("period");
    emitter.delay = config.numberOr("delay", emitter.period);
    // The key must be written, but its value may be null: contains() counts a null as present, and
    // optionalNumber() then leaves `maximum` empty. Calling required() unconditionally would turn
    // that null into a failure.
    if (!config.json().contains("maximum")) {
        config.required("maximum");
    }
    emitter.maximum = config.optionalNumber("maximum");
    emitter.maximumAtOnce = config.optionalNumber("maximumAtOnce");
    emitter.whenPlayerInside = config.booleanOr("whenPlayerInside", false);
    if (const auto offset = config.optionalRecord("offset")) {
        // An axis left out counts as 0, so {"z": 1} gives the offset 0, 0, 1.
        emitter.offset = {offset->numberOr("x", 0), offset->numberOr("y", 0), offset->numberOr("z", 0)};
    }
    emitter.times = config.optionalTimes("times");
    emitter.sound = config.optionalString("sound");
    // find() takes a null for a field left out; here the two differ.
    const auto sound = config.json().find("sound");
    // Only an explicit null makes the emitter silent. With no `sound` key both `silent` is false
    // and `sound` is empty; with a name, `silent` is false and `sound` holds it.
    emitter.silent = sound != config.json().end() && sound->is_null();
    return emitter;
}

EmittedDefinition parseEmittedDefinition(ItemType type, Json config, const std::string& configPath) {
    auto emitted = std::make_shared<ItemDefinition>();
    emitted->type = type;
    emitted->rawConfig = std::make_shared<const Json>(std::move(config));
    // Reads from the stored record because `config` was moved away on the line before. `id` and
    // `position` are left at their initial values.
    emitted->config = parseItemConfig(type, FieldReader(*emitted->rawConfig, configPath));
    return {type, std::move(emitted)};
}

// `required` decides what a missing list means: a failure when true, an empty result when false. A
// list that is present is checked the same way in both cases, and an empty one is accepted.
std::vector<ModificationRecord> parseModifications(const FieldReader& config, bool required) {
    const Json* list = required ? &config.required("modifies") : config.find("modifies");
    if (list == nullptr) {
        return {};
    }
    if (!list->is_array()) {
        config.fail("modifies", "must be a list of modification records, not " + describeJson(*list));
    }
    std::vector<ModificationRecord> records;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The index goes into the path, so a fault in the third record is reported under a path
        // ending in "modifies[2]".
        const FieldReader record((*list)[i], config.pathOf("modifies") + "[" + std::to_string(i) + "]");
        ModificationRecord modification;
        modification.expectType = record.itemType("expectType");
        // From here on the fields are optional, and an absent one stays unset, so a reader can
        // tell "not mentioned" from an explicit false.
        modification.targets = record.optionalStrings("targets");
        modification.flip = record.optionalBoolean("flip");
        modification.makesStable = record.optionalBoolean("makesStable");
        modification.activates = record.optionalBoolean("activates");
        modification.switchedDirection = record.optionalDirection("switchedDirection", DirectionNames::any);
        modification.reverses = record.optionalBoolean("reverses");
        modification.disables = record.optionalBoolean("disables");
        if (const auto state = record.optionalRecord("leftState")) {
            // Makes a separate copy of the state record, so the modification does not depend on
            // how long the room's JSON lives.
            modification.leftState = std::make_shared<const Json>(state->json());
        }
        if (const auto state = record.optionalRecord("rightState")) {
            modification.rightState = std::make_shared<const Json>(state->json());
        }
        records.push_back(std::move(modification));
    }
    return records;
}

} // namespace tw
