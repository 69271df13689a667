// Campaigns packed into text: base64url of gzip-compressed JSON, as carried in launch parameters and downloads.
#pragma once

#include "support/json_text.h"

#include <string>
#include <string_view>

namespace tw {

/// Decodes base64url text (padding optional), gunzips it and parses the JSON; a columnar result is expanded.
/// Any failure is reported as "error decompressing object" with the reason as its cause.
Json unpackCampaignData(std::string_view packed);

/// base64url without padding of the gzip of the compact JSON text.
std::string packCampaignData(const Json& campaign);

/// Largest decompressed size accepted, so a small hostile input cannot exhaust memory.
inline constexpr size_t maxUnpackedBytes = 256u << 20;

} // namespace tw
