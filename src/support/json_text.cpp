// Guarded JSON parsing and canonical ordering.
#include "support/json_text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace tw {

Json parseJsonText(std::string_view text) {
    auto guard = [](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth > maxJsonDepth) {
            throw std::runtime_error("JSON nested deeper than " + std::to_string(maxJsonDepth) + " levels");
        }
        if (event == Json::parse_event_t::value && parsed.is_number_float() &&
            !std::isfinite(parsed.get<double>())) {
            throw std::runtime_error("JSON number out of range");
        }
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), guard);
    } catch (const Json::exception& error) {
        throw std::runtime_error(std::string("invalid JSON: ") + error.what());
    }
}

Json canonicalJson(const Json& value) {
    if (value.is_object()) {
        std::vector<const Json::object_t::value_type*> entries;
        entries.reserve(value.size());
        for (const auto& entry : value.get_ref<const Json::object_t&>()) {
            entries.push_back(&entry);
        }
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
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

std::string prettyJson(const Json& value) { return value.dump(2, ' ', false, Json::error_handler_t::replace); }

} // namespace tw
