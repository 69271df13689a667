// Codecs of the shared value types used by every field table.
#include "world_state/field_table.h"

#include <functional>

namespace tw {

// Turns vectors, boxes, id sets, references, directions and item types into JSON and back for the
// field tables. Readers check the shape first and report a mismatch by throwing from here with the
// offending JSON in the text; readField then puts the field's name in front. Both kinds of set
// share one reader, and the vectors and boxes share one for their numbers.
void throwFieldShape(std::string_view expected, const Json& got) {
    throw std::runtime_error("expected " + std::string(expected) + ", got " + got.dump());
}

const Json& requiredMember(const Json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) {
        throw std::runtime_error(std::string("missing ") + name);
    }
    // Refers into `object`, so it is valid only as long as that JSON lives unchanged.
    return *found;
}

Json JsonCodec<Xyz>::write(const Xyz& v) {
    return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}};
}

namespace {
// Only a missing member falls back. One that is present but null fails, unlike in the codec for
// plain doubles, which reads null as minus infinity.
double numberMember(const Json& j, const char* name, double fallback) {
    const auto found = j.find(name);
    if (found == j.end()) {
        return fallback;
    }
    if (!found->is_number()) {
        throwFieldShape(std::string("a number for ") + name, *found);
    }
    return found->get<double>();
}
} // namespace

void JsonCodec<Xyz>::read(Xyz& v, const Json& j) {
    // A name becomes its direction's vector, and writing gives x, y and z, so the name does not
    // survive a round trip.
    if (j.is_string()) {
        const auto direction = parseDirection(j.get<std::string>());
        if (!direction) {
            throwFieldShape("a vector or a direction name", j);
        }
        v = directionVector(*direction);
        return;
    }
    if (!j.is_object()) {
        throwFieldShape("a vector", j);
    }
    // All three numbers are read before the assignment, so a bad member leaves `v` as it was.
    v = {numberMember(j, "x", 0), numberMember(j, "y", 0), numberMember(j, "z", 0)};
}

Json JsonCodec<Xy>::write(const Xy& v) {
    return Json{{"x", v.x}, {"y", v.y}};
}

void JsonCodec<Xy>::read(Xy& v, const Json& j) {
    if (!j.is_object()) {
        throwFieldShape("a vector", j);
    }
    v = {numberMember(j, "x", 0), numberMember(j, "y", 0)};
}

Json JsonCodec<Box>::write(const Box& v) {
    return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}, {"xd", v.xd}, {"yd", v.yd}, {"zd", v.zd}};
}

void JsonCodec<Box>::read(Box& v, const Json& j) {
    if (!j.is_object()) {
        throwFieldShape("a box", j);
    }
    v = {numberMember(j, "x", 0),  numberMember(j, "y", 0),  numberMember(j, "z", 0),
         numberMember(j, "xd", 0), numberMember(j, "yd", 0), numberMember(j, "zd", 0)};
}

Json JsonCodec<IdSet>::write(const IdSet& v) {
    Json out = Json::object();
    for (const auto& id : v) {
        out[id] = true;
    }
    return out;
}

namespace {

/// The ids of a set written as an object of id to true, in order; ids marked anything else are left out.
void readIdObject(const Json& j, const std::function<void(const std::string&)>& insert) {
    if (!j.is_object()) {
        throwFieldShape("a set of ids", j);
    }
    for (const auto& [id, member] : j.items()) {
        // Other values are skipped without an error: {"a": true, "b": false, "c": 1} yields just
        // a.
        if (member.is_boolean() && member.get<bool>()) {
            insert(id);
        }
    }
}

} // namespace

void JsonCodec<IdSet>::read(IdSet& v, const Json& j) {
    // Reading replaces the set rather than adding to it. The clearing comes before the shape
    // check, so a failed read leaves it empty.
    v.clear();
    readIdObject(j, [&](const std::string& id) { v.insert(id); });
}

Json JsonCodec<ItemRef>::write(const ItemRef& v) {
    const std::string* id = v.unboundId();
    // The null shows up in saves through NullableRefCodec; the plain codec's `present` leaves an
    // empty reference out.
    return id ? Json(*id) : Json(nullptr);
}

void JsonCodec<ItemRef>::read(ItemRef& v, const Json& j) {
    if (j.is_null()) {
        v.reset();
    } else if (j.is_string()) {
        v = ItemRef::named(j.get<std::string>());
    } else {
        throwFieldShape("an item id", j);
    }
}

Json JsonCodec<ItemRefSet>::write(const ItemRefSet& v) {
    Json out = Json::object();
    v.forEachRef([&](const ItemRef& ref) {
        // A reference without an unbound id adds no key.
        if (const std::string* id = ref.unboundId()) {
            out[*id] = true;
        }
    });
    return out;
}

void JsonCodec<ItemRefSet>::read(ItemRefSet& v, const Json& j) {
    v.clear();
    readIdObject(j, [&](const std::string& id) { v.insert(ItemRef::named(id)); });
}

void JsonCodec<Direction>::read(Direction& v, const Json& j) {
    // A value that is not text is treated like an unknown name, so both give the same error and
    // leave `v` untouched.
    const auto direction = j.is_string() ? parseDirection(j.get<std::string>()) : std::nullopt;
    if (!direction) {
        throwFieldShape("a direction name", j);
    }
    v = *direction;
}

void JsonCodec<ItemType>::read(ItemType& v, const Json& j) {
    const auto type = j.is_string() ? parseItemType(j.get<std::string>()) : std::nullopt;
    if (!type) {
        throwFieldShape("an item type", j);
    }
    v = *type;
}

} // namespace tw
