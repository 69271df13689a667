// Typed field reading for definitions: presence, JSON types, enumerations and direction names.
#include "campaign/definition_fields.h"

#include <cmath>
#include <stdexcept>

namespace tw {

namespace {

// Reads single fields out of a definition's JSON object and turns them into checked C++ values,
// throwing std::runtime_error with the field's dotted path when one does not fit. Every lookup
// goes through find, which merges null with absent. The optional readers then check type and
// range, while the mandatory ones first call required and then reuse the optional reader. Nested
// objects get a reader of their own with a longer path, so a fault deep inside still names its
// full location. Readers hold no state beyond a reference into the JSON and that path, so fields
// can be read in any order.
constexpr std::size_t maxDescribedLength = 80;

// Horizontal rules out only up and down, so diagonals such as awayLeft pass there but not under
// cardinal.
bool directionAllowed(Direction direction, DirectionNames allowed) {
    switch (allowed) {
    case DirectionNames::cardinal:
        return direction == Direction::left || direction == Direction::right || direction == Direction::away ||
               direction == Direction::towards;
    case DirectionNames::horizontal:
        return direction != Direction::up && direction != Direction::down;
    case DirectionNames::any:
        return true;
    }
    return false;
}

std::string allowedDirectionList(DirectionNames allowed) {
    std::string list;
    // Visits the values from 0 to down, so a direction numbered after down could be accepted by
    // directionAllowed yet be missing from the message.
    for (int i = 0; i <= static_cast<int>(Direction::down); ++i) {
        const auto direction = static_cast<Direction>(i);
        if (directionAllowed(direction, allowed)) {
            list += (list.empty() ? "\"" : ", \"") + std::string(directionName(direction)) + "\"";
        }
    }
    return list;
}

} // namespace

std::string describeJson(const Json& value) {
    std::string text = value.dump();
    if (text.size() > maxDescribedLength) {
        // The limit counts bytes of the dumped text, before the dots: a 200-byte value becomes 80
        // bytes plus three dots.
        text.resize(maxDescribedLength);
        text += "...";
    }
    return text;
}

// Keeps a reference to the record, not a copy, so the JSON must outlive this reader and the nested
// readers made from it.
FieldReader::FieldReader(const Json& record, std::string path) : fields(record), basePath(std::move(path)) {
    if (!record.is_object()) {
        throw std::runtime_error((basePath.empty() ? std::string("definition") : "field \"" + basePath + "\"") +
                                 " must be an object, not " + describeJson(record));
    }
}

// With the base path "config.times", the name "x" gives "config.times.x"; at the top level the
// name stands alone.
std::string FieldReader::pathOf(std::string_view name) const {
    return basePath.empty() ? std::string(name) : basePath + "." + std::string(name);
}

void FieldReader::fail(std::string_view name, const std::string& problem) const {
    throw std::runtime_error("field \"" + pathOf(name) + "\" " + problem);
}

void FieldReader::failEnumeration(std::string_view name, const Json& value, const std::string_view* names,
                                  std::size_t count) const {
    std::string list;
    for (std::size_t i = 0; i < count; ++i) {
        list += (i == 0 ? "\"" : ", \"") + std::string(names[i]) + "\"";
    }
    fail(name, "is " + describeJson(value) + ", not one of " + list);
}

const Json* FieldReader::find(std::string_view name) const {
    const auto found = fields.find(name);
    // The end test must come first, since an end iterator cannot be dereferenced.
    if (found == fields.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

const Json& FieldReader::required(std::string_view name) const {
    const Json* value = find(name);
    if (value == nullptr) {
        throw std::runtime_error("missing required field \"" + pathOf(name) + "\"");
    }
    return *value;
}

std::optional<double> FieldReader::optionalNumber(std::string_view name) const {
    const Json* value = find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_number()) {
        fail(name, "must be a number, not " + describeJson(*value));
    }
    const double number = value->get<double>();
    // Written as a negated "within" test so that NaN, which fails every comparison, is rejected
    // too. Exactly 1000000 or -1000000 still passes.
    if (!(std::abs(number) <= largestDefinitionNumber)) {
        fail(name, "is " + describeJson(*value) + ", beyond the largest number a room may hold (" +
                       std::to_string(static_cast<long long>(largestDefinitionNumber)) + ")");
    }
    return number;
}

double FieldReader::number(std::string_view name) const {
    // Throws on an absent or null field, so the optional dereferenced next holds a value; the
    // other mandatory readers use the same pairing.
    required(name);
    return *optionalNumber(name);
}

std::optional<bool> FieldReader::optionalBoolean(std::string_view name) const {
    const Json* value = find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_boolean()) {
        fail(name, "must be true or false, not " + describeJson(*value));
    }
    return value->get<bool>();
}

// The fallback covers only an absent or null field; a value of the wrong type still throws.
bool FieldReader::booleanOr(std::string_view name, bool fallback) const {
    return optionalBoolean(name).value_or(fallback);
}

std::optional<std::string> FieldReader::optionalString(std::string_view name) const {
    const Json* value = find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        fail(name, "must be a string, not " + describeJson(*value));
    }
    return value->get<std::string>();
}

std::string FieldReader::string(std::string_view name) const {
    required(name);
    return *optionalString(name);
}

std::optional<std::vector<std::string>> FieldReader::optionalStrings(std::string_view name) const {
    const Json* value = find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_array()) {
        fail(name, "must be a list of strings, not " + describeJson(*value));
    }
    // An empty list yields an empty vector, which callers can tell apart from nullopt for an
    // absent field.
    std::vector<std::string> result;
    for (const Json& element : *value) {
        if (!element.is_string()) {
            fail(name, "must be a list of strings, but holds " + describeJson(element));
        }
        result.push_back(element.get<std::string>());
    }
    return result;
}

std::vector<std::string> FieldReader::strings(std::string_view name) const {
    required(name);
    return *optionalStrings(name);
}

std::optional<Direction> FieldReader::optionalDirection(std::string_view name, DirectionNames allowed) const {
    const Json* value = find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_string()) {
        const auto direction = parseDirection(value->get_ref<const std::string&>());
        if (direction && directionAllowed(*direction, allowed)) {
            return direction;
        }
    }
    // Reached by a non-string, an unknown name, and a known direction this field does not accept,
    // such as "up" where only horizontal ones are allowed.
    fail(name, "is " + describeJson(*value) + ", not one of " + allowedDirectionList(allowed));
}

Direction FieldReader::direction(std::string_view name, DirectionNames allowed) const {
    required(name);
    return *optionalDirection(name, allowed);
}

ItemType FieldReader::itemType(std::string_view name) const {
    const Json& value = required(name);
    if (value.is_string()) {
        if (auto type = parseItemType(value.get_ref<const std::string&>())) {
            return *type;
        }
    }
    fail(name, "is " + describeJson(value) + ", not an item type");
}

FieldReader FieldReader::record(std::string_view name) const {
    return FieldReader(required(name), pathOf(name));
}

std::optional<FieldReader> FieldReader::optionalRecord(std::string_view name) const {
    const Json* value = find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return FieldReader(*value, pathOf(name));
}

// Returns a copy, which stays valid after the source document is gone; going through record
// rejects anything but an object.
Json FieldReader::rawRecord(std::string_view name) const {
    return record(name).json();
}

std::optional<Times> FieldReader::optionalTimes(std::string_view name) const {
    const auto times = optionalRecord(name);
    if (!times) {
        return std::nullopt;
    }
    // Axes are defaulted one by one once the object exists: {"x": 3} gives 3, 1, 1. Without the
    // object the result is nullopt instead.
    return Times{times->timesOr("x", 1), times->timesOr("y", 1), times->timesOr("z", 1)};
}

Times FieldReader::timesOr(std::string_view name) const {
    return optionalTimes(name).value_or(Times{});
}

double FieldReader::times(std::string_view name) const {
    required(name);
    // The fallback 0 is never returned, because required has already thrown for an absent field.
    return timesOr(name, 0);
}

double FieldReader::timesOr(std::string_view name, double fallback) const {
    const auto count = optionalNumber(name);
    // The bounds are inclusive and fractions pass: 0, 2.5 and 64 are accepted, 65 is not. The
    // fallback itself is not checked.
    if (count && !(*count >= 0 && *count <= mostTimes)) {
        fail(name,
             "is " + describeJson(*find(name)) + ", outside 0 to " + std::to_string(static_cast<long long>(mostTimes)));
    }
    return count.value_or(fallback);
}

Xyz FieldReader::xyz(std::string_view name) const {
    const FieldReader point = record(name);
    return {point.number("x"), point.number("y"), point.number("z")};
}

Xyz FieldReader::position(std::string_view name) const {
    const FieldReader point = record(name);
    const auto coordinate = [&point](std::string_view axis) {
        const double value = point.number(axis);
        // number has already applied the wider general limit, so 2000000 fails there with that
        // message, while 1025 gets this one and 1024 passes.
        if (!(std::abs(value) <= farthestPositionBlocks)) {
            // Failing through point rather than this reader puts the axis in the path, as in
            // "config.toPosition.x".
            point.fail(axis, "is " + describeJson(*point.find(axis)) + ", outside the farthest position a room may " +
                                 "have (" + std::to_string(static_cast<long long>(farthestPositionBlocks)) +
                                 " blocks either way)");
        }
        return value;
    };
    // Braced initialisers are evaluated left to right, so when several coordinates are bad, x is
    // reported before y and z.
    return {coordinate("x"), coordinate("y"), coordinate("z")};
}

Xy FieldReader::xy(std::string_view name) const {
    const FieldReader point = record(name);
    return {point.number("x"), point.number("y")};
}

} // namespace tw
