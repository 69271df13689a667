// Frames made of one box: the shared start of blocks, scenery and mechanisms drawn face by face.
#pragma once

#include "art.h"
#include "iso_render.h"

#include <optional>
#include <utility>

namespace tw::art {

/// Draws a box into a fresh w x h canvas with its near bottom corner at (ox, oy) and records its top face as
/// the shadow-receiving mask.
Art boxArt(CellKind kind, int w, int h, double ox, double oy, Vec3 size, const FaceShader& shader,
           std::optional<std::pair<int, int>> pivot = std::nullopt, Vec3 at = {});

/// A box standing in the large 32 x 28 cell (a full block by default), outlined where it meets the background.
/// A model drawn into a small (24 x 24) cell, `lift` pixels above the cell's foot.
Art smallModelArt(const Model& model, const ArtStyle& style, double lift = 0);
/// A model drawn into a large (32 x 28) cell.
Art largeModelArt(const Model& model, const ArtStyle& style);
Art largeBoxArt(const ArtStyle& style, const FaceShader& shader, Vec3 size = {16, 16, 12}, Vec3 at = {});

/// The ramp step a flat face takes: top light, left mid, right dark.
inline const std::string& faceStep(const Ramp& ramp, Face face) {
    return face == Face::top ? ramp.light : face == Face::left ? ramp.mid : ramp.dark;
}

/// Thins the art to a ghost of itself: its rim stays whole while its faces fall to a checker, the look of
/// something that vanishes when stood on.
void fadeToGhost(Canvas& image, const ArtStyle& style);

/// Lays the model's pixels and its upward-facing surface over the art, for a part modelled on top of a box.
void drawModelOver(Art& art, const Model& model, const ArtStyle& style, double ox, double oy);

} // namespace tw::art
