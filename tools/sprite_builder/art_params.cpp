// Named, checked parameters from the art source files.
#include "art_params.h"

#include <map>
#include <stdexcept>

namespace tw::art {

// Looks a ramp up by its exact, case-sensitive name and returns a pointer to the ArtStyle member,
// not a colour. The caller applies it to whichever style is being drawn, so one parsed name serves
// them all. A ramp becomes nameable only once it has an entry in this table.
RampRef rampNamed(const std::string& name) {
    static const std::map<std::string, RampRef> ramps = {
        {"stone", &ArtStyle::stone},
        {"hue", &ArtStyle::hue},
        {"thingHue", &ArtStyle::thingHue},
        {"blue", &ArtStyle::blue},
        {"pink", &ArtStyle::pink},
        {"red", &ArtStyle::red},
        {"gold", &ArtStyle::gold},
        {"wood", &ArtStyle::wood},
        {"green", &ArtStyle::green},
        {"metal", &ArtStyle::metal},
        {"shell", &ArtStyle::shell},
        {"tibbitSkin", &ArtStyle::tibbitSkin},
        {"wendleSkin", &ArtStyle::wendleSkin},
    };
    auto found = ramps.find(name);
    if (found == ramps.end()) {
        throw std::runtime_error("unknown ramp \"" + name + "\"");
    }
    return found->second;
}

// Resolves a colour name to one of two forms: a colour the style holds directly, such as "pupil",
// or a ramp plus a step of it. Only the fields for the form that matched are filled in.
ColourRef colourNamed(const std::string& name) {
    static const std::map<std::string, std::string ArtStyle::*> own = {
        {"outline", &ArtStyle::outline},
        {"pupil", &ArtStyle::pupil},
        {"eyeWhite", &ArtStyle::eyeWhite},
        {"innerLine", &ArtStyle::innerLine},
    };
    static const std::map<std::string, StepRef> steps = {
        {"light", &Ramp::light}, {"mid", &Ramp::mid},     {"dark", &Ramp::dark},
        {"deep", &Ramp::deep},   {"shine", &Ramp::shine},
    };
    if (auto found = own.find(name); found != own.end()) {
        return {.own = found->second};
    }
    // Splits at the first dot: "metal.deep" gives ramp "metal" and step "deep". A bare "metal" has
    // no step and is refused here, and so is "metal.deep.x", whose step would read "deep.x".
    auto dot = name.find('.');
    auto step = dot == std::string::npos ? steps.end() : steps.find(name.substr(dot + 1));
    if (step == steps.end()) {
        throw std::runtime_error("unknown colour \"" + name +
                                 "\" (a ramp step such as \"metal.deep\", or outline, "
                                 "pupil, eyeWhite or innerLine)");
    }
    // The step is already known to be good, so a bad ramp, as in "foo.mid", is reported by
    // rampNamed as an unknown ramp.
    return {.ramp = rampNamed(name.substr(0, dot)), .step = step->second};
}

Params::Params(const Json& object, std::string context) : object_(object), context_(std::move(context)) {
    if (!object_.is_object()) {
        fail("expected an object of parameters");
    }
}

// Puts the context in front of the message, so an error tells which set of parameters it came
// from.
void Params::fail(const std::string& message) const {
    throw std::runtime_error(context_ + ": " + message);
}

// Only asks; unlike at(), it does not mark the key as read, so a key that is tested but never
// fetched still fails in finish().
bool Params::has(const std::string& key) const {
    return object_.contains(key);
}

const Json& Params::at(const std::string& key) {
    auto found = object_.find(key);
    if (found == object_.end()) {
        fail("missing \"" + key + "\"");
    }
    // Every getter comes through here, which is how finish() knows the keys that were used.
    read_.insert(key);
    return *found;
}

double Params::number(const std::string& key) {
    const Json& value = at(key);
    if (!value.is_number()) {
        fail("\"" + key + "\" must be a number");
    }
    return value.get<double>();
}

// Stricter than number(): a value written as 2.0 is stored as floating point and is refused.
int Params::integer(const std::string& key) {
    const Json& value = at(key);
    if (!value.is_number_integer()) {
        fail("\"" + key + "\" must be a whole number");
    }
    return value.get<int>();
}

bool Params::flag(const std::string& key) {
    const Json& value = at(key);
    if (!value.is_boolean()) {
        fail("\"" + key + "\" must be true or false");
    }
    return value.get<bool>();
}

// The fallback covers only a missing key; one that is present but not a boolean still fails.
bool Params::flagOr(const std::string& key, bool fallback) {
    return has(key) ? flag(key) : fallback;
}

std::string Params::text(const std::string& key) {
    const Json& value = at(key);
    if (!value.is_string()) {
        fail("\"" + key + "\" must be a string");
    }
    return value.get<std::string>();
}

RampRef Params::ramp(const std::string& key) {
    try {
        return rampNamed(text(key));
    } catch (const std::runtime_error& error) {
        fail("\"" + key + "\": " + error.what());
    }
}

std::vector<RampRef> Params::ramps(const std::string& key) {
    std::vector<RampRef> result;
    for (const auto& name : texts(key)) {
        try {
            result.push_back(rampNamed(name));
        } catch (const std::runtime_error& error) {
            fail("\"" + key + "\": " + error.what());
        }
    }
    // texts() accepts an empty list, so the rule that at least one ramp is named has to be
    // enforced here.
    if (result.empty()) {
        fail("\"" + key + "\" must name at least one ramp");
    }
    return result;
}

ColourRef Params::colour(const std::string& key) {
    try {
        return colourNamed(text(key));
    } catch (const std::runtime_error& error) {
        fail("\"" + key + "\": " + error.what());
    }
}

// Stops at the first item that is not a number, which leaves the result shorter than the list; the
// size check below turns that into the error. An empty list passes.
std::vector<double> Params::numbers(const std::string& key) {
    const Json& value = at(key);
    std::vector<double> result;
    if (value.is_array()) {
        for (const auto& item : value) {
            if (!item.is_number()) {
                break;
            }
            result.push_back(item.get<double>());
        }
    }
    if (!value.is_array() || result.size() != value.size()) {
        fail("\"" + key + "\" must be a list of numbers");
    }
    return result;
}

std::vector<double> Params::numbers(const std::string& key, std::size_t count) {
    auto values = numbers(key);
    if (values.size() != count) {
        fail("\"" + key + "\" must hold " + std::to_string(count) + " numbers");
    }
    return values;
}

// Each row must hold exactly `count` numbers: with a count of 3, [1, 2] or [1, 2, "a"] fails the
// whole list. A list with no rows is accepted.
std::vector<std::vector<double>> Params::rows(const std::string& key, std::size_t count) {
    const Json& value = at(key);
    std::vector<std::vector<double>> result;
    auto fits = [count](const Json& row) {
        if (!row.is_array() || row.size() != count) {
            return false;
        }
        for (const auto& item : row) {
            if (!item.is_number()) {
                return false;
            }
        }
        return true;
    };
    if (value.is_array()) {
        for (const auto& row : value) {
            if (!fits(row)) {
                break;
            }
            result.push_back(row.get<std::vector<double>>());
        }
    }
    if (!value.is_array() || result.size() != value.size()) {
        fail("\"" + key + "\" must be a list of lists of " + std::to_string(count) + " numbers");
    }
    return result;
}

std::vector<std::string> Params::texts(const std::string& key) {
    const Json& value = at(key);
    std::vector<std::string> result;
    if (value.is_array()) {
        for (const auto& item : value) {
            if (!item.is_string()) {
                break;
            }
            result.push_back(item.get<std::string>());
        }
    }
    if (!value.is_array() || result.size() != value.size()) {
        fail("\"" + key + "\" must be a list of strings");
    }
    return result;
}

// For values the typed getters don't cover: the key must exist and counts as read, but checking
// its contents is left to the caller.
const Json& Params::raw(const std::string& key) {
    return at(key);
}

// Catches misspelt or unsupported keys. Call it after all the getters, since any key not yet
// fetched is reported as unknown; it throws at the first one it meets.
void Params::finish() const {
    for (const auto& [key, value] : object_.items()) {
        if (!read_.contains(key)) {
            fail("unknown key \"" + key + "\"");
        }
    }
}

} // namespace tw::art
