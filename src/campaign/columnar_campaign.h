// The compact columnar campaign form ("col1") and its expansion into rooms and item definitions.
#pragma once

#include "support/json_text.h"

#include <string>

namespace tw {

/// True when the object carries the columnar encoding marker `_enc`.
bool isColumnar(const Json& object);

/// Expands a columnar campaign: rooms in natural order, every object's keys in canonical order.
/// Throws "unknown columnar encoding version: V" for an encoding other than "col1", and a described error for
/// structurally broken input.
Json decodeColumnarCampaign(const Json& columnar);

/// The inverse of decoding: the columnar form of an expanded campaign (used by the campaign builder).
/// Items keep their ids, so decoding the result gives back the same campaign. A room's items may also be an
/// array of definitions whose optional "id" field is the id; those without one get generated ids when decoded.
Json encodeColumnarCampaign(const Json& expanded);

/// The id an item without one gets: TYPE "@" hash-of-position in base 36.
std::string generatedItemIdBase(const std::string& type, double x, double y, double z);

/// A plain (expanded) campaign in canonical form: rooms in natural order, keys in character-code order.
Json canonicalCampaign(const Json& expanded);

} // namespace tw
