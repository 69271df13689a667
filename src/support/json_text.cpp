// Guarded JSON parsing and canonical ordering.
#include "support/json_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <unordered_map>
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

/// Builds the document from the parser's events. The library's own builder inserts every key through the ordered
/// map's linear search, which makes an object of n keys cost n^2; here keys are appended, and an object that grows
/// past a handful of keys gets a hash index for the duplicate check. A repeated key keeps its first place and
/// takes the last value, as the library's builder does.
class DocumentBuilder {
public:
    explicit DocumentBuilder(Json& root) : root_(root) {}

    bool null() { return place(Json(nullptr)); }
    bool boolean(bool value) { return place(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return place(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return place(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        if (!std::isfinite(value)) {
            throw std::runtime_error("invalid JSON: number out of range");
        }
        return place(Json(value));
    }
    bool string(Json::string_t& value) { return place(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return place(Json(Json::binary_t(std::move(value)))); }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(Json::string_t& name) {
        Frame& frame = open_.back();
        auto& fields = frame.value->get_ref<Json::object_t&>();
        if (const auto existing = frame.find(name, fields)) {
            target_ = &(fields.begin() + static_cast<std::ptrdiff_t>(*existing))->second;
            return true;
        }
        fields.Container::emplace_back(std::move(name), nullptr);
        frame.remember(fields);
        target_ = &fields.back().second;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        throw std::runtime_error(std::string("invalid JSON: ") + error.what());
    }

private:
    static constexpr std::size_t indexFrom = 16;

    struct Frame {
        Json* value;
        /// Key to position, kept once the object has `indexFrom` keys.
        std::unordered_map<std::string, std::size_t> index;

        std::optional<std::size_t> find(const std::string& name, const Json::object_t& fields) const {
            if (fields.size() < indexFrom) {
                for (std::size_t i = 0; i < fields.size(); ++i) {
                    if ((fields.begin() + static_cast<std::ptrdiff_t>(i))->first == name) {
                        return i;
                    }
                }
                return std::nullopt;
            }
            const auto found = index.find(name);
            return found == index.end() ? std::nullopt : std::optional(found->second);
        }

        void remember(const Json::object_t& fields) {
            if (fields.size() == indexFrom) {
                for (std::size_t i = 0; i < fields.size(); ++i) {
                    index.emplace((fields.begin() + static_cast<std::ptrdiff_t>(i))->first, i);
                }
            } else if (fields.size() > indexFrom) {
                index.emplace(fields.back().first, fields.size() - 1);
            }
        }
    };

    bool place(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
        } else if (open_.back().value->is_array()) {
            open_.back().value->get_ref<Json::array_t&>().push_back(std::move(value));
        } else {
            *target_ = std::move(value);
        }
        return true;
    }

    bool open(Json&& value) {
        Json* slot = nullptr;
        if (open_.empty()) {
            root_ = std::move(value);
            slot = &root_;
        } else if (open_.back().value->is_array()) {
            auto& elements = open_.back().value->get_ref<Json::array_t&>();
            elements.push_back(std::move(value));
            slot = &elements.back();
        } else {
            *target_ = std::move(value);
            slot = target_;
        }
        open_.push_back(Frame{slot, {}});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    Json* target_ = nullptr;
    std::vector<Frame> open_;
};

} // namespace

Json parseJsonText(std::string_view text) {
    // Editors on some systems start UTF-8 files with a byte-order mark; it is no part of the JSON.
    if (text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    if (nestingDepth(text) > maxJsonDepth) {
        throw std::runtime_error("invalid JSON: nested deeper than " + std::to_string(maxJsonDepth) + " levels");
    }
    Json parsed;
    DocumentBuilder builder(parsed);
    try {
        Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& error) {
        throw std::runtime_error(std::string("invalid JSON: ") + error.what());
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
