// Guarded JSON parsing and canonical ordering.
#include "support/json_text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace tw {

namespace {

/// Deepest bracket nesting outside strings. The parser is not given a per-value callback for this check
/// because that halves its speed on campaign-sized documents.
int nestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string and
                // brackets after it are still taken as text.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Counts the bracket before comparing, so "[[1]]" has depth 2.
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

// Visits every value inside arrays and objects, one call per level, and stops at the first
// failure. Integers are finite by nature, so only floats are tested.
bool allNumbersFinite(const Json& value) {
    if (value.is_number_float()) {
        return std::isfinite(value.get<double>());
    }
    if (value.is_structured()) {
        for (const auto& element : value) {
            if (!allNumbersFinite(element)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

Json parseJsonText(std::string_view text) {
    // Comes before parsing because allNumbersFinite and canonicalJson recurse once per level. A
    // depth of 256 is accepted and 257 is refused.
    if (nestingDepth(text) > maxJsonDepth) {
        throw std::runtime_error("invalid JSON: nested deeper than " + std::to_string(maxJsonDepth) + " levels");
    }
    Json parsed;
    try {
        parsed = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        // The library's exceptions do not derive from std::runtime_error, so they are converted to
        // keep one error type for callers.
        throw std::runtime_error(std::string("invalid JSON: ") + error.what());
    }
    if (!allNumbersFinite(parsed)) {
        throw std::runtime_error("invalid JSON: number out of range");
    }
    return parsed;
}

// Rebuilds the value from the inside out; numbers, strings, booleans and null are returned as they
// are. {"b":1,"a":{"d":2,"c":3}} becomes {"a":{"c":3,"d":2},"b":1}.
Json canonicalJson(const Json& value) {
    if (value.is_object()) {
        // Pointers are sorted instead of the entries, so no subtree is copied just to be moved
        // about. They stay valid because the input is not changed.
        std::vector<const Json::object_t::value_type*> entries;
        entries.reserve(value.size());
        for (const auto& entry : value.get_ref<const Json::object_t&>()) {
            entries.push_back(&entry);
        }
        // Compares by character code, so "B" comes before "a".
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        // Must be an object already, because get_ref throws when the stored type is another, and a
        // default Json is null.
        Json sorted = Json::object();
        auto& fields = sorted.get_ref<Json::object_t&>();
        fields.reserve(entries.size());
        for (const auto* entry : entries) {
            // Keys are already unique: append without the ordered map's linear duplicate search.
            fields.Container::emplace_back(entry->first, canonicalJson(entry->second));
        }
        return sorted;
    }
    if (value.is_array()) {
        Json array = Json::array();
        for (const auto& element : value) {
            array.push_back(canonicalJson(element));
        }
        return array;
    }
    return value;
}

std::string prettyJson(const Json& value) {
    // Characters outside ASCII are written as they are. Invalid UTF-8 is replaced by the
    // replacement character, where the default handler would throw.
    return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

} // namespace tw
