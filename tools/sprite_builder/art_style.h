// The look of one art set: which palette colours play which part (outline, stone, skin, metal, ...).
#pragma once

#include "canvas.h"

#include <memory>
#include <string>

namespace tw::art {

struct ArtTables;
class ModelLibrary;

/// A material's light-to-dark steps: top faces take `light`, faces turned left `mid`, faces turned right
/// `dark`, creases and undersides `deep`.
struct Ramp {
    std::string light;
    std::string mid;
    std::string dark;
    std::string deep;
    /// The glint where the light strikes a rounded part squarely; empty for matt materials.
    std::string shine;
};

struct ArtStyle {
    std::string option;
    Palette palette;
    std::string outline;
    Ramp stone;
    Ramp hue;
    /// The room's colour on things outside the room structure. Cubewright recolours the marker colours of
    /// `hue` on every sprite, Quince only on floors, walls, door-leg pillars and mirrors, so Quince's things
    /// take its cool ramp instead of showing the raw marker colours.
    Ramp thingHue;
    Ramp blue;
    Ramp pink;
    Ramp red;
    Ramp gold;
    Ramp wood;
    Ramp green;
    Ramp metal;
    /// A turtle's shell: darker and greener than the foliage ramp so that the shell stands apart from the skin.
    Ramp shell;
    /// The heroes' own skins, kept apart from the shared ramps so that nothing else borrows their colours.
    Ramp tibbitSkin;
    Ramp wendleSkin;
    /// Colour of the lines where one part of a model passes in front of another; empty uses the part's
    /// deepest step.
    std::string innerLine;
    std::string eyeWhite;
    std::string pupil;
    /// Rounder, softer drawing (Quince): bevelled block edges, no inner crease lines.
    bool rounded = false;
    /// Rounded models shade in soft dithered steps and outline each part in its own darkest colour, except
    /// along its lower edge (Quince's gentler look), instead of hard steps inside one outline colour.
    bool softShading = false;
    /// The walls, floors, planet icons and shadows as read from the art sources.
    std::shared_ptr<const ArtTables> tables;
    /// The model part lists read from `assets/sprites/models`, which the drawing code builds its models from.
    const ModelLibrary* models = nullptr;

    Rgba operator()(std::string_view colourName) const { return palette[colourName]; }
};

ArtStyle cubewrightStyle(const Palette& palette);
ArtStyle quinceStyle(const Palette& palette);

} // namespace tw::art
