// The models of assets/sprites/models: part lists read from text, built for a style and a frame id.
#pragma once

#include "art.h"
#include "iso_render.h"
#include "model_expr.h"
#include "support/json_text.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tw::art {

/// A model as built from its file, with the ramps it made itself (its parts point into them).
struct BuiltModel {
    Model model;
    std::vector<std::shared_ptr<const Ramp>> ramps;
};

class ModelLibrary {
public:
    /// Reads every `*.json` in `folder`; each file is one family, named by its stem. Throws naming the file
    /// and the model when one is malformed.
    static ModelLibrary load(const std::filesystem::path& folder);

    /// The model `name` for the named values `with` (a frame's words and values), or an error naming it.
    BuiltModel build(const std::string& name, const ArtStyle& style,
                     const std::map<std::string, ModelValue, std::less<>>& with = {}) const;

    /// The frame `id` when one model's `frames` names it, drawn into the cell its `draw` says.
    std::optional<Art> drawFrame(const std::string& id, const ArtStyle& style) const;

    /// The families (file stems) and whether `id` is one of the frames a family's models draw.
    std::vector<std::string> families() const;
    bool familyDraws(const std::string& family, const std::string& id) const;

private:
    struct FramePattern {
        std::string text;
        /// Per dot-separated word: the literal before a `{name}` (or the whole word), the name, the literal after.
        struct Word {
            std::string before;
            std::string name;
            std::string after;
        };
        std::vector<Word> words;
        Json values;
    };
    struct Entry {
        std::string family;
        std::string name;
        Json source;
        Json fileLet;
        std::vector<FramePattern> frames;
    };
    struct Match {
        const Entry* entry = nullptr;
        const FramePattern* pattern = nullptr;
        std::map<std::string, ModelValue, std::less<>> words;
    };

    std::optional<Match> matchFrame(const std::string& id) const;
    const Entry& entry(const std::string& name) const;

    std::map<std::string, Entry> entries_;
};

/// The model `name` from the library `style` carries; throws when the style has none.
BuiltModel buildModel(const std::string& name, const ArtStyle& style,
                      const std::map<std::string, ModelValue, std::less<>>& with = {});

} // namespace tw::art
