// Evaluating the expressions of the model files by recursive descent over the text, in C++'s precedence.
#include "model_expr.h"

#include "art.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace tw::art {

// Turns an expression's text straight into a value, with no syntax tree in between. Evaluator
// keeps one position in the text and moves it forward; the method for a level of precedence calls
// the next tighter level for its operands, down to primary(), which reads literals, brackets,
// names and calls. Names come from ModelScope::lookUp, which walks outward through the scopes and
// ends at the style. A call to a function the file defines evaluates the body's text with a new
// Evaluator, in a scope holding the arguments. Wrong input is reported by throwing
// std::runtime_error.
ModelValue ModelValue::ofNumber(double value) {
    ModelValue result;
    result.number = value;
    return result;
}
ModelValue ModelValue::ofPoint(Vec3 value) {
    ModelValue result;
    result.kind = Kind::point;
    result.point = value;
    return result;
}
ModelValue ModelValue::ofRamp(std::shared_ptr<const Ramp> value) {
    ModelValue result;
    result.kind = Kind::ramp;
    result.ramp = std::move(value);
    return result;
}
ModelValue ModelValue::ofBorrowedRamp(const Ramp& value) {
    // The aliasing constructor pairs an empty owner with the ramp's address: get() gives &value,
    // but nothing is counted and nothing is deleted when the last copy goes.
    return ofRamp(std::shared_ptr<const Ramp>(std::shared_ptr<const Ramp>(), &value));
}
ModelValue ModelValue::ofText(std::string value) {
    ModelValue result;
    result.kind = Kind::text;
    result.text = std::move(value);
    return result;
}

namespace {

// Ramps come back as borrowed pointers, colours as copied text and the two switches as 1 or 0. An
// unknown name gives nullopt instead of an error, which leaves the message to lookUp.
std::optional<ModelValue> styleValue(const ArtStyle& style, std::string_view name) {
    const std::pair<const char*, const Ramp*> ramps[] = {{"stone", &style.stone},
                                                         {"hue", &style.hue},
                                                         {"thingHue", &style.thingHue},
                                                         {"blue", &style.blue},
                                                         {"pink", &style.pink},
                                                         {"red", &style.red},
                                                         {"gold", &style.gold},
                                                         {"wood", &style.wood},
                                                         {"green", &style.green},
                                                         {"metal", &style.metal},
                                                         {"shell", &style.shell},
                                                         {"tibbitSkin", &style.tibbitSkin},
                                                         {"wendleSkin", &style.wendleSkin}};
    for (const auto& [rampName, ramp] : ramps) {
        if (name == rampName) {
            return ModelValue::ofBorrowedRamp(*ramp);
        }
    }
    const std::pair<const char*, const std::string*> colours[] = {{"outline", &style.outline},
                                                                  {"innerLine", &style.innerLine},
                                                                  {"eyeWhite", &style.eyeWhite},
                                                                  {"pupil", &style.pupil},
                                                                  {"option", &style.option}};
    for (const auto& [colourName, colour] : colours) {
        if (name == colourName) {
            return ModelValue::ofText(*colour);
        }
    }
    if (name == "rounded") {
        return ModelValue::ofNumber(style.rounded ? 1 : 0);
    }
    if (name == "softShading") {
        return ModelValue::ofNumber(style.softShading ? 1 : 0);
    }
    if (name == "pi") {
        return ModelValue::ofNumber(std::numbers::pi);
    }
    if (name == "sqrt2") {
        return ModelValue::ofNumber(std::numbers::sqrt2);
    }
    return std::nullopt;
}

const char* kindName(ModelValue::Kind kind) {
    switch (kind) {
    case ModelValue::Kind::number:
        return "a number";
    case ModelValue::Kind::point:
        return "a point";
    case ModelValue::Kind::ramp:
        return "a ramp";
    case ModelValue::Kind::text:
        return "a text";
    case ModelValue::Kind::function:
        return "a function";
    }
    return "a value";
}

// Reads and evaluates one text in a single pass. It holds a view of the text and a reference to
// the scope, so both must outlive it. Since reading and evaluating are the same act, an operand is
// evaluated even where its result is then dropped; otherwise at_ would not get past it.
class Evaluator {
public:
    Evaluator(std::string_view text, const ModelScope& scope) : text_(text), scope_(scope) {}

    ModelValue whole() {
        ModelValue value = conditional();
        skipSpace();
        // The levels below stop at the first thing they can't use, so leftovers show up here: in
        // `1 2` the `2` is reported as unexpected, at position 3, since messages count from 1.
        if (at_ != text_.size()) {
            fail("unexpected '" + std::string(1, text_[at_]) + "'");
        }
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("in \"" + std::string(text_) + "\" at " + std::to_string(at_ + 1) + ": " + what);
    }

    void skipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
            ++at_;
        }
    }

    // Steps over `token` if it comes next, blanks aside, and says whether it did. On a refusal at_
    // may still have moved past blanks, which does no harm because name() and primary() skip them
    // too. At the end of the text substr gives an empty view, which matches no token.
    bool take(std::string_view token) {
        skipSpace();
        if (text_.substr(at_, token.size()) != token) {
            return false;
        }
        // `<`, `>` and `!` must not take the first half of `<=`, `>=` and `!=`.
        if (token.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' &&
            std::string_view("<>!=").find(token[0]) != std::string_view::npos) {
            return false;
        }
        at_ += token.size();
        return true;
    }

    void expect(std::string_view token) {
        if (!take(token)) {
            fail("expected '" + std::string(token) + "'");
        }
    }

    // `where` opens the message, so callers word it to fit: `p + 1` with a point p gives "adding
    // needs a number, not a point".
    double numberOf(const ModelValue& value, const char* where) const {
        if (value.kind != ModelValue::Kind::number) {
            fail(std::string(where) + " needs a number, not " + kindName(value.kind));
        }
        return value.number;
    }

    bool truth(const ModelValue& value) const { return numberOf(value, "a condition") != 0; }

    // Both branches are evaluated before the condition picks one, so an error in the branch not
    // picked still stops the text: `n ? 6 % n : 0` fails when n is 0. The last branch is read by
    // conditional() again, so `a ? 1 : b ? 2 : 3` groups to the right.
    ModelValue conditional() {
        ModelValue condition = logicalOr();
        if (!take("?")) {
            return condition;
        }
        ModelValue yes = conditional();
        expect(":");
        ModelValue no = conditional();
        return truth(condition) ? yes : no;
    }

    // Without a `||` the value passes through unchanged, as on the other levels, so points, ramps
    // and texts survive the operators they have no part in.
    ModelValue logicalOr() {
        ModelValue left = logicalAnd();
        while (take("||")) {
            ModelValue right = logicalAnd();
            // The right side's kind is checked only when the left side is false: `1 || 'a'` gives
            // 1, while `0 || 'a'` fails.
            left = ModelValue::ofNumber(truth(left) || truth(right) ? 1 : 0);
        }
        return left;
    }

    ModelValue logicalAnd() {
        ModelValue left = equality();
        while (take("&&")) {
            ModelValue right = equality();
            // Here a false left side spares the right one its kind check, so `0 && 'a'` is 0.
            left = ModelValue::ofNumber(truth(left) && truth(right) ? 1 : 0);
        }
        return left;
    }

    // Two texts are compared by their characters; anything else has to be two numbers, so points,
    // ramps and a text against a number fail. Chains go from the left: `1 == 2 == 0` is 0 == 0,
    // which gives 1.
    ModelValue equality() {
        ModelValue left = relation();
        while (true) {
            bool equal = take("==");
            if (!equal && !take("!=")) {
                return left;
            }
            ModelValue right = relation();
            bool same = false;
            if (left.kind == ModelValue::Kind::text && right.kind == ModelValue::Kind::text) {
                same = left.text == right.text;
            } else {
                same = numberOf(left, "a comparison") == numberOf(right, "a comparison");
            }
            // `equal` tells which operator was read, so one test serves both: for `2 != 3`, same
            // and equal are both false, which agree and give 1.
            left = ModelValue::ofNumber(same == equal ? 1 : 0);
        }
    }

    // Chains go from the left over 1 and 0, as in C++: `3 > 2 > 1` compares 1 with 1 and gives 0.
    ModelValue relation() {
        ModelValue left = sum();
        while (true) {
            std::function<bool(double, double)> compare;
            if (take("<=")) {
                compare = std::less_equal<double>();
            } else if (take(">=")) {
                compare = std::greater_equal<double>();
            } else if (take("<")) {
                compare = std::less<double>();
            } else if (take(">")) {
                compare = std::greater<double>();
            } else {
                return left;
            }
            ModelValue right = sum();
            left =
                ModelValue::ofNumber(compare(numberOf(left, "a comparison"), numberOf(right, "a comparison")) ? 1 : 0);
        }
    }

    // Adds and subtracts from the left, so `10 - 4 - 3` is 3. The grouping also decides how sums
    // of doubles round, so another order could change a coordinate's last bits. Points go with
    // points and numbers with numbers; a mixture fails.
    ModelValue sum() {
        ModelValue left = product();
        while (true) {
            bool plus = take("+");
            if (!plus && !take("-")) {
                return left;
            }
            ModelValue right = product();
            if (left.kind == ModelValue::Kind::point && right.kind == ModelValue::Kind::point) {
                left = ModelValue::ofPoint(plus ? left.point + right.point : left.point - right.point);
            } else {
                double a = numberOf(left, "adding");
                double b = numberOf(right, "adding");
                left = ModelValue::ofNumber(plus ? a + b : a - b);
            }
        }
    }

    // A point is scaled from its right, `p * 2` or `p / 2`. `2 * p` fails because the general case
    // asks for numbers on both sides, and `p % 2` falls through to that same check.
    ModelValue product() {
        ModelValue left = unary();
        while (true) {
            char op = take("*") ? '*' : take("/") ? '/' : take("%") ? '%' : 0;
            if (op == 0) {
                return left;
            }
            ModelValue right = unary();
            if (left.kind == ModelValue::Kind::point && op != '%') {
                double s = numberOf(right, "scaling a point");
                // Each coordinate is divided by s; multiplying by 1 / s instead could round to a
                // different double.
                left = ModelValue::ofPoint(op == '*' ? left.point * s
                                                     : Vec3{left.point.x / s, left.point.y / s, left.point.z / s});
                continue;
            }
            double a = numberOf(left, "multiplying");
            double b = numberOf(right, "multiplying");
            if (op == '%') {
                // Whole numbers only, truncated like C++'s integer remainder.
                if (a != std::trunc(a) || b != std::trunc(b) || b == 0) {
                    fail("'%' needs whole numbers and a divisor other than 0");
                }
                // `-7 % 3` is -1 and `7 % -3` is 1. The check above also keeps 0 from being the
                // divisor here, which would be undefined behaviour for integers.
                left = ModelValue::ofNumber(double(static_cast<long long>(a) % static_cast<long long>(b)));
            } else {
                left = ModelValue::ofNumber(op == '*' ? a * b : a / b);
            }
        }
    }

    // Signs nest by recursion, so `--2` is 2, and they apply after the member access to their
    // right: `-p.x` reads p.x and then negates it.
    ModelValue unary() {
        if (take("-")) {
            ModelValue value = unary();
            if (value.kind == ModelValue::Kind::point) {
                return ModelValue::ofPoint(Vec3{-value.point.x, -value.point.y, -value.point.z});
            }
            return ModelValue::ofNumber(-numberOf(value, "'-'"));
        }
        if (take("!")) {
            return ModelValue::ofNumber(truth(unary()) ? 0 : 1);
        }
        return member(primary());
    }

    // Follows the dots after a value. A point's field is a number and a ramp's step is a text, and
    // neither of these has members, so a second dot fails.
    ModelValue member(ModelValue value) {
        while (take(".")) {
            std::string field = name();
            if (value.kind == ModelValue::Kind::point && (field == "x" || field == "y" || field == "z")) {
                value = ModelValue::ofNumber(field == "x"   ? value.point.x
                                             : field == "y" ? value.point.y
                                                            : value.point.z);
            } else if (value.kind == ModelValue::Kind::ramp) {
                // This refers into a Ramp that `value` may be the last to keep alive. The step's
                // text is copied before the assignment below replaces `value`, as a ramp made in
                // the same expression needs.
                const Ramp& ramp = *value.ramp;
                const std::pair<const char*, const std::string*> steps[] = {{"light", &ramp.light},
                                                                            {"mid", &ramp.mid},
                                                                            {"dark", &ramp.dark},
                                                                            {"deep", &ramp.deep},
                                                                            {"shine", &ramp.shine}};
                const std::string* step = nullptr;
                for (const auto& [stepName, colour] : steps) {
                    if (field == stepName) {
                        step = colour;
                    }
                }
                if (step == nullptr) {
                    fail("a ramp has no step '" + field + "' (light, mid, dark, deep, shine)");
                }
                value = ModelValue::ofText(*step);
            } else {
                fail(std::string(kindName(value.kind)) + " has no '." + field + "'");
            }
        }
        return value;
    }

    // Reads letters, digits and underscores. primary() sends a leading digit to its number branch,
    // so the refusal of one here concerns names after a dot, as in `p.1`.
    std::string name() {
        skipSpace();
        std::size_t start = at_;
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) {
            ++at_;
        }
        if (start == at_ || std::isdigit(static_cast<unsigned char>(text_[start]))) {
            fail("expected a name");
        }
        return std::string(text_.substr(start, at_ - start));
    }

    // Reads up to the closing bracket; the opening one is already taken. The empty list is tested
    // first because conditional() needs something to read, which is also why `f(1,)` fails.
    std::vector<ModelValue> arguments() {
        std::vector<ModelValue> values;
        if (take(")")) {
            return values;
        }
        do {
            values.push_back(conditional());
        } while (take(","));
        expect(")");
        return values;
    }

    // The built-in names are tried first, so a function the file defines as `min` or `pick` isn't
    // reached by a call.
    ModelValue call(const std::string& function, const std::vector<ModelValue>& args) {
        auto count = [&](std::size_t low, std::size_t high) {
            if (args.size() < low || args.size() > high) {
                fail(function + " takes " + std::to_string(low) + (low == high ? "" : " to " + std::to_string(high)) +
                     " values");
            }
        };
        // The argument's existence isn't checked here, so a size check has to come before n() is
        // used.
        auto n = [&](std::size_t i) { return numberOf(args[i], function.c_str()); };
        using Unary = double (*)(double);
        const std::pair<const char*, Unary> unaries[] = {{"cos", std::cos},     {"sin", std::sin},
                                                         {"sqrt", std::sqrt},   {"abs", std::fabs},
                                                         {"floor", std::floor}, {"atan", std::atan}};
        for (const auto& [unaryName, f] : unaries) {
            if (function == unaryName) {
                count(1, 1);
                return ModelValue::ofNumber(f(n(0)));
            }
        }
        if (function == "min" || function == "max" || function == "hypot" || function == "atan2") {
            count(2, 2);
            double a = n(0);
            double b = n(1);
            return ModelValue::ofNumber(function == "min"     ? std::min(a, b)
                                        : function == "max"   ? std::max(a, b)
                                        : function == "hypot" ? std::hypot(a, b)
                                                              : std::atan2(a, b));
        }
        if (function == "pick") {
            // pick(k, v0, v1, ...): the value counted k from the first.
            if (args.size() < 2) {
                fail("pick takes a whole number and the values to pick from");
            }
            double k = n(0);
            // In `pick(1, 'a', 'b')` args.size() is 3, so k may be 0 or 1, and 1 returns args[2],
            // which is 'b'. Fractions, negatives and NaN are refused before the cast to an index.
            if (k != std::trunc(k) || k < 0 || k >= double(args.size() - 1)) {
                fail("pick has no value " + std::to_string(k));
            }
            return args[std::size_t(k) + 1];
        }
        if (function == "noise") {
            count(3, 3);
            // The casts drop the fraction towards 0: 2.7 becomes 2 and -0.5 becomes 0.
            return ModelValue::ofNumber(patternNoise(int(n(0)), int(n(1)), int(n(2))));
        }
        if (function == "ramp") {
            // The texts fill Ramp's fields in their declared order; with four values the fifth
            // stays empty.
            count(4, 5);
            std::string steps[5];
            for (std::size_t i = 0; i < args.size(); ++i) {
                if (args[i].kind != ModelValue::Kind::text) {
                    fail("ramp needs colour names, not " + std::string(kindName(args[i].kind)));
                }
                steps[i] = args[i].text;
            }
            return ModelValue::ofRamp(
                std::make_shared<const Ramp>(Ramp{steps[0], steps[1], steps[2], steps[3], steps[4]}));
        }
        ModelValue defined = scope_.lookUp(function);
        if (defined.kind != ModelValue::Kind::function) {
            fail("'" + function + "' is not a function");
        }
        if (args.size() != defined.parameters.size()) {
            fail(function + " takes " + std::to_string(defined.parameters.size()) + " values");
        }
        // The parent is the scope the function was defined in, not the caller's, so the body sees
        // a caller's loop variable only if it was in scope there too. That scope is held by a
        // plain pointer and must still exist when the call is made. No style is set here, as
        // lookUp asks for it at the outermost scope.
        ModelScope inner{defined.definedIn, nullptr, {}};
        for (std::size_t i = 0; i < args.size(); ++i) {
            inner.values[defined.parameters[i]] = args[i];
        }
        // The body is read anew at each call, and error positions within it count from the body's
        // own first character.
        return evaluateModelExpression(defined.text, inner);
    }

    ModelValue primary() {
        skipSpace();
        if (at_ >= text_.size()) {
            fail("expected a value");
        }
        char first = text_[at_];
        if (take("(")) {
            ModelValue value = conditional();
            expect(")");
            return value;
        }
        if (take("[")) {
            double xyz[3];
            for (int i = 0; i < 3; ++i) {
                if (i > 0) {
                    expect(",");
                }
                xyz[i] = numberOf(conditional(), "a point's coordinate");
            }
            expect("]");
            return ModelValue::ofPoint({xyz[0], xyz[1], xyz[2]});
        }
        if (first == '\'') {
            // A text runs to the next single quote. There are no escapes, so it can't contain one.
            std::size_t end = text_.find('\'', at_ + 1);
            if (end == std::string_view::npos) {
                fail("unclosed quote");
            }
            std::string word(text_.substr(at_ + 1, end - at_ - 1));
            at_ = end + 1;
            return ModelValue::ofText(word);
        }
        if (std::isdigit(static_cast<unsigned char>(first)) || first == '.') {
            // strtod rounds the decimal to the nearest double, as the compiler does with a literal.
            std::string rest(text_.substr(at_));
            char* end = nullptr;
            // strtod needs a terminated string, which a view can't promise, hence the copy. It
            // takes the longest number it can, exponent included: from `1.5e2*r` it reads 150 and
            // leaves at_ on the `*`.
            double value = std::strtod(rest.c_str(), &end);
            at_ += std::size_t(end - rest.c_str());
            return ModelValue::ofNumber(value);
        }
        std::string word = name();
        if (take("(")) {
            return call(word, arguments());
        }
        return scope_.lookUp(word);
    }

    std::string_view text_;
    const ModelScope& scope_;
    // Index of the next unread character, from 0 up to text_.size().
    std::size_t at_ = 0;
};

} // namespace

ModelValue ModelScope::lookUp(std::string_view name) const {
    for (const ModelScope* scope = this; scope != nullptr; scope = scope->parent) {
        if (auto found = scope->values.find(name); found != scope->values.end()) {
            return found->second;
        }
        // The style is asked last and only at the outermost scope, so a file's value called `gold`
        // hides the style's gold, and a style set on a scope that has a parent isn't used.
        if (scope->parent == nullptr && scope->style != nullptr) {
            if (auto value = styleValue(*scope->style, name)) {
                return *value;
            }
        }
    }
    throw std::runtime_error("nothing is called '" + std::string(name) + "'");
}

ModelValue evaluateModelExpression(std::string_view text, const ModelScope& scope) {
    // The evaluator ends with this statement, so the text is needed only during the call. A
    // borrowed ramp or a function in the result still points at what it was taken from.
    return Evaluator(text, scope).whole();
}

} // namespace tw::art
