// The asset table: content files built from assets/ and linked into the binary, Brotli-compressed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct EmbeddedAsset {
    const char* name;
    const unsigned char* begin;
    const unsigned char* end;
    std::size_t originalSize;
};

/// The decompressed bytes of the named asset. Throws "no asset named NAME" when it is not in the table.
std::string loadAsset(std::string_view name);

bool hasAsset(std::string_view name);

/// Names of every asset, in table order.
std::vector<std::string> assetNames();

} // namespace tw
