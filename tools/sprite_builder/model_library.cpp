// Reading the model files and building their part lists: named values, loops, choices and shared pieces.
#include "model_library.h"

#include "box_art.h"
#include "support/error_chain.h"
#include "support/file_io.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tw::art {

namespace {

using Values = std::map<std::string, ModelValue, std::less<>>;

// Reads JSON model files into a library and turns a model's name or a frame id into a list of
// parts for drawing. load() collects the entries; matchFrame() finds the one whose frame pattern
// fits an id; drawFrame() works out the values for that frame, has build() unfold the parts and
// passes them to the small or large drawing function. build() and PartBuilder call each other when
// a model uses another. Scopes live on the stack and point to their parents, so an inner scope has
// to end before the one it points to.
std::vector<std::string> splitWords(const std::string& id) {
    std::vector<std::string> words;
    for (std::size_t start = 0;;) {
        auto dot = id.find('.', start);
        // At the last word dot is npos and the count becomes huge, which substr cuts to the end.
        // Empty words are kept: `a..b` gives a, an empty word and b.
        words.push_back(id.substr(start, dot - start));
        if (dot == std::string::npos) {
            return words;
        }
        start = dot + 1;
    }
}

/// A word of a frame id as a value: a whole number when it is one, its text otherwise.
ModelValue wordValue(const std::string& word) {
    char* end = nullptr;
    long number = std::strtol(word.c_str(), &end, 10);
    // The whole word has to be used up: `12` becomes 12 and `007` becomes 7, while `2b` stays
    // text. An empty word would pass the test of *end, so it is ruled out first.
    if (!word.empty() && *end == '\0') {
        return ModelValue::ofNumber(double(number));
    }
    return ModelValue::ofText(word);
}

/// A field's value: a JSON number as it is, a string evaluated as an expression.
ModelValue valueOf(const Json& field, const ModelScope& scope) {
    if (field.is_number()) {
        return ModelValue::ofNumber(field.get<double>());
    }
    if (field.is_string()) {
        return evaluateModelExpression(field.get<std::string>(), scope);
    }
    // Coordinates go through valueOf themselves, so `[0, "h / 2", 1]` may mix numbers and
    // expressions. A nested array comes back as a point and is refused below.
    if (field.is_array() && field.size() == 3) {
        Vec3 point;
        double* xyz[] = {&point.x, &point.y, &point.z};
        for (std::size_t i = 0; i < 3; ++i) {
            ModelValue coordinate = valueOf(field[i], scope);
            if (coordinate.kind != ModelValue::Kind::number) {
                throw std::runtime_error("a point's coordinate must be a number: " + field[i].dump());
            }
            *xyz[i] = coordinate.number;
        }
        return ModelValue::ofPoint(point);
    }
    throw std::runtime_error("expected a number, an expression or [x, y, z], not " + field.dump());
}

/// Item `index` of an array as a number.
double numberAt(const Json& array, std::size_t index, const ModelScope& scope) {
    ModelValue value = valueOf(array.at(index), scope);
    if (value.kind != ModelValue::Kind::number) {
        throw std::runtime_error("expected a number, not " + array.at(index).dump());
    }
    return value.number;
}

// A missing key is an error, not a default, so callers test `contains` first where a field is
// optional, as with "turn" and "lift".
double numberField(const Json& part, const char* key, const ModelScope& scope) {
    if (!part.contains(key)) {
        throw std::runtime_error(std::string("the part has no \"") + key + "\"");
    }
    ModelValue value = valueOf(part.at(key), scope);
    if (value.kind != ModelValue::Kind::number) {
        throw std::runtime_error(std::string("\"") + key + "\" must be a number");
    }
    return value.number;
}

// Takes an [x, y, z] array or an expression that comes out as a point, such as the name of one.
Vec3 pointField(const Json& part, const char* key, const ModelScope& scope) {
    if (!part.contains(key)) {
        throw std::runtime_error(std::string("the part has no \"") + key + "\"");
    }
    ModelValue value = valueOf(part.at(key), scope);
    if (value.kind != ModelValue::Kind::point) {
        throw std::runtime_error(std::string("\"") + key + "\" must be a point");
    }
    return value.point;
}

/// A `let` entry named with parameters, `flank(z, turn)`: a function whose body is the entry's text.
std::optional<ModelValue> functionOf(const std::string& name, const Json& field, const ModelScope& scope) {
    auto open = name.find('(');
    if (open == std::string::npos) {
        return std::nullopt;
    }
    if (name.back() != ')' || !field.is_string()) {
        throw std::runtime_error("a function is written name(a, b) and its body is an expression");
    }
    ModelValue function;
    function.kind = ModelValue::Kind::function;
    function.text = field.get<std::string>();
    // The address is kept, not a copy. The function can therefore be called only while this scope
    // exists, and it also sees names bound into the scope after it.
    function.definedIn = &scope;
    // For `flank(z, turn)` open is 5 and the size 14, so seven characters are taken from 6 on: `z,
    // turn`. The loop cuts at the comma and trims the blank, giving z and turn. `f()` leaves an
    // empty list and no parameters.
    std::string list = name.substr(open + 1, name.size() - open - 2);
    for (std::size_t start = 0; start < list.size();) {
        auto comma = list.find(',', start);
        std::string parameter = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        parameter.erase(0, parameter.find_first_not_of(' '));
        parameter.erase(parameter.find_last_not_of(' ') + 1);
        function.parameters.push_back(parameter);
        start = comma == std::string::npos ? list.size() : comma + 1;
    }
    return function;
}

/// Evaluates a `let` object in order into `scope`: each value sees the ones above it.
void bindAll(const Json& let, ModelScope& scope) {
    if (let.is_null()) {
        return;
    }
    for (const auto& [name, field] : let.items()) {
        try {
            if (auto function = functionOf(name, field, scope)) {
                // Stored under the part before the bracket, since a call looks it up by the bare
                // name.
                scope.values[name.substr(0, name.find('('))] = *function;
                continue;
            }
            // The right side is evaluated before the entry is made, so `"n": "n + 1"` still reads
            // the earlier or outer n, and a failure leaves no half-made entry.
            scope.values[name] = valueOf(field, scope);
        } catch (const std::exception&) {
            throwWithCause("the value \"" + name + "\"");
        }
    }
}

/// A shape's key and the fields that size it: a point into `Part::b`, numbers into `Part::r` and `Part::r2`.
struct Shape {
    // The field under this key is the shape's position, which shape() reads into Part::a. A null
    // name in the fields below means the shape has no such field.
    const char* key;
    Part::Kind kind;
    const char* b;
    const char* r;
    const char* r2;
};
// r and r2 depend on the kind: for a torus r is the tube and r2 the ring. A new shape needs a row
// here and its name in the message in shape().
constexpr Shape shapes[] = {{"sphere", Part::Kind::sphere, nullptr, "r", nullptr},
                            {"ellipsoid", Part::Kind::ellipsoid, "radii", nullptr, nullptr},
                            {"box", Part::Kind::box, "half", "round", nullptr},
                            {"capsule", Part::Kind::capsule, "to", "r", nullptr},
                            {"cylinder", Part::Kind::cylinder, nullptr, "r", "halfHeight"},
                            {"torus", Part::Kind::torus, nullptr, "tube", "ring"},
                            {"cone", Part::Kind::cone, nullptr, "r", "height"}};

} // namespace

/// Unfolds a `parts` list into parts: loops, choices and shared pieces (`use`, built by the given function).
class PartBuilder {
public:
    using Use = std::function<void(const std::string& model, const Values& with)>;

    // `out` is held by reference and added to, so that several builders can fill one model, as
    // happens with shared pieces.
    PartBuilder(BuiltModel& out, Use use) : out_(out), use_(std::move(use)) {}

    void addAll(const Json& parts, const ModelScope& scope) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            try {
                add(parts[i], scope);
            } catch (const std::exception&) {
                // The position counts from 1, and the part's text is cut to 80 characters.
                throwWithCause("part " + std::to_string(i + 1) + " " + parts[i].dump().substr(0, 80));
            }
        }
    }

private:
    // Tries "for", "if" and "use" in that order and treats whatever remains as a shape. The first
    // three may add many parts or none; a shape adds exactly one.
    void add(const Json& part, const ModelScope& scope) {
        if (part.contains("for")) {
            const std::string name = part.at("for").get<std::string>();
            // Worked out in the outer scope before the first pass, so neither the loop's variable
            // nor its "let" can be used in "in" or "range".
            std::vector<ModelValue> values;
            if (part.contains("in")) {
                for (const auto& value : part.at("in")) {
                    values.push_back(valueOf(value, scope));
                }
            } else {
                const Json& range = part.at("range");
                if (!range.is_array() || range.size() != 2) {
                    throw std::runtime_error("\"range\" is [first, last]");
                }
                double first = numberAt(range, 0, scope);
                double last = numberAt(range, 1, scope);
                // Both ends count: [0, 3] runs for 0, 1, 2 and 3, [0.5, 2] for 0.5 and 1.5, and
                // [1, 0] not at all.
                for (double v = first; v <= last; v += 1) {
                    values.push_back(ModelValue::ofNumber(v));
                }
            }
            for (const auto& value : values) {
                // A fresh scope for each pass, so one pass's "let" doesn't reach the next. The
                // loop's variable is in place before bindAll, whose values may depend on it.
                ModelScope inner{&scope, nullptr, {{name, value}}};
                bindAll(part.value("let", Json()), inner);
                addAll(part.at("parts"), inner);
            }
            return;
        }
        if (part.contains("if")) {
            ModelValue condition = valueOf(part.at("if"), scope);
            if (condition.kind != ModelValue::Kind::number) {
                throw std::runtime_error("\"if\" must be a number");
            }
            const char* branch = condition.number != 0 ? "parts" : "else";
            // A missing branch adds nothing, and the "let" is then not evaluated either. The
            // condition was read in the outer scope, so it can't use that "let".
            if (part.contains(branch)) {
                ModelScope inner{&scope, nullptr, {}};
                bindAll(part.value("let", Json()), inner);
                addAll(part.at(branch), inner);
            }
            return;
        }
        if (part.contains("use")) {
            Values with;
            // Kept in a local because items() refers to the object it is called on; a temporary
            // from value() would be gone before the loop body ran.
            const Json passed = part.value("with", Json::object());
            for (const auto& [name, field] : passed.items()) {
                // Evaluated in the caller's scope. The piece is built in scopes of its own and
                // receives these as finished values.
                with[name] = valueOf(field, scope);
            }
            use_(part.at("use").get<std::string>(), with);
            return;
        }
        ModelScope inner{&scope, nullptr, {}};
        bindAll(part.value("let", Json()), inner);
        out_.model.parts.push_back(shape(part, inner));
    }

    Part shape(const Json& part, const ModelScope& scope) {
        const Shape* found = nullptr;
        for (const auto& candidate : shapes) {
            if (part.contains(candidate.key)) {
                // The search goes on after a hit, so a part naming two shapes is refused instead
                // of being taken as the first one.
                if (found != nullptr) {
                    throw std::runtime_error(std::string("a part is one shape, not both ") + found->key + " and " +
                                             candidate.key);
                }
                found = &candidate;
            }
        }
        if (found == nullptr) {
            throw std::runtime_error("a part needs a shape (sphere, ellipsoid, box, capsule, cylinder, torus, cone), "
                                     "\"for\", \"if\" or \"use\"");
        }
        Part result;
        result.kind = found->kind;
        result.a = pointField(part, found->key, scope);
        for (const auto& [key, field] : part.items()) {
            // Other keys are refused, so a misspelt field is reported instead of being skipped.
            // "let" is allowed because add() has already bound it.
            bool known = key == found->key || key == "ramp" || key == "flat" || key == "let" ||
                         (found->b != nullptr && key == found->b) || (found->r != nullptr && key == found->r) ||
                         (found->r2 != nullptr && key == found->r2);
            if (!known) {
                throw std::runtime_error(std::string("a ") + found->key + " has no \"" + key + "\"");
            }
        }
        // Fields named in the shape's row are required: a box without "round" fails in
        // numberField.
        if (found->b != nullptr) {
            result.b = pointField(part, found->b, scope);
        }
        if (found->r != nullptr) {
            result.r = numberField(part, found->r, scope);
        }
        if (found->r2 != nullptr) {
            result.r2 = numberField(part, found->r2, scope);
        }
        // True when both are given or neither is.
        if (part.contains("flat") == part.contains("ramp")) {
            throw std::runtime_error("a part takes either a \"ramp\" or a \"flat\" colour");
        }
        if (part.contains("flat")) {
            ModelValue colour = valueOf(part.at("flat"), scope);
            if (colour.kind != ModelValue::Kind::text) {
                throw std::runtime_error("\"flat\" must be a colour name");
            }
            result.flat = colour.text;
        } else {
            ModelValue ramp = valueOf(part.at("ramp"), scope);
            if (ramp.kind != ModelValue::Kind::ramp) {
                throw std::runtime_error("\"ramp\" must be a ramp");
            }
            // Part keeps a bare pointer. The shared pointer stored in out_.ramps keeps a ramp made
            // with `ramp(...)` alive along with the BuiltModel. For a style's ramp it owns
            // nothing, so the style has to last as well.
            result.ramp = ramp.ramp.get();
            out_.ramps.push_back(ramp.ramp);
        }
        return result;
    }

    BuiltModel& out_;
    Use use_;
};

ModelLibrary ModelLibrary::load(const fs::path& folder) {
    ModelLibrary library;
    std::vector<fs::path> files;
    for (const auto& file : fs::directory_iterator(folder)) {
        if (file.path().extension() == ".json") {
            files.push_back(file.path());
        }
    }
    // The order of a directory listing is unspecified. Sorting fixes the order of reading, and
    // with it which file gets the blame for a duplicate name.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string family = path.stem().string();
        try {
            const Json source = parseJsonText(readFile(path));
            const Json fileLet = source.value("let", Json::object());
            for (const auto& [name, model] : source.at("models").items()) {
                // Names must be unique across the files, not just within one, because build() and
                // "use" find a model by its name alone.
                if (library.entries_.contains(name)) {
                    throw std::runtime_error("model \"" + name + "\" is also in " + library.entries_.at(name).family +
                                             ".json");
                }
                Entry entry{family, name, model, fileLet, {}};
                const Json frames = model.value("frames", Json::object());
                for (const auto& [pattern, values] : frames.items()) {
                    FramePattern frame{pattern, {}, values};
                    // `imp.{pose}.f{n}` becomes three words, each split into the text before the
                    // braces, the name inside and the text after. The last has `f` before and `n`
                    // as its name. A word without braces gets an empty name, which tells
                    // matchFrame() to compare it as it stands.
                    for (const auto& word : splitWords(pattern)) {
                        auto open = word.find('{');
                        auto close = word.find('}');
                        if (open == std::string::npos) {
                            frame.words.push_back({word, "", ""});
                        } else if (close == std::string::npos || close < open) {
                            throw std::runtime_error("model \"" + name + "\": frame \"" + pattern +
                                                     "\" has an unclosed {");
                        } else {
                            frame.words.push_back({word.substr(0, open), word.substr(open + 1, close - open - 1),
                                                   word.substr(close + 1)});
                        }
                    }
                    entry.frames.push_back(std::move(frame));
                }
                library.entries_.emplace(name, std::move(entry));
            }
        } catch (const std::exception&) {
            throwWithCause("reading " + path.string());
        }
    }
    return library;
}

const ModelLibrary::Entry& ModelLibrary::entry(const std::string& name) const {
    auto found = entries_.find(name);
    if (found == entries_.end()) {
        throw std::runtime_error("no model is called \"" + name + "\"");
    }
    return found->second;
}

BuiltModel ModelLibrary::build(const std::string& name, const ArtStyle& style, const Values& with) const {
    BuiltModel out;
    // Shared pieces (`use`) are built into the same model, each in its own file's values and those passed to it.
    std::function<void(const std::string&, const Values&)> addModel;
    // Builds one model into `out`. The lambda refers to the variable addModel so that it can hand
    // itself to PartBuilder, where "use" leads back here. PartBuilder's copy still refers to that
    // variable, which lasts until build() returns.
    addModel = [&](const std::string& modelName, const Values& values) {
        const Entry& model = entry(modelName);
        try {
            // Three scopes, outermost first: the file's values over the style, the defaults with
            // the passed values, and the model's own "let". Each sees those before it, so a "let"
            // can follow what was passed in.
            ModelScope fileScope{nullptr, &style, {}};
            bindAll(model.fileLet, fileScope);
            ModelScope frameScope{&fileScope, nullptr, {}};
            bindAll(model.source.value("defaults", Json()), frameScope);
            // Passed values replace defaults that are already worked out, and nothing computed
            // from those is redone: with defaults a = 1 and b = "a * 2", passing a = 5 leaves b at
            // 2.
            for (const auto& [given, value] : values) {
                frameScope.values[given] = value;
            }
            ModelScope modelScope{&frameScope, nullptr, {}};
            bindAll(model.source.value("let", Json()), modelScope);
            PartBuilder(out, addModel).addAll(model.source.at("parts"), modelScope);
            // Only the model asked for sets turn and pivot; those of a shared piece built under
            // another name are passed over.
            if (modelName == name) {
                if (model.source.contains("turn")) {
                    out.model.turn = numberField(model.source, "turn", modelScope);
                }
                if (model.source.contains("pivot")) {
                    out.model.pivot = pointField(model.source, "pivot", modelScope);
                }
            }
        } catch (const std::exception&) {
            throwWithCause("building model \"" + modelName + "\" of " + model.family + ".json");
        }
    };
    addModel(name, with);
    return out;
}

// Goes on through the remaining patterns after a hit, so that an id claimed by two of them is an
// error and doesn't depend on their order. The match points into entries_, so it is good only
// while those entries stay in place.
std::optional<ModelLibrary::Match> ModelLibrary::matchFrame(const std::string& id) const {
    const auto words = splitWords(id);
    std::optional<Match> result;
    for (const auto& [name, model] : entries_) {
        for (const auto& pattern : model.frames) {
            if (pattern.words.size() != words.size()) {
                continue;
            }
            Match match{&model, &pattern, {}};
            bool fits = true;
            for (std::size_t i = 0; i < words.size() && fits; ++i) {
                const auto& want = pattern.words[i];
                const std::string& word = words[i];
                if (want.name.empty()) {
                    fits = word == want.before;
                    continue;
                }
                // The size test leaves at least one character for the name and keeps the two fixed
                // texts from overlapping. For `f{n}`, `f` doesn't fit and `f12` gives n = 12.
                fits = word.size() > want.before.size() + want.after.size() && word.starts_with(want.before) &&
                       word.ends_with(want.after);
                if (fits) {
                    match.words[want.name] = wordValue(
                        word.substr(want.before.size(), word.size() - want.before.size() - want.after.size()));
                }
            }
            if (!fits) {
                continue;
            }
            if (result) {
                throw std::runtime_error("frame " + id + " is named by both " + result->pattern->text + " (" +
                                         result->entry->name + ") and " + pattern.text + " (" + name + ")");
            }
            result = std::move(match);
        }
    }
    return result;
}

// Gives nullopt only when no pattern fits the id. A frame that fits but can't be built or drawn
// throws instead.
std::optional<Art> ModelLibrary::drawFrame(const std::string& id, const ArtStyle& style) const {
    auto match = matchFrame(id);
    if (!match) {
        return std::nullopt;
    }
    const Json& source = match->entry->source;
    try {
        // The frame's own values are worked out with its words and the file's values in sight.
        ModelScope fileScope{nullptr, &style, {}};
        bindAll(match->entry->fileLet, fileScope);
        // The model's defaults first, so that the frame's words and values override them.
        ModelScope frameScope{&fileScope, nullptr, {}};
        bindAll(source.value("defaults", Json()), frameScope);
        for (const auto& [word, value] : match->words) {
            frameScope.values[word] = value;
        }
        // Bound last, so the frame's own values win over words and defaults and can be computed
        // from them.
        bindAll(match->pattern->values, frameScope);
        // Hands over the whole scope. build() works the defaults out again and then replaces them
        // with these. Functions among the values still point at frameScope, which outlasts the
        // call.
        BuiltModel built = build(match->entry->name, style, frameScope.values);
        const std::string draw = source.value("draw", "small");
        if (draw == "large") {
            return largeModelArt(built.model, style);
        }
        if (draw != "small") {
            throw std::runtime_error("\"draw\" is small or large, not \"" + draw + "\"");
        }
        // Read in frameScope, so "lift" may use the defaults, words and frame values but not the
        // model's "let", whose scope exists only inside build(). A large model has returned before
        // this.
        double lift = source.contains("lift") ? numberField(source, "lift", frameScope) : 0;
        return smallModelArt(built.model, style, lift);
    } catch (const std::exception&) {
        throwWithCause("frame " + id + " of model \"" + match->entry->name + "\" (" + match->entry->family + ".json)");
    }
}

std::vector<std::string> ModelLibrary::families() const {
    std::vector<std::string> names;
    for (const auto& [name, model] : entries_) {
        // The entries go by model, and one family can hold several, so repeats are dropped here.
        if (std::find(names.begin(), names.end(), model.family) == names.end()) {
            names.push_back(model.family);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The search covers the whole library, so an id claimed by two patterns throws here too, even if
// just one of them belongs to `family`.
bool ModelLibrary::familyDraws(const std::string& family, const std::string& id) const {
    auto match = matchFrame(id);
    return match && match->entry->family == family;
}

BuiltModel buildModel(const std::string& name, const ArtStyle& style,
                      const std::map<std::string, ModelValue, std::less<>>& with) {
    // The style carries the library as well as the colours, so its `models` has to be set before a
    // model is asked for by name.
    if (style.models == nullptr) {
        throw std::runtime_error("model \"" + name + "\" asked for, but no model files were read");
    }
    return style.models->build(name, style, with);
}

} // namespace tw::art
