// Reading the named parameters of one drawing from an art source file, with every key checked.
#pragma once

#include "art_style.h"
#include "support/json_text.h"

#include <set>
#include <string>
#include <vector>

namespace tw::art {

/// One of a style's ramps, named in a source file by its member name (`stone`, `hue`, `gold`, ...).
using RampRef = Ramp ArtStyle::*;
/// A ramp step (`light`, `mid`, `dark`, `deep`, `shine`).
using StepRef = std::string Ramp::*;

/// The ramp a source file names; throws naming the unknown name.
RampRef rampNamed(const std::string& name);

/// A flat palette colour named through the style: a ramp step (`metal.deep`) or one of the style's own
/// colours (`outline`, `pupil`, `eyeWhite`, `innerLine`).
struct ColourRef {
    RampRef ramp = nullptr;
    StepRef step = nullptr;
    std::string ArtStyle::*own = nullptr;

    Rgba operator()(const ArtStyle& style) const { return style(own ? style.*own : style.*ramp.*step); }
};
ColourRef colourNamed(const std::string& name);

/// The keys of one JSON object read by name. `context` names the object in errors ("walls/quince.json:
/// jail layer 2"). Call `finish` once every parameter is read: a key nothing asked for is an error, so a
/// misspelt parameter never goes unnoticed.
class Params {
public:
    Params(const Json& object, std::string context);

    double number(const std::string& key);
    int integer(const std::string& key);
    bool flag(const std::string& key);
    bool flagOr(const std::string& key, bool fallback);
    std::string text(const std::string& key);
    RampRef ramp(const std::string& key);
    /// A list of at least one ramp.
    std::vector<RampRef> ramps(const std::string& key);
    ColourRef colour(const std::string& key);
    std::vector<double> numbers(const std::string& key);
    /// Exactly `count` numbers ([x, y], [x0, y0, x1, y1]).
    std::vector<double> numbers(const std::string& key, std::size_t count);
    /// A list of lists of `count` numbers each ([[u, v, radius], ...]).
    std::vector<std::vector<double>> rows(const std::string& key, std::size_t count);
    std::vector<std::string> texts(const std::string& key);
    /// A nested object or array, read by the caller; the key counts as read.
    const Json& raw(const std::string& key);
    bool has(const std::string& key) const;

    void finish() const;
    [[noreturn]] void fail(const std::string& message) const;
    const std::string& context() const { return context_; }

private:
    const Json& at(const std::string& key);

    const Json& object_;
    std::string context_;
    std::set<std::string> read_;
};

} // namespace tw::art
