// Field tables: for one state struct, each field's saved name with a reader and a writer, so that saving,
// loading and merging named records are written once per struct instead of once per field.
#pragma once

#include "campaign/definition_enums.h"
#include "campaign/geometry.h"
#include "campaign/item_type.h"
#include "support/json_text.h"
#include "world_state/id_set.h"
#include "world_state/item_ref.h"

#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tw {

/// How one value type is written to and read from JSON. `present` decides whether a field is written at all.
template <class T, class Enable = void> struct JsonCodec;

template <class S> struct FieldEntry {
    std::string_view name;
    bool (*present)(const S&);
    Json (*write)(const S&);
    /// Throws std::runtime_error on a value of the wrong shape.
    void (*read)(S&, const Json&);
};

template <class S> using FieldTable = std::span<const FieldEntry<S>>;

/// The entry for member `Member` of `S`, coded by `Codec` (by default the member type's codec).
template <class S, auto Member, class Codec = JsonCodec<std::remove_cvref_t<decltype(std::declval<S>().*Member)>>>
constexpr FieldEntry<S> field(std::string_view name) {
    return {name, [](const S& s) { return Codec::present(s.*Member); },
            [](const S& s) { return Codec::write(s.*Member); }, [](S& s, const Json& j) { Codec::read(s.*Member, j); }};
}

[[noreturn]] void throwFieldShape(std::string_view expected, const Json& got);

/// The member `name` of `object`; fails with "missing <name>" when it has none.
const Json& requiredMember(const Json& object, const char* name);

/// `j` read by its type's codec.
template <class T> T readValue(const Json& j) {
    T value{};
    JsonCodec<T>::read(value, j);
    return value;
}

/// Writes every present field of `s` into `object`, in table order.
template <class S> void writeFields(FieldTable<S> table, const S& s, Json& object) {
    for (const auto& entry : table) {
        if (entry.present(s)) {
            object[std::string(entry.name)] = entry.write(s);
        }
    }
}

/// Reads the field named `name` when the table has it; false when it does not. A bad value fails with the
/// field's name.
template <class S> bool readField(FieldTable<S> table, S& s, std::string_view name, const Json& value) {
    for (const auto& entry : table) {
        if (entry.name == name) {
            try {
                entry.read(s, value);
            } catch (const std::exception& e) {
                throw std::runtime_error("field " + std::string(name) + ": " + e.what());
            }
            return true;
        }
    }
    return false;
}

// Codecs of the plain value types.

template <> struct JsonCodec<double> {
    static bool present(double) { return true; }
    /// JSON has no infinities: minus infinity is written as null, as a browser would, and read back as such.
    static Json write(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
    static void read(double& v, const Json& j) {
        if (j.is_null()) {
            v = -std::numeric_limits<double>::infinity();
        } else if (j.is_number()) {
            v = j.get<double>();
        } else {
            throwFieldShape("a number", j);
        }
    }
};

template <> struct JsonCodec<std::int64_t> {
    static bool present(std::int64_t) { return true; }
    static Json write(std::int64_t v) { return v; }
    static void read(std::int64_t& v, const Json& j) {
        if (!j.is_number()) {
            throwFieldShape("a number", j);
        }
        v = static_cast<std::int64_t>(j.get<double>());
    }
};

template <> struct JsonCodec<bool> {
    static bool present(bool) { return true; }
    static Json write(bool v) { return v; }
    static void read(bool& v, const Json& j) {
        if (!j.is_boolean()) {
            throwFieldShape("true or false", j);
        }
        v = j.get<bool>();
    }
};

template <> struct JsonCodec<std::string> {
    static bool present(const std::string&) { return true; }
    static Json write(const std::string& v) { return v; }
    static void read(std::string& v, const Json& j) {
        if (!j.is_string()) {
            throwFieldShape("a text", j);
        }
        v = j.get<std::string>();
    }
};

template <> struct JsonCodec<Json> {
    static bool present(const Json&) { return true; }
    static Json write(const Json& v) { return v; }
    static void read(Json& v, const Json& j) { v = j; }
};

/// Vectors are {x, y, z}; a direction name is accepted too (older records and `leftState` carry names).
template <> struct JsonCodec<Xyz> {
    static bool present(const Xyz&) { return true; }
    static Json write(const Xyz& v);
    static void read(Xyz& v, const Json& j);
};

template <> struct JsonCodec<Xy> {
    static bool present(const Xy&) { return true; }
    static Json write(const Xy& v);
    static void read(Xy& v, const Json& j);
};

template <> struct JsonCodec<Box> {
    static bool present(const Box&) { return true; }
    static Json write(const Box& v);
    static void read(Box& v, const Json& j);
};

/// A set of ids is an object of id to true, as saved games have always written it.
template <> struct JsonCodec<IdSet> {
    static bool present(const IdSet&) { return true; }
    static Json write(const IdSet& v);
    static void read(IdSet& v, const Json& j);
};

/// A reference is written as the id it names. Item state is named before it is written (itemStateToJson), so
/// a bound reference reaches no codec; read, it holds the id until its room binds it.
template <> struct JsonCodec<ItemRef> {
    static bool present(const ItemRef& v) { return static_cast<bool>(v); }
    static Json write(const ItemRef& v);
    static void read(ItemRef& v, const Json& j);
};

/// For references whose "nothing" is written as null (`standingOnItemId`).
struct NullableRefCodec {
    static bool present(const ItemRef&) { return true; }
    static Json write(const ItemRef& v) { return JsonCodec<ItemRef>::write(v); }
    static void read(ItemRef& v, const Json& j) { JsonCodec<ItemRef>::read(v, j); }
};

/// A set of references is an object of id to true, as saved games have always written it.
template <> struct JsonCodec<ItemRefSet> {
    static bool present(const ItemRefSet&) { return true; }
    static Json write(const ItemRefSet& v);
    static void read(ItemRefSet& v, const Json& j);
};

template <> struct JsonCodec<Direction> {
    static bool present(Direction) { return true; }
    static Json write(Direction v) { return std::string(directionName(v)); }
    static void read(Direction& v, const Json& j);
};

template <> struct JsonCodec<ItemType> {
    static bool present(ItemType) { return true; }
    static Json write(ItemType v) { return std::string(itemTypeName(v)); }
    static void read(ItemType& v, const Json& j);
};

// Concepts rather than void_t detection: clang treats two void_t partial specialisations as one.
template <class E>
concept NamedEnum = requires {
    EnumNames<E>::names;
};

/// Enumerations with names in EnumNames are written as their names.
template <NamedEnum E> struct JsonCodec<E> {
    static bool present(E) { return true; }
    static Json write(E v) { return std::string(enumName(v)); }
    static void read(E& v, const Json& j) {
        if (!j.is_string()) {
            throwFieldShape("a name", j);
        }
        const auto parsed = parseEnum<E>(j.get<std::string>());
        if (!parsed) {
            throwFieldShape("one of its names", j);
        }
        v = *parsed;
    }
};

/// Counts that may be "infinite" (held as +infinity).
struct CountCodec {
    static bool present(double) { return true; }
    static Json write(double v) { return std::isinf(v) && v > 0 ? Json("infinite") : Json(v); }
    static void read(double& v, const Json& j) {
        if (j.is_string() && j.get<std::string>() == "infinite") {
            v = std::numeric_limits<double>::infinity();
        } else if (j.is_number()) {
            v = j.get<double>();
        } else {
            throwFieldShape("a number or \"infinite\"", j);
        }
    }
};

/// An absent optional is not written; null or a missing field reads as absent.
template <class T> struct JsonCodec<std::optional<T>> {
    static bool present(const std::optional<T>& v) { return v.has_value(); }
    static Json write(const std::optional<T>& v) { return JsonCodec<T>::write(*v); }
    static void read(std::optional<T>& v, const Json& j) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        T value{};
        JsonCodec<T>::read(value, j);
        v = std::move(value);
    }
};

/// For fields whose "nothing" is written as null (`expires`, `teleporting`, ...).
template <class T> struct NullableCodec {
    static bool present(const std::optional<T>&) { return true; }
    static Json write(const std::optional<T>& v) { return v ? JsonCodec<T>::write(*v) : Json(nullptr); }
    static void read(std::optional<T>& v, const Json& j) { JsonCodec<std::optional<T>>::read(v, j); }
};

template <class T> struct JsonCodec<std::vector<T>> {
    static bool present(const std::vector<T>&) { return true; }
    static Json write(const std::vector<T>& v) {
        Json out = Json::array();
        for (const auto& element : v) {
            out.push_back(JsonCodec<T>::write(element));
        }
        return out;
    }
    static void read(std::vector<T>& v, const Json& j) {
        if (!j.is_array()) {
            throwFieldShape("a list", j);
        }
        v.clear();
        for (const auto& element : j) {
            T value{};
            JsonCodec<T>::read(value, element);
            v.push_back(std::move(value));
        }
    }
};

/// A record type with a field table of its own: `static FieldTable<T> fieldTable()` on JsonRecord<T>.
template <class T> struct JsonRecord;

template <class T>
concept FieldRecord = requires {
    JsonRecord<T>::fieldTable();
};

template <FieldRecord T> struct JsonCodec<T> {
    static bool present(const T&) { return true; }
    static Json write(const T& v) {
        Json out = Json::object();
        writeFields<T>(JsonRecord<T>::fieldTable(), v, out);
        return out;
    }
    static void read(T& v, const Json& j) {
        if (!j.is_object()) {
            throwFieldShape("a record", j);
        }
        for (const auto& [name, value] : j.items()) {
            if (!readField<T>(JsonRecord<T>::fieldTable(), v, name, value)) {
                throw std::runtime_error("unknown field " + name);
            }
        }
    }
};

} // namespace tw
