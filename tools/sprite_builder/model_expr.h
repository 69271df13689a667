// The small arithmetic language of the model files: numbers, points, ramps and colour names, named values.
#pragma once

#include "iso_render.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw::art {

struct ModelScope;

/// One value of a model file: a number (also a truth value, non-zero is true), a point, a ramp, a text
/// (colour names and words taken from a frame id) or a function the file defines (`flank(z, turn)`).
struct ModelValue {
    enum class Kind { number, point, ramp, text, function } kind = Kind::number;
    double number = 0;
    Vec3 point;
    /// Style ramps are borrowed (the pointer owns nothing); ramps a file makes with `ramp(...)` are owned here.
    std::shared_ptr<const Ramp> ramp;
    /// A text's characters, or a function's body.
    std::string text;
    /// A function's parameter names and the scope its body sees besides them.
    std::vector<std::string> parameters;
    const ModelScope* definedIn = nullptr;

    static ModelValue ofNumber(double value);
    static ModelValue ofPoint(Vec3 value);
    static ModelValue ofRamp(std::shared_ptr<const Ramp> value);
    /// A ramp the value only points at, which must outlive it (the style's ramps, one the drawing code holds).
    static ModelValue ofBorrowedRamp(const Ramp& value);
    static ModelValue ofText(std::string value);
};

/// Named values visible to an expression: its own, then its parent's, then the style's.
struct ModelScope {
    const ModelScope* parent = nullptr;
    const ArtStyle* style = nullptr;
    std::map<std::string, ModelValue, std::less<>> values;

    /// The value `name` names here or further out; throws naming it when nothing does.
    ModelValue lookUp(std::string_view name) const;
};

/// Evaluates `text` in `scope`. The operators and their precedence are C++'s, evaluated in the same order, so
/// that `c + cos(a) * r` gives the very double the drawing code gave. Throws std::runtime_error saying where
/// the text is wrong.
ModelValue evaluateModelExpression(std::string_view text, const ModelScope& scope);

} // namespace tw::art
