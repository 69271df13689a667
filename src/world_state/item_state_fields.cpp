// The field tables of every item state struct, and the initial state of each item type.
#include "world_state/item_state_fields.h"

#include "campaign/definitions.h"
#include "support/error_chain.h"
#include "world_state/field_table.h"
#include "world_state/item_in_play_json.h"
#include "world_state/room_state.h"
#include "world_state/type_predicates.h"

#include <cassert>

namespace tw {

// Records nested inside state fields.

template <> struct JsonRecord<Times> {
    // The array is a function-local static, so it is set up once and lives until the program ends;
    // the returned FieldTable can then be used long after this call. The other fieldTable
    // functions here follow the same pattern.
    static FieldTable<Times> fieldTable() {
        static const FieldEntry<Times> table[] = {field<Times, &Times::x>("x"), field<Times, &Times::y>("y"),
                                                  field<Times, &Times::z>("z")};
        return table;
    }
};

template <> struct JsonRecord<Disappearing> {
    static FieldTable<Disappearing> fieldTable() {
        // Each entry ties a member pointer to the name the field has in JSON. The string is the
        // saved format: renaming the member is free, but changing the string changes what is
        // written and which names are recognised on reading.
        static const FieldEntry<Disappearing> table[] = {field<Disappearing, &Disappearing::on>("on"),
                                                         field<Disappearing, &Disappearing::byType>("byType")};
        return table;
    }
};

template <> struct JsonRecord<ActedOnAt> {
    static FieldTable<ActedOnAt> fieldTable() {
        static const FieldEntry<ActedOnAt> table[] = {
            field<ActedOnAt, &ActedOnAt::roomTime>("roomTime"), field<ActedOnAt, &ActedOnAt::by>("by"),
            field<ActedOnAt, &ActedOnAt::actedInXY>("actedInXY"), field<ActedOnAt, &ActedOnAt::actedInZ>("actedInZ")};
        return table;
    }
};

template <> struct JsonRecord<CollidedWith> {
    static FieldTable<CollidedWith> fieldTable() {
        static const FieldEntry<CollidedWith> table[] = {field<CollidedWith, &CollidedWith::roomTime>("roomTime"),
                                                         field<CollidedWith, &CollidedWith::by>("by")};
        return table;
    }
};

template <> struct JsonRecord<LatentMovement> {
    static FieldTable<LatentMovement> fieldTable() {
        static const FieldEntry<LatentMovement> table[] = {
            field<LatentMovement, &LatentMovement::startAtRoomTime>("startAtRoomTime"),
            field<LatentMovement, &LatentMovement::endAtRoomTime>("endAtRoomTime"),
            field<LatentMovement, &LatentMovement::velocity>("velocity"),
            field<LatentMovement, &LatentMovement::fromStandingOn>("fromStandingOn")};
        return table;
    }
};

template <> struct JsonRecord<Teleporting> {
    static FieldTable<Teleporting> fieldTable() {
        static const FieldEntry<Teleporting> table[] = {
            field<Teleporting, &Teleporting::phase>("phase"), field<Teleporting, &Teleporting::otherRoom>("otherRoom"),
            field<Teleporting, &Teleporting::startRoomTime>("startRoomTime")};
        return table;
    }
};

/// An emitter's `emits`: its type and configuration as written, read again into a definition when loaded.
template <> struct JsonCodec<EmittedDefinition> {
    // Always present, so an emitter's `emits` is written even when it holds no definition; write()
    // then gives the type with an empty config object.
    static bool present(const EmittedDefinition&) { return true; }
    // The config written is the raw JSON the definition was read from, not its typed config. A
    // change made to the typed config alone would therefore not appear in the output.
    static Json write(const EmittedDefinition& v) {
        return {{"type", std::string(itemTypeName(v.type))},
                {"config", v.definition && v.definition->rawConfig ? *v.definition->rawConfig : Json::object()}};
    }
    static void read(EmittedDefinition& v, const Json& j) {
        if (!j.is_object()) {
            throwFieldShape("a record", j);
        }
        // A record without a type keeps the type already held in v, so one that gives just a
        // config is read as a new configuration for the same type of item.
        const ItemType type = j.contains("type") ? readValue<ItemType>(j["type"]) : v.type;
        if (!isDefinitionType(type)) {
            throwFieldShape("a definition type", j["type"]);
        }
        // The whole value is replaced, and only after parsing has succeeded: if
        // parseEmittedDefinition throws, v keeps its earlier definition. A missing config is read
        // as an empty object, not as the config v had before.
        v = parseEmittedDefinition(type, j.contains("config") ? j["config"] : Json::object(), "config");
    }
};

/// Velocities are an object of the components present.
Json VelsCodec::write(const Vels& v) {
    // Walks the kinds by number from 0 to velocityKindCount - 1, so the enumerators have to be
    // contiguous from zero for none to be skipped. The keys come from enumName and read() looks
    // them up with parseEnum, so the two must agree on the spelling.
    Json out = Json::object();
    for (int k = 0; k < velocityKindCount; ++k) {
        const auto kind = static_cast<VelocityKind>(k);
        // A component that is present but zero is still written, which keeps "has a walking
        // velocity of zero" distinct from "has no walking velocity" in the saved state.
        if (v.has(kind)) {
            out[std::string(enumName(kind))] = JsonCodec<Xyz>::write(v.get(kind));
        }
    }
    return out;
}

void VelsCodec::read(Vels& v, const Json& j) {
    if (!j.is_object()) {
        throwFieldShape("a record of velocities", j);
    }
    // Starts from an empty set, so the record replaces the velocities as a whole. Merging a record
    // with just `walking` into an item that had `gravity` and `walking` leaves it with `walking`
    // alone; the gravity component becomes absent, not zero.
    v = Vels{};
    for (const auto& [name, value] : j.items()) {
        const auto kind = parseEnum<VelocityKind>(name);
        // A name that is no velocity kind is an error rather than being ignored, so a misspelt
        // component in a room's data is reported instead of leaving the item without that
        // velocity.
        if (!kind) {
            throw std::runtime_error("unknown velocity " + name);
        }
        Xyz velocity;
        JsonCodec<Xyz>::read(velocity, value);
        v.set(*kind, velocity);
    }
}

namespace {

/// Written only when set, so ordinary items do not carry it.
struct TrueOnlyCodec {
    // Because false is left out of the record, merging cannot tell "false" from "not mentioned": a
    // state in which the flag is already true keeps it when the merged record lacks the field. An
    // explicit false in the record does clear it.
    static bool present(bool v) { return v; }
    static Json write(bool v) { return v; }
    static void read(bool& v, const Json& j) { JsonCodec<bool>::read(v, j); }
};

/// The carried item is saved whole, or null.
struct CarriedItemCodec {
    static bool present(const CarriedItem&) { return true; }
    // Goes through the same conversion as an item in play, so the carried item's own state is
    // nested inside its carrier's record. Empty hands are written as an explicit null, which
    // read() needs in order to clear an item the state already holds.
    static Json write(const CarriedItem& v) { return v ? itemInPlayToJson(*v) : Json(nullptr); }
    static void read(CarriedItem& v, const Json& j) {
        if (j.is_null()) {
            v.reset();
        } else {
            v = CarriedItem(itemInPlayFromJson(j));
        }
    }
};

// These fields belong to every item whatever its type. Reading tries this table first and stops at
// the first match, while writing puts all the tables' fields into one JSON object. A name used
// here must therefore not be used again in freeFields or in a type's own flat fields: the later
// value would overwrite this one on saving and never be reached on loading.
FieldTable<ItemState> commonFields() {
    using S = ItemState;
    static const FieldEntry<S> table[] = {
        field<S, &S::box>("box"),
        field<S, &S::movedOrResizedOnProgression>("movedOrResizedOnProgression"),
        field<S, &S::expires, NullableCodec<double>>("expires"),
        field<S, &S::stoodOnBy>("stoodOnBy"),
        field<S, &S::stoodOnByReadOnly, TrueOnlyCodec>("stoodOnByReadOnly"),
        field<S, &S::disappearing, NullableCodec<Disappearing>>("disappearing"),
        field<S, &S::switchedAtRoomTime>("switchedAtRoomTime"),
        field<S, &S::switchedSetting>("switchedSetting"),
        field<S, &S::stoodOnUntilRoomTime>("stoodOnUntilRoomTime"),
        field<S, &S::actedOnAt>("actedOnAt"),
        field<S, &S::vels, VelsCodec>("vels"),
        field<S, &S::createdByEmitter>("createdByEmitter"),
    };
    return table;
}

// Used only when the state has its free part; for other items these names count as unknown fields.
// The two references are saved under names that differ from their members: `standingOn` is
// `standingOnItemId` in JSON and `previousStandingOn` is `previousStandingOnItemId`.
// itemStateToJson turns handles into names before this table is written, and mergeItemStateJson
// binds them again after it is read.
FieldTable<FreeItemState> freeFields() {
    using S = FreeItemState;
    static const FieldEntry<S> table[] = {
        field<S, &S::latentMovement>("latentMovement"),
        field<S, &S::collidedWith>("collidedWith"),
        field<S, &S::controlledWithJoystickAtRoomTime>("controlledWithJoystickAtRoomTime"),
        field<S, &S::standingOn, NullableRefCodec>("standingOnItemId"),
        field<S, &S::standingOnUntilRoomTime>("standingOnUntilRoomTime"),
        field<S, &S::previousStandingOn, NullableRefCodec>("previousStandingOnItemId"),
        field<S, &S::wouldPickUpNext>("wouldPickUpNext"),
    };
    return table;
}

} // namespace

// The type-specific parts.

template <> struct JsonRecord<PlayableFields> {
    // Shared by the three character states. The entries are written flat beside the common and
    // free fields, so a name added here must clash with neither those nor the single characters'
    // own tables below.
    static FieldTable<PlayableFields> fieldTable() {
        using S = PlayableFields;
        static const FieldEntry<S> table[] = {
            field<S, &S::action>("action"),
            field<S, &S::jumped>("jumped"),
            field<S, &S::jumpStartZ>("jumpStartZ"),
            field<S, &S::teleporting, NullableCodec<Teleporting>>("teleporting"),
            field<S, &S::autoWalk>("autoWalk"),
            field<S, &S::facing>("facing"),
            field<S, &S::visualFacingVector>("visualFacingVector"),
            field<S, &S::walkStartFacing>("walkStartFacing"),
            field<S, &S::walkDistance>("walkDistance"),
            field<S, &S::stoppedWalkingAtGameTime>("stoppedWalkingAtGameTime"),
            field<S, &S::stoppedWalkingSpeed>("stoppedWalkingSpeed"),
        };
        return table;
    }
};

template <> struct JsonRecord<TibbitFields> {
    // Flat in the record of a lone tibbit, but nested under `tibbit` for the joined character.
    // Names such as `lives` and `gameTime` also occur in the table of WendleFields, which is why
    // the two sets cannot share one flat record.
    static FieldTable<TibbitFields> fieldTable() {
        using S = TibbitFields;
        static const FieldEntry<S> table[] = {
            field<S, &S::hasHooter>("hasHooter"),
            field<S, &S::doughnuts, CountCodec>("doughnuts"),
            field<S, &S::fastStepsStartedAtDistance>("fastStepsStartedAtDistance"),
            field<S, &S::gameWalkDistance>("gameWalkDistance"),
            field<S, &S::lives, CountCodec>("lives"),
            field<S, &S::gameTime>("gameTime"),
            field<S, &S::shieldCollectedAt>("shieldCollectedAt"),
            field<S, &S::lastDiedAt>("lastDiedAt"),
            field<S, &S::switchedToAt>("switchedToAt"),
        };
        return table;
    }
};

template <> struct JsonRecord<WendleFields> {
    // Flat in the record of a lone wendle and nested under `wendle` for the joined character.
    // `isBigJump` is not here because it is a member of WendleState itself; writePart, readPart
    // and partAssignment each handle it separately.
    static FieldTable<WendleFields> fieldTable() {
        using S = WendleFields;
        static const FieldEntry<S> table[] = {
            field<S, &S::hasBag>("hasBag"),
            field<S, &S::bigJumps>("bigJumps"),
            field<S, &S::carrying, CarriedItemCodec>("carrying"),
            field<S, &S::lives, CountCodec>("lives"),
            field<S, &S::gameTime>("gameTime"),
            field<S, &S::shieldCollectedAt>("shieldCollectedAt"),
            field<S, &S::lastDiedAt>("lastDiedAt"),
            field<S, &S::switchedToAt>("switchedToAt"),
        };
        return table;
    }
};

template <> struct JsonRecord<MonsterState> {
    static FieldTable<MonsterState> fieldTable() {
        using S = MonsterState;
        static const FieldEntry<S> table[] = {
            field<S, &S::activated>("activated"),
            field<S, &S::everActivated>("everActivated"),
            field<S, &S::timeOfLastDirectionChange>("timeOfLastDirectionChange"),
            field<S, &S::facing>("facing"),
            field<S, &S::busyLickingDoughnutsOffFace>("busyLickingDoughnutsOffFace"),
            field<S, &S::durationOfTouch>("durationOfTouch"),
        };
        return table;
    }
};

template <> struct JsonRecord<MovingPlatformState> {
    static FieldTable<MovingPlatformState> fieldTable() {
        using S = MovingPlatformState;
        static const FieldEntry<S> table[] = {
            field<S, &S::activated>("activated"), field<S, &S::everActivated>("everActivated"),
            field<S, &S::facing>("facing"), field<S, &S::durationOfTouch>("durationOfTouch")};
        return table;
    }
};

template <> struct JsonRecord<CharlesState> {
    static FieldTable<CharlesState> fieldTable() {
        using S = CharlesState;
        static const FieldEntry<S> table[] = {field<S, &S::facing>("facing"), field<S, &S::activated>("activated")};
        return table;
    }
};

template <> struct JsonRecord<SwitchState> {
    static FieldTable<SwitchState> fieldTable() {
        using S = SwitchState;
        static const FieldEntry<S> table[] = {field<S, &S::setting>("setting"),
                                              field<S, &S::lastToggledAtRoomTime>("lastToggledAtRoomTime")};
        return table;
    }
};

template <> struct JsonRecord<ButtonState> {
    static FieldTable<ButtonState> fieldTable() {
        static const FieldEntry<ButtonState> table[] = {field<ButtonState, &ButtonState::pressed>("pressed")};
        return table;
    }
};

template <> struct JsonRecord<TimerState> {
    static FieldTable<TimerState> fieldTable() {
        using S = TimerState;
        static const FieldEntry<S> table[] = {
            field<S, &S::period>("period"),
            field<S, &S::delay>("delay"),
            field<S, &S::initialSetting>("initialSetting"),
            field<S, &S::lastFiredAtRoomTime>("lastFiredAtRoomTime"),
            field<S, &S::setting>("setting"),
            field<S, &S::activated>("activated"),
        };
        return table;
    }
};

template <> struct JsonRecord<LiftState> {
    static FieldTable<LiftState> fieldTable() {
        using S = LiftState;
        static const FieldEntry<S> table[] = {field<S, &S::bottom>("bottom"), field<S, &S::top>("top"),
                                              field<S, &S::direction>("direction")};
        return table;
    }
};

template <> struct JsonRecord<TeleporterState> {
    // Serves both teleporters and portable teleporters, since fillDefaultItemState gives the two
    // types the same alternative. A portable one has no value for `activatedOnStoreValue` or
    // `times`, as initialiseFromConfig leaves both empty.
    static FieldTable<TeleporterState> fieldTable() {
        using S = TeleporterState;
        static const FieldEntry<S> table[] = {
            field<S, &S::toRoom>("toRoom"),         field<S, &S::toItemId>("toItemId"),
            field<S, &S::toPosition>("toPosition"), field<S, &S::activatedOnStoreValue>("activatedOnStoreValue"),
            field<S, &S::times>("times"),
        };
        return table;
    }
};

template <> struct JsonRecord<JoystickState> {
    static FieldTable<JoystickState> fieldTable() {
        static const FieldEntry<JoystickState> table[] = {
            field<JoystickState, &JoystickState::lastPushDirection>("lastPushDirection")};
        return table;
    }
};

template <> struct JsonRecord<ConveyorState> {
    static FieldTable<ConveyorState> fieldTable() {
        using S = ConveyorState;
        static const FieldEntry<S> table[] = {field<S, &S::direction>("direction"), field<S, &S::speed>("speed"),
                                              field<S, &S::times>("times"), field<S, &S::disabled>("disabled")};
        return table;
    }
};

template <> struct JsonRecord<EmitterState> {
    // `emits` goes through JsonCodec<EmittedDefinition>, so a saved emitter carries the type and
    // raw config of what it emits and can be restored without looking up its room definition.
    static FieldTable<EmitterState> fieldTable() {
        using S = EmitterState;
        static const FieldEntry<S> table[] = {
            field<S, &S::emits>("emits"),
            field<S, &S::period>("period"),
            field<S, &S::delay>("delay"),
            field<S, &S::maximum, NullableCodec<double>>("maximum"),
            field<S, &S::maximumAtOnce>("maximumAtOnce"),
            field<S, &S::lastEmittedAtRoomTime>("lastEmittedAtRoomTime"),
            field<S, &S::quantityEmitted>("quantityEmitted"),
            field<S, &S::playerInsideAtRoomTime>("playerInsideAtRoomTime"),
        };
        return table;
    }
};

template <> struct JsonRecord<LampState> {
    static FieldTable<LampState> fieldTable() {
        using S = LampState;
        static const FieldEntry<S> table[] = {field<S, &S::activated>("activated"),
                                              field<S, &S::firstBeam>("firstBeam")};
        return table;
    }
};

template <> struct JsonRecord<LightBeamState> {
    static FieldTable<LightBeamState> fieldTable() {
        using S = LightBeamState;
        static const FieldEntry<S> table[] = {field<S, &S::end>("end"), field<S, &S::next>("next")};
        return table;
    }
};

template <> struct JsonRecord<MirrorState> {
    static FieldTable<MirrorState> fieldTable() {
        using S = MirrorState;
        static const FieldEntry<S> table[] = {
            field<S, &S::orientation>("orientation"),
            field<S, &S::lastFlippedAtRoomTime>("lastFlippedAtRoomTime"),
            field<S, &S::flipDirection>("flipDirection"),
            field<S, &S::flippedAtRoomTime>("flippedAtRoomTime"),
        };
        return table;
    }
};

template <> struct JsonRecord<DeadlyBlockState> {
    static FieldTable<DeadlyBlockState> fieldTable() {
        static const FieldEntry<DeadlyBlockState> table[] = {
            field<DeadlyBlockState, &DeadlyBlockState::disabled>("disabled")};
        return table;
    }
};

template <> struct JsonRecord<SoundEffectState> {
    static FieldTable<SoundEffectState> fieldTable() {
        static const FieldEntry<SoundEffectState> table[] = {
            field<SoundEffectState, &SoundEffectState::played>("played")};
        return table;
    }
};

namespace {

// Writing and reading one TypeState alternative. Most are a single table; the characters combine the shared
// playable fields with their own, the joined character keeping each one's fields in a nested record.

template <class Part> void writePart(const Part& part, Json& out) {
    // The general case, for a part described wholly by its JsonRecord table. The non-template
    // overloads below win over this template for monostate and the three character states. A new
    // state type needs either a JsonRecord specialisation or overloads of its own, plus a branch
    // in partAssignment if it is not a single table.
    writeFields<Part>(JsonRecord<Part>::fieldTable(), part, out);
}
template <class Part> bool readPart(Part& part, std::string_view name, const Json& value) {
    return readField<Part>(JsonRecord<Part>::fieldTable(), part, name, value);
}

void writePart(const std::monostate&, Json&) {}
// Types without fields of their own hold monostate. Returning false tells the caller that the name
// was not recognised, which mergeItemStateJson turns into its "has no state field" error.
bool readPart(std::monostate&, std::string_view, const Json&) {
    return false;
}

void writePart(const TibbitState& part, Json& out) {
    writePart(part.playable, out);
    writePart(part.tibbit, out);
}
bool readPart(TibbitState& part, std::string_view name, const Json& value) {
    // Returning true means that the name was found and its value read; false means no table knows
    // it. The second part is tried only when the first does not have the field, so each value
    // lands in one place.
    return readPart(part.playable, name, value) || readPart(part.tibbit, name, value);
}

void writePart(const WendleState& part, Json& out) {
    writePart(part.playable, out);
    writePart(part.wendle, out);
    // Written directly because the flag belongs to neither nested part. It is written when false
    // too, unlike the fields that use TrueOnlyCodec.
    out["isBigJump"] = part.isBigJump;
}
bool readPart(WendleState& part, std::string_view name, const Json& value) {
    // Reads the flag through a one-entry table instead of taking it from the JSON directly, so a
    // value of the wrong shape fails in the same way as for any other field. The immediately
    // called lambda is there to give the static array a place inside the argument list.
    if (name == "isBigJump") {
        return readField<WendleState>(
            [] {
                static const FieldEntry<WendleState> table[] = {
                    field<WendleState, &WendleState::isBigJump>("isBigJump")};
                return FieldTable<WendleState>(table);
            }(),
            part, name, value);
    }
    return readPart(part.playable, name, value) || readPart(part.wendle, name, value);
}

void writePart(const TibbitWendleState& part, Json& out) {
    writePart(part.playable, out);
    // The two characters are kept apart in nested records because their tables share names: both
    // have `lives`, `gameTime`, `shieldCollectedAt`, `lastDiedAt` and `switchedToAt`. Written
    // flat, the second character's lives would replace the first's.
    out["tibbit"] = JsonCodec<TibbitFields>::write(part.tibbit);
    out["wendle"] = JsonCodec<WendleFields>::write(part.wendle);
}
bool readPart(TibbitWendleState& part, std::string_view name, const Json& value) {
    // These two names have no entry in a field table, so the field name has to be added to the
    // error by hand. A failure with the text E inside the wendle record comes out as "field
    // wendle: E", which tells a reader which character's `lives` was at fault.
    try {
        if (name == "tibbit") {
            JsonCodec<TibbitFields>::read(part.tibbit, value);
            return true;
        }
        if (name == "wendle") {
            JsonCodec<WendleFields>::read(part.wendle, value);
            return true;
        }
    } catch (const std::exception& e) {
        throw std::runtime_error("field " + std::string(name) + ": " + e.what());
    }
    // Outside the try because this call reads through a field table. Whatever it throws passes on
    // without a second prefix.
    return readPart(part.playable, name, value);
}

// The same, for a state patch: what assigns the named field of the part, or empty when the part has no such field.

template <class Outer, class Inner, class Member>
FieldAssignment<Outer> lifted(FieldAssignment<Inner> assign, Member member) {
    // An empty assignment must stay empty. Callers test the result to see whether the field
    // exists, and wrapping an empty one in the lambda below would make an unknown field look as if
    // it had been found.
    if (!assign) {
        return {};
    }
    // Turns an assignment to a nested part into one to the state that contains it: for a Tibbit
    // state, an assignment to PlayableFields becomes one that selects `playable` first. The lambda
    // owns the inner assignment and a copy of the member pointer, so it does not depend on this
    // call's arguments.
    return [assign = std::move(assign), member](Outer& outer) { assign(outer.*member); };
}

// The counterpart of the readPart overloads: the same names in the same order, but the value is
// read now and stored later. The two must be kept in step. A field added to one of the character
// overloads of readPart and not here would load from a saved game yet be refused in a `leftState`
// or `rightState`.
template <class Part> FieldAssignment<Part> partAssignment(std::string_view name, const Json& value) {
    if constexpr (std::is_same_v<Part, std::monostate>) {
        return {};
    } else if constexpr (std::is_same_v<Part, TibbitState>) {
        // The test matters: an empty result means that the playable fields lack the name, and the
        // search has to go on to the character's own fields.
        if (auto assign = lifted<Part>(partAssignment<PlayableFields>(name, value), &Part::playable)) {
            return assign;
        }
        return lifted<Part>(partAssignment<TibbitFields>(name, value), &Part::tibbit);
    } else if constexpr (std::is_same_v<Part, WendleState>) {
        if (name == "isBigJump") {
            static const FieldEntry<Part> table[] = {field<Part, &Part::isBigJump>("isBigJump")};
            return readFieldAssignment<Part>(table, name, value);
        }
        if (auto assign = lifted<Part>(partAssignment<PlayableFields>(name, value), &Part::playable)) {
            return assign;
        }
        return lifted<Part>(partAssignment<WendleFields>(name, value), &Part::wendle);
    } else if constexpr (std::is_same_v<Part, TibbitWendleState>) {
        // Adds the same "field tibbit: " or "field wendle: " prefix as readPart does, so a bad
        // record gives the same kind of message whether it is merged at once or read into a patch.
        try {
            if (name == "tibbit") {
                return lifted<Part>(JsonCodec<TibbitFields>::assignment(value), &Part::tibbit);
            }
            if (name == "wendle") {
                return lifted<Part>(JsonCodec<WendleFields>::assignment(value), &Part::wendle);
            }
        } catch (const std::exception& e) {
            throw std::runtime_error("field " + std::string(name) + ": " + e.what());
        }
        return lifted<Part>(partAssignment<PlayableFields>(name, value), &Part::playable);
    } else {
        return readFieldAssignment<Part>(JsonRecord<Part>::fieldTable(), name, value);
    }
}

/// What assigns the named field to a state of the type, found as mergeItemStateJson finds it; empty when the
/// type has no such field.
StatePatch::Assignment stateFieldAssignment(const ItemState& ofType, std::string_view name, const Json& value) {
    if (auto assign = readFieldAssignment<ItemState>(commonFields(), name, value)) {
        return assign;
    }
    // The sample state stands in for every item of its type: if it has no free part, no item of
    // the type has one, and the free field names go on to the type's own fields and end as
    // unknown.
    if (ofType.free) {
        if (auto assign = readFieldAssignment<FreeItemState>(freeFields(), name, value)) {
            // Dereferences the free part of the target without testing it. That relies on the
            // patch being applied to an item of the type it was parsed for, whose default state
            // has a free part.
            return [assign = std::move(assign)](ItemState& state) { assign(*state.free); };
        }
    }
    // The visit only finds out which alternative the type uses; the values held in `ofType` are
    // not read. The returned lambda fixes that alternative, so it has to find the same one in the
    // state it is applied to, as the assertion checks.
    return std::visit(
        [&](const auto& part) -> StatePatch::Assignment {
            using Part = std::decay_t<decltype(part)>;
            auto assign = partAssignment<Part>(name, value);
            if (!assign) {
                return {};
            }
            return [assign = std::move(assign)](ItemState& state) {
                auto* target = std::get_if<Part>(&state.typeState);
                assert(target && "a state patch was applied to an item of another type");
                assign(*target);
            };
        },
        ofType.typeState);
}

} // namespace

StatePatch parseStatePatch(ItemType type, const Json& record) {
    if (!record.is_object()) {
        throw std::runtime_error("a state record must be a record, not " + record.dump());
    }
    // A throwaway state that shows the shape of the type: whether it has a free part and which
    // TypeState alternative it holds. No item is needed, so patches can be read while definitions
    // are loaded.
    const ItemState ofType = defaultItemState(type);
    std::vector<StatePatch::Assignment> assignments;
    for (const auto& entry : record.items()) {
        auto assign = stateFieldAssignment(ofType, entry.key(), entry.value());
        // Unknown fields are found here, when the record is read, and not when the patch is
        // applied. The patch is built only after each entry has passed, so a bad record gives no
        // patch at all rather than a partial one.
        if (!assign) {
            throw std::runtime_error("items of type " + std::string(itemTypeName(type)) + " have no state field " +
                                     entry.key());
        }
        assignments.push_back(std::move(assign));
    }
    return StatePatch(std::move(assignments));
}

void readStatePatches(ItemConfig& config) {
    std::visit(
        [](auto& typed) {
            // Picks out the config types that have a `modifies` member at compile time. A new
            // config type with such a member is handled without a change here, and for the others
            // the lambda body is empty.
            if constexpr (requires { typed.modifies; }) {
                for (std::size_t i = 0; i < typed.modifies.size(); ++i) {
                    ModificationRecord& record = typed.modifies[i];
                    const auto read = [&](const char* name, const std::shared_ptr<const Json>& state) {
                        try {
                            // The patch is parsed for the type the modification expects to act on,
                            // not for the type of the switch, button or timer that owns the
                            // record.
                            return std::make_shared<const StatePatch>(parseStatePatch(record.expectType, *state));
                        } catch (const std::exception&) {
                            // Called inside the handler, while the original exception is still
                            // current and can be kept as the cause. The index counts from zero: a
                            // bad `rightState` in the second record is reported as "rightState of
                            // modification 1".
                            throwWithCause(std::string(name) + " of modification " + std::to_string(i));
                        }
                    };
                    // Either side may be missing. Its patch pointer is then left as it was, and
                    // the raw JSON state stays in the record beside the patch.
                    if (record.leftState) {
                        record.leftPatch = read("leftState", record.leftState);
                    }
                    if (record.rightState) {
                        record.rightPatch = read("rightState", record.rightState);
                    }
                }
            }
        },
        config);
}

ItemState defaultItemState(ItemType type) {
    ItemState state;
    fillDefaultItemState(state, type);
    return state;
}

// Builds the state in layers: the free part and its velocities, then velocities shared by groups
// of types, then the type's own alternative. The tests are independent, so one item can collect
// several components; a free type that also walks ends with gravity, movingFloor and walking.
// Nothing is cleared first, which is why the state must still be as default-constructed.
void fillDefaultItemState(ItemState& state, ItemType type) {
    const Xyz zero;
    if (isFreeItemType(type)) {
        state.free.emplace();
        // Set to zero rather than left out, so the item has these components from the start and
        // they appear in its saved velocities.
        state.vels.set(VelocityKind::gravity, zero);
        state.vels.set(VelocityKind::movingFloor, zero);
        switch (type) {
        case ItemType::portableBlock:
        case ItemType::spring:
        case ItemType::sceneryPlayer:
        case ItemType::sceneryCrown:
        case ItemType::portableTeleporter:
        case ItemType::monster:
        case ItemType::slidingBlock:
        case ItemType::pickup:
            // The listed types start with an explicit false; any other free type keeps the value a
            // fresh FreeItemState has.
            state.free->wouldPickUpNext = false;
            break;
        default:
            break;
        }
    }
    if (isSlidingType(type)) {
        state.vels.set(VelocityKind::sliding, zero);
    }
    if (type == ItemType::monster || type == ItemType::movingPlatform || isCharacterType(type)) {
        state.vels.set(VelocityKind::walking, zero);
    }
    // Chooses the alternative that the rest of the code expects for the type. initialiseFromConfig
    // uses std::get on several of these, which throws when another alternative is held, and the
    // field tables used for reading and saving follow from the same choice. A new type with fields
    // of its own needs a case here.
    switch (type) {
    case ItemType::tibbit:
        state.typeState.emplace<TibbitState>();
        break;
    case ItemType::wendle:
        state.typeState.emplace<WendleState>();
        break;
    case ItemType::tibbitWendle:
        state.typeState.emplace<TibbitWendleState>();
        break;
    case ItemType::monster:
        state.typeState.emplace<MonsterState>();
        break;
    case ItemType::movingPlatform:
        state.typeState.emplace<MovingPlatformState>();
        break;
    case ItemType::charles:
        state.typeState.emplace<CharlesState>();
        break;
    case ItemType::switchItem:
        state.typeState.emplace<SwitchState>();
        break;
    case ItemType::button:
        state.typeState.emplace<ButtonState>();
        break;
    case ItemType::timer:
        state.typeState.emplace<TimerState>();
        break;
    case ItemType::lift:
        state.typeState.emplace<LiftState>();
        state.vels.set(VelocityKind::lift, zero);
        break;
    case ItemType::teleporter:
    case ItemType::portableTeleporter:
        state.typeState.emplace<TeleporterState>();
        break;
    case ItemType::joystick:
        state.typeState.emplace<JoystickState>();
        break;
    case ItemType::conveyor:
        state.typeState.emplace<ConveyorState>();
        break;
    case ItemType::emitter:
        state.typeState.emplace<EmitterState>();
        break;
    case ItemType::lamp:
        state.typeState.emplace<LampState>();
        break;
    case ItemType::lightBeam:
        state.typeState.emplace<LightBeamState>();
        break;
    case ItemType::mirror:
        state.typeState.emplace<MirrorState>();
        break;
    case ItemType::deadlyBlock:
        state.typeState.emplace<DeadlyBlockState>();
        break;
    case ItemType::soundEffect:
        state.typeState.emplace<SoundEffectState>();
        break;
    case ItemType::firedDoughnut:
        // A fired doughnut has no alternative of its own; what sets it apart is in the common
        // fields. It disappears on touch with no list of types, whereas a pickup gets a list from
        // pickupTakers. Its velocity stays zero until initialiseFromConfig sets it.
        state.disappearing = Disappearing{DisappearOn::touch, std::nullopt};
        state.vels.set(VelocityKind::fired, zero);
        break;
    default:
        break;
    }
}

namespace {

// Expects references that are already names, hence its use on an unbound copy by itemStateToJson.
// All three groups of fields go into one flat object.
Json namedStateToJson(const ItemState& state) {
    Json out = Json::object();
    writeFields<ItemState>(commonFields(), state, out);
    if (state.free) {
        writeFields<FreeItemState>(freeFields(), *state.free, out);
    }
    std::visit([&](const auto& part) { writePart(part, out); }, state.typeState);
    return out;
}

} // namespace

Json itemStateToJson(const ItemInPlay& item) {
    const RoomItems* room = item.membership.owner();
    // An item that is in no room has no handles to translate, so its state is written as it
    // stands.
    if (!room) {
        return namedStateToJson(item.state);
    }
    // References within the room are handles; the saved form names them, so a copy is named first.
    ItemInPlay named;
    named.type = item.type;
    named.state = item.state;
    // Unbinding works on the copy, so the item in play keeps its handles and saving does not
    // disturb the running room.
    room->unbindRefs(named);
    return namedStateToJson(named.state);
}

void mergeItemStateJson(ItemInPlay& item, const Json& record) {
    if (!record.is_object()) {
        throw std::runtime_error("state of item " + item.id + " is not a record: " + record.dump());
    }
    for (const auto& entry : record.items()) {
        // Named copies rather than a structured binding: clang before 16 cannot capture bindings in lambdas.
        const std::string& name = entry.key();
        const Json& value = entry.value();
        // The order of the three attempts, common then free then type-specific, is the one
        // stateFieldAssignment uses. Each call reports whether it knew the name, and the loop
        // moves on at the first that did.
        if (readField<ItemState>(commonFields(), item.state, name, value)) {
            continue;
        }
        if (item.state.free && readField<FreeItemState>(freeFields(), *item.state.free, name, value)) {
            continue;
        }
        const bool read = std::visit([&](auto& part) { return readPart(part, name, value); }, item.state.typeState);
        if (!read) {
            throw std::runtime_error("item " + item.id + " of type " + std::string(itemTypeName(item.type)) +
                                     " has no state field " + name);
        }
    }
    // The record gives references as item names, so they are bound to handles once all its fields
    // are in. An item that is not yet in a room keeps the names.
    if (const RoomItems* room = item.membership.owner()) {
        room->bindRefs(item);
    }
}

} // namespace tw

namespace tw {

std::unique_ptr<ItemInPlay> newItemInPlay(std::string id, ItemType type, const Box& box) {
    auto item = std::make_unique<ItemInPlay>();
    item->id = std::move(id);
    item->type = type;
    // Runs on the state that make_unique has just created, which meets the precondition of
    // fillDefaultItemState. The box is assigned separately because no default depends on it. The
    // caller owns the result; nothing here enters it in a room.
    fillDefaultItemState(item->state, type);
    item->state.box = box;
    return item;
}

} // namespace tw
