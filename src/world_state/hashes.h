// Deterministic hashes that stand in for chance: of positions, of numbers and of texts, all on 32-bit unsigned
// arithmetic so that every platform draws the same values.
#pragma once

#include "campaign/geometry.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace tw {

/// A number taken modulo 2^32 the way JavaScript's ToUint32 does (truncate, wrap, two's complement for negatives);
/// not-a-number and infinities give 0.
std::uint32_t toUint32(double value);

/// One FNV-style step: h XOR v, times the FNV prime modulo 2^32, then XOR h shifted right by 15.
std::uint32_t hashMix(std::uint32_t h, std::uint32_t v);

/// Rounds halves towards +infinity, as JavaScript's Math.round does (-0.5 gives 0, 0.5 gives 1).
double roundHalfUp(double value);

/// FNV offset basis, the start of every hash here.
inline constexpr std::uint32_t hashOffsetBasis = 2166136261u;

/// The raw 32-bit position hash of numbers given in any unit: each quantised to eighths.
std::uint32_t positionHashBits(std::initializer_list<double> values);

/// Position hash in [0, 1) of x, y, z and any further numbers (such as a room time).
double positionHash(const Xyz& position, std::initializer_list<double> extra = {});

/// Number hash in [0, 1): the whole part and then the fraction (scaled to 32 bits) mixed in.
double numberHash(double value);

/// Text hash in [0, 1] over the last 9 UTF-16 code units of the text.
double textHash(std::string_view text);

} // namespace tw
