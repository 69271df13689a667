// Writing items in play to JSON and reading them back, configuration included.
#include "world_state/item_in_play_json.h"

#include "campaign/definitions.h"
#include "support/error_chain.h"
#include "world_state/field_table.h"
#include "world_state/item_state_fields.h"
#include "world_state/room_state.h"

namespace tw {

namespace {

Json rawOrEmpty(const ItemInPlay& item) {
    return item.rawConfig.json();
}

/// The configuration of an item made in play from a typed definition alone (bubbles, pickup texts), written as
/// the record such a definition would have had.
Json madeInPlayConfigToJson(const ItemConfig& config) {
    if (const auto* bubbles = std::get_if<BubblesConfig>(&config)) {
        Json was{{"type", std::string(enumName(bubbles->was.type))}};
        if (bubbles->was.gives) {
            was["gives"] = std::string(enumName(*bubbles->was.gives));
        }
        return {{"style", std::string(enumName(bubbles->style))}, {"was", std::move(was)}};
    }
    if (const auto* text = std::get_if<FloatingTextConfig>(&config)) {
        Json out{{"textLines", text->textLines}};
        // Written only when set, so a text that does not sway has no "sway" key at all.
        if (text->sway) {
            out["sway"] = true;
        }
        out["appearanceRoomTime"] = text->appearanceRoomTime;
        return out;
    }
    return Json::object();
}

Json directionsToJson(const std::vector<Xyz>& directions) {
    return JsonCodec<std::vector<Xyz>>::write(directions);
}

// Picks the written form by the alternative that `config` holds, while readConfig picks by the
// item's type. The two must agree key by key: a field added to a branch here needs its counterpart
// in the matching case there.
Json configToJson(const ItemInPlay& item) {
    return std::visit(
        [&](const auto& config) -> Json {
            using C = std::decay_t<decltype(config)>;
            if constexpr (std::is_same_v<C, EmptyConfig>) {
                return Json::object();
            } else if constexpr (std::is_same_v<C, ItemConfig>) {
                // The raw record is written back untouched when there is one, so a later load
                // parses the same text again. Changes made to the typed config during play are
                // therefore not in the output of this branch.
                return item.rawConfig ? item.rawConfig.json() : madeInPlayConfigToJson(config);
            } else if constexpr (std::is_same_v<C, DoorFrameConfig>) {
                Json out = rawOrEmpty(item);
                // The raw door record names its direction; this overwrites the name with the
                // vector, which is the form readConfig expects for a door part. doorRecordOfPart
                // turns it back into a name on loading.
                out["direction"] = JsonCodec<Xyz>::write(config.direction);
                out["onFloorEdge"] = config.onFloorEdge;
                out["part"] = std::string(enumName(config.part));
                return out;
            } else if constexpr (std::is_same_v<C, DoorLegsConfig>) {
                Json out = rawOrEmpty(item);
                out["direction"] = JsonCodec<Xyz>::write(config.direction);
                out["onFloorEdge"] = config.onFloorEdge;
                // "style" and "side" are constants with no field in DoorLegsConfig. Loading drops
                // both again before the door's record is parsed, so their values do not come back
                // into the item.
                out["style"] = "none";
                out["side"] = "away";
                out["height"] = config.height;
                return out;
            } else if constexpr (std::is_same_v<C, PortalConfig>) {
                Json out{{"toRoom", config.toRoom}};
                // An absent key stands for a portal without a door, and loading leaves the
                // optional empty in that case.
                if (config.toDoor) {
                    out["toDoor"] = *config.toDoor;
                }
                out["relativePoint"] = JsonCodec<Xyz>::write(config.relativePoint);
                out["direction"] = JsonCodec<Xyz>::write(config.direction);
                return out;
            } else if constexpr (std::is_same_v<C, FloorInPlayConfig>) {
                Json out = rawOrEmpty(item);
                out["doorExpandedSides"] = directionsToJson(config.doorExpandedSides);
                // The presence of "naturalFootprint" is what tells readConfig that this floor
                // grew, so it must be written for each such floor, even one whose list of expanded
                // sides is empty.
                const Box& natural = config.naturalFootprint;
                out["naturalFootprint"] = {{"aabb", JsonCodec<Xyz>::write(natural.size())},
                                           {"position", JsonCodec<Xyz>::write(natural.position())}};
                return out;
            } else if constexpr (std::is_same_v<C, LightBeamConfig>) {
                return {{"direction", JsonCodec<Xyz>::write(config.direction)},
                        {"sourceItemId", std::string(refName(item, config.source))}};
            } else if constexpr (std::is_same_v<C, SoundEffectConfig>) {
                return {{"soundOptions",
                         {{"soundId", config.soundId}, {"gain", config.gain}, {"playbackRate", config.playbackRate}}}};
            } else {
                // Only ParticleConfig is left for this branch. A new alternative in InPlayConfig
                // that lacks `forCharacter` fails to compile here until it gets a branch of its
                // own.
                return {{"forCharacter", config.forCharacter}};
            }
        },
        item.config);
}

// Wraps a bare config in a minimal definition so that the parser for definitions can be reused.
// The position at the origin only completes the record: just the `config` of the parsed result is
// kept, and the item's own position is read separately.
ItemConfig parseDefinitionConfig(ItemType type, const std::string& id, const Json& raw, std::string_view roomId) {
    const Json definition{
        {"type", std::string(itemTypeName(type))}, {"position", {{"x", 0}, {"y", 0}, {"z", 0}}}, {"config", raw}};
    ItemConfig config = parseItemDefinition(id, definition, roomId).config;
    readStatePatches(config);
    return config;
}

/// Door parts carry the door's configuration with its direction as a vector and fields of their own; the
/// door's own record is that without the added fields and with the direction's name, in the same place.
Json doorRecordOfPart(const Json& config, const Xyz& direction, std::initializer_list<const char*> added) {
    // A definition can only name a direction, so a vector with no cardinal equivalent cannot be
    // turned back into a door record and the load of the item fails.
    const auto cardinal = vectorToCardinal(direction);
    if (!cardinal) {
        throw std::runtime_error("door part direction is not horizontal");
    }
    // Works on a copy because the callers still read the added fields from `config` after this
    // returns.
    Json raw = config;
    for (const char* name : added) {
        raw.erase(name);
    }
    raw["direction"] = std::string(directionName(*cardinal));
    return raw;
}

DoorConfig doorConfigOf(const std::string& id, const Json& raw, std::string_view roomId) {
    // std::get throws if the parsed config is not a door's, and itemInPlayFromJson reports that
    // like other read errors.
    return std::get<DoorConfig>(parseDefinitionConfig(ItemType::door, id, raw, roomId));
}

// The item's type and id must be set before the call: the type picks the case and the id goes to
// the definition parser. Only kinds that embed a definition's config set `rawConfig`; portals,
// beams, sounds and particles are written wholly from their typed fields.
void readConfig(ItemInPlay& item, const Json& config, std::string_view roomId) {
    switch (item.type) {
    case ItemType::doorFrame: {
        const Xyz direction = readValue<Xyz>(requiredMember(config, "direction"));
        // The names listed here must match the keys configToJson adds for a frame. A frame saved
        // with "direction", "onFloorEdge" and "part" ends up with a door record holding the
        // direction's name and neither of the other two.
        Json raw = doorRecordOfPart(config, direction, {"onFloorEdge", "part"});
        DoorFrameConfig frame{doorConfigOf(item.id, raw, roomId), direction,
                              readValue<bool>(requiredMember(config, "onFloorEdge")),
                              readValue<DoorFramePart>(requiredMember(config, "part"))};
        // Keeps the door's own record rather than the saved part's, so that the next save adds the
        // part's fields to a plain door record again.
        item.rawConfig = RawConfig::of(raw);
        item.config = std::move(frame);
        return;
    }
    case ItemType::doorLegs: {
        const Xyz direction = readValue<Xyz>(requiredMember(config, "direction"));
        // Legs carry two more added keys than a frame does, and "style" and "side" are removed
        // without being read.
        Json raw = doorRecordOfPart(config, direction, {"onFloorEdge", "style", "side", "height"});
        DoorLegsConfig legs{doorConfigOf(item.id, raw, roomId), direction,
                            readValue<bool>(requiredMember(config, "onFloorEdge")),
                            readValue<double>(requiredMember(config, "height"))};
        item.rawConfig = RawConfig::of(raw);
        item.config = std::move(legs);
        return;
    }
    case ItemType::portal: {
        PortalConfig portal{readValue<std::string>(requiredMember(config, "toRoom")), std::nullopt,
                            readValue<Xyz>(requiredMember(config, "relativePoint")),
                            readValue<Xyz>(requiredMember(config, "direction"))};
        if (config.contains("toDoor")) {
            portal.toDoor = readValue<std::string>(config["toDoor"]);
        }
        item.config = std::move(portal);
        return;
    }
    case ItemType::lightBeam:
        item.config = LightBeamConfig{readValue<Xyz>(requiredMember(config, "direction")),
                                      readValue<ItemRef>(requiredMember(config, "sourceItemId"))};
        return;
    case ItemType::soundEffect: {
        const Json& options = requiredMember(config, "soundOptions");
        item.config = SoundEffectConfig{readValue<std::string>(requiredMember(options, "soundId")),
                                        readValue<double>(requiredMember(options, "gain")),
                                        readValue<double>(requiredMember(options, "playbackRate"))};
        return;
    }
    case ItemType::particle:
        item.config = ParticleConfig{readValue<std::string>(requiredMember(config, "forCharacter"))};
        return;
    case ItemType::floor:
        // A floor without this key did not grow. It leaves the switch and is read below like other
        // definition types, ending as a plain ItemConfig.
        if (config.contains("naturalFootprint")) {
            Json raw = config;
            // Both keys were added in play and are not part of the floor's definition, so they
            // come out before parsing and before the raw record is kept.
            raw.erase("doorExpandedSides");
            raw.erase("naturalFootprint");
            const Json& natural = config["naturalFootprint"];
            FloorInPlayConfig floor{std::get<FloorConfig>(parseDefinitionConfig(item.type, item.id, raw, roomId)),
                                    readValue<std::vector<Xyz>>(requiredMember(config, "doorExpandedSides")),
                                    boxAt(readValue<Xyz>(requiredMember(natural, "position")),
                                          readValue<Xyz>(requiredMember(natural, "aabb")))};
            item.rawConfig = RawConfig::of(raw);
            item.config = std::move(floor);
            return;
        }
        break;
    default:
        break;
    }
    // Reached by plain floors and by the types without a case above. A type that has no definition
    // gets the empty config, and whatever its saved config held is ignored.
    if (isDefinitionType(item.type)) {
        item.config = parseDefinitionConfig(item.type, item.id, config, roomId);
        item.rawConfig = RawConfig::of(config);
    } else {
        item.config = EmptyConfig{};
    }
}

Json shadowToJson(const ShadowCastTexture& shadow) {
    Json out = Json::object();
    // The key itself carries the `animated` flag. An animated shadow with texture id "a" is
    // written as "animationId": "a", a still one as "textureId": "a", and shadowFromJson recovers
    // the flag from which key it finds.
    out[shadow.animated ? "animationId" : "textureId"] = shadow.textureId;
    out["flipX"] = shadow.flipX;
    out["flipsOnOddQuarterCameraTurns"] = shadow.flipsOnOddQuarterCameraTurns;
    return out;
}

ShadowCastTexture shadowFromJson(const Json& j) {
    ShadowCastTexture shadow;
    // If a record holds both keys, "animationId" wins and "textureId" is not read.
    shadow.animated = j.contains("animationId");
    shadow.textureId = readValue<std::string>(requiredMember(j, shadow.animated ? "animationId" : "textureId"));
    shadow.flipX = j.contains("flipX") && readValue<bool>(j["flipX"]);
    shadow.flipsOnOddQuarterCameraTurns =
        j.contains("flipsOnOddQuarterCameraTurns") && readValue<bool>(j["flipsOnOddQuarterCameraTurns"]);
    return shadow;
}

/// The presentation fields sit in the item's own record, after its state, as they always have.
void writePresentation(const ItemPresentation& presentation, Json& out) {
    // Optional fields are written only when they have a value, so loading can tell unset from set:
    // `renders` holding false is written as false, while an unset `renders` leaves no key.
    if (presentation.fixedZIndex) {
        out["fixedZIndex"] = *presentation.fixedZIndex;
    }
    if (presentation.renders) {
        out["renders"] = *presentation.renders;
    }
    if (presentation.shadowCastTexture) {
        out["shadowCastTexture"] = shadowToJson(*presentation.shadowCastTexture);
    }
    out["castsWholeShadows"] = presentation.castsWholeShadows;
    out["castsShadowWhileStoodOn"] = presentation.castsShadowWhileStoodOn;
    if (presentation.shadowOffset) {
        out["shadowOffset"] = JsonCodec<Xyz>::write(*presentation.shadowOffset);
    }
    // An empty list is left out, and loading then keeps the default list of a new
    // ItemPresentation.
    if (!presentation.noShadowCastOn.empty()) {
        out["noShadowCastOn"] = JsonCodec<std::vector<ItemType>>::write(presentation.noShadowCastOn);
    }
    if (!presentation.hintShadowDirections.empty()) {
        out["hintShadowDirections"] = directionsToJson(presentation.hintShadowDirections);
    }
    if (presentation.noSoundPan) {
        out["noSoundPan"] = true;
    }
}

ItemPresentation presentationFromJson(const Json& json) {
    ItemPresentation presentation;
    if (json.contains("fixedZIndex")) {
        // Read as a double and cut towards zero, so 2.7 would become 2.
        presentation.fixedZIndex = static_cast<int>(readValue<double>(json["fixedZIndex"]));
    }
    if (json.contains("renders")) {
        presentation.renders = readValue<bool>(json["renders"]);
    }
    if (json.contains("shadowCastTexture")) {
        presentation.shadowCastTexture = shadowFromJson(json["shadowCastTexture"]);
    }
    // A missing flag reads as false, here and for the other plain flags of the presentation.
    presentation.castsWholeShadows = json.contains("castsWholeShadows") && readValue<bool>(json["castsWholeShadows"]);
    presentation.castsShadowWhileStoodOn =
        json.contains("castsShadowWhileStoodOn") && readValue<bool>(json["castsShadowWhileStoodOn"]);
    if (json.contains("shadowOffset")) {
        presentation.shadowOffset = readValue<Xyz>(json["shadowOffset"]);
    }
    if (json.contains("noShadowCastOn")) {
        presentation.noShadowCastOn = readValue<std::vector<ItemType>>(json["noShadowCastOn"]);
    }
    if (json.contains("hintShadowDirections")) {
        presentation.hintShadowDirections = readValue<std::vector<Xyz>>(json["hintShadowDirections"]);
    }
    presentation.noSoundPan = json.contains("noSoundPan") && readValue<bool>(json["noSoundPan"]);
    return presentation;
}

/// Saves written by older versions kept an item state's position and size apart, as `position` and `aabb`.
bool hasSeparatePositionAndSize(const Json& state) {
    // Both keys must be present. A state with only one of them is passed on unchanged instead of
    // being converted.
    return state.is_object() && state.contains("position") && state.contains("aabb");
}

Json stateWithBox(const Json& state) {
    const Xyz position = readValue<Xyz>(state["position"]);
    const Xyz size = readValue<Xyz>(state["aabb"]);
    // The saved record is const, so the conversion edits a copy: the two old keys go and a single
    // "box" takes their place, while the other state fields stay as they were.
    Json upgraded = state;
    upgraded.erase("position");
    upgraded.erase("aabb");
    upgraded["box"] = JsonCodec<Box>::write(boxAt(position, size));
    return upgraded;
}

} // namespace

Json itemInPlayToJson(const ItemInPlay& item) {
    Json out{{"id", item.id}, {"type", std::string(itemTypeName(item.type))}};
    if (item.jsonItemId) {
        out["jsonItemId"] = *item.jsonItemId;
    }
    out["config"] = configToJson(item);
    out["position"] = JsonCodec<Xyz>::write(item.position);
    out["state"] = itemStateToJson(item);
    out["hash"] = item.hash;
    // The presentation's keys go straight into the item's record beside "id" and "state", so their
    // names must not clash with the item's own. The pointer is dereferenced unchecked and must not
    // be null.
    writePresentation(*item.presentation, out);
    return out;
}

ItemInPlay itemInPlayFromJson(const Json& json, std::string_view roomId) {
    const std::string id = json.is_object() && json.contains("id") && json["id"].is_string()
                               ? json["id"].get<std::string>()
                               : std::string("(without an id)");
    try {
        if (!json.is_object()) {
            throw std::runtime_error("not a record");
        }
        ItemInPlay item;
        item.id = readValue<std::string>(requiredMember(json, "id"));
        item.type = readValue<ItemType>(requiredMember(json, "type"));
        if (json.contains("jsonItemId")) {
            item.jsonItemId = readValue<std::string>(json["jsonItemId"]);
        }
        // Comes after the id and type, which readConfig relies on. A missing config counts as an
        // empty object, which suits characters and other kinds with an empty config, while a
        // portal still fails on its first required member.
        readConfig(item, json.contains("config") ? json["config"] : Json::object(), roomId);
        if (json.contains("position")) {
            item.position = readValue<Xyz>(json["position"]);
        }
        // The saved state is merged over the default state of the type, so this must follow the
        // reading of the type and come before the merge.
        item.state = defaultItemState(item.type);
        const Json& state = requiredMember(json, "state");
        // States in the older form are converted first, so the merge is handed a "box" in either
        // case.
        mergeItemStateJson(item, hasSeparatePositionAndSize(state) ? stateWithBox(state) : state);
        if (json.contains("hash")) {
            item.hash = readValue<double>(json["hash"]);
        }
        // Items hold a pointer to their presentation, so the temporary read here is exchanged for
        // a shared one that can outlive this call.
        item.presentation = sharedPresentation(presentationFromJson(json));
        return item;
    } catch (const std::exception&) {
        // Covers each step of the try block, so a field error deep in the config or state surfaces
        // with the item's id in front. Nothing is returned on this path, so the call has to throw.
        throwWithCause("could not read item " + id);
    }
}

} // namespace tw
