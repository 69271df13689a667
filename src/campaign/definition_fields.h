// Reading typed fields out of a definition's JSON record, failing with messages that name the field.
#pragma once

#include "campaign/definition_configs.h"
#include "campaign/definition_enums.h"
#include "campaign/geometry.h"
#include "support/error_chain.h"
#include "support/json_text.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// Bounds that no real room comes near. Numbers beyond them (1e15, 1e308) make boxes infinite or overflow the grids
// and pixel rectangles built from them, so a definition holding one is rejected when it is read.
/// Largest magnitude of any number in a definition.
inline constexpr double largestDefinitionNumber = 1e6;
/// Largest magnitude of a position coordinate, in blocks.
inline constexpr double farthestPositionBlocks = 1024;
/// Most repeats along one axis (`times`): a block of 64 x 64 x 64 is already far beyond any room.
inline constexpr double mostTimes = 64;

/// Which direction names a field accepts.
enum class DirectionNames { cardinal, horizontal, any };

/// A view of one JSON object plus its dotted path ("config.times") for messages. A field holding null
/// counts as absent, as a missing field does.
class FieldReader {
public:
    /// Fails unless `record` is an object; `path` names it in messages (empty for the top level).
    FieldReader(const Json& record, std::string path);

    const Json& json() const { return fields; }
    /// The field, or null when it is absent or null.
    const Json* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }

    double number(std::string_view name) const;
    std::optional<double> optionalNumber(std::string_view name) const;
    double numberOr(std::string_view name, double fallback) const { return optionalNumber(name).value_or(fallback); }
    bool booleanOr(std::string_view name, bool fallback) const;
    std::optional<bool> optionalBoolean(std::string_view name) const;
    std::string string(std::string_view name) const;
    std::optional<std::string> optionalString(std::string_view name) const;
    std::vector<std::string> strings(std::string_view name) const;
    std::optional<std::vector<std::string>> optionalStrings(std::string_view name) const;
    Direction direction(std::string_view name, DirectionNames allowed) const;
    std::optional<Direction> optionalDirection(std::string_view name, DirectionNames allowed) const;
    /// A type name of an item in play or in a file.
    ItemType itemType(std::string_view name) const;

    template <class E> E enumValue(std::string_view name) const { return enumFrom<E>(name, required(name)); }
    template <class E> std::optional<E> optionalEnum(std::string_view name) const {
        const Json* value = find(name);
        return value ? std::optional<E>(enumFrom<E>(name, *value)) : std::nullopt;
    }

    FieldReader record(std::string_view name) const;
    std::optional<FieldReader> optionalRecord(std::string_view name) const;
    /// A required object field, kept as JSON.
    Json rawRecord(std::string_view name) const;

    /// {x, y, z} each defaulting to 1 and from 0 to mostTimes.
    Times timesOr(std::string_view name) const;
    std::optional<Times> optionalTimes(std::string_view name) const;
    /// A repeat count from 0 to mostTimes.
    double times(std::string_view name) const;
    double timesOr(std::string_view name, double fallback) const;
    /// {x, y, z} with every coordinate required.
    Xyz xyz(std::string_view name) const;
    /// `xyz`, each coordinate within farthestPositionBlocks.
    Xyz position(std::string_view name) const;
    /// {x, y} with both coordinates required.
    Xy xy(std::string_view name) const;

    /// The dotted path of a field of this record.
    std::string pathOf(std::string_view name) const;
    [[noreturn]] void fail(std::string_view name, const std::string& problem) const;
    /// Fails with "missing required field" unless the field is present.
    const Json& required(std::string_view name) const;

private:
    template <class E> E enumFrom(std::string_view name, const Json& value) const {
        if (value.is_string()) {
            if (auto parsed = parseEnum<E>(value.get_ref<const std::string&>())) {
                return *parsed;
            }
        }
        failEnumeration(name, value, EnumNames<E>::names.data(), EnumNames<E>::names.size());
    }
    [[noreturn]] void failEnumeration(std::string_view name, const Json& value, const std::string_view* names,
                                      std::size_t count) const;

    const Json& fields;
    std::string basePath;
};

/// An enumerated field whose bad value room entry reports under its own message ("unknown monster type"),
/// with the field's problem as the cause.
template <class E> E enumWithMessage(const FieldReader& config, std::string_view name, const std::string& message) {
    try {
        return config.enumValue<E>(name);
    } catch (const std::exception&) {
        throwWithCause(message);
    }
}

/// Short JSON text of a value for messages.
std::string describeJson(const Json& value);

} // namespace tw
