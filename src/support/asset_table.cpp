// Looking up and decompressing entries of the generated asset table.
#include "support/asset_table.h"

#include <brotli/decode.h>

#include <stdexcept>

namespace tw {

// Finds assets by name in a table defined elsewhere and unpacks them with Brotli. A lookup is a
// linear scan that returns a pointer into the table, or null, and loadAsset turns null into an
// error. Every load decompresses anew into a string that the caller owns.
extern const EmbeddedAsset embeddedAssets[];
extern const std::size_t embeddedAssetCount;

namespace {
const EmbeddedAsset* findAsset(std::string_view name) {
    for (std::size_t i = 0; i < embeddedAssetCount; ++i) {
        // Names are compared whole and with case; if a name occurred twice, the first entry would
        // win.
        if (name == embeddedAssets[i].name) {
            return &embeddedAssets[i];
        }
    }
    return nullptr;
}
} // namespace

bool hasAsset(std::string_view name) {
    return findAsset(name) != nullptr;
}

std::string loadAsset(std::string_view name) {
    const EmbeddedAsset* asset = findAsset(name);
    if (asset == nullptr) {
        throw std::runtime_error("no asset named " + std::string(name));
    }
    std::string out(asset->originalSize, '\0');
    // Goes in as the room available and comes back as the bytes written.
    size_t decodedSize = out.size();
    const auto status = BrotliDecoderDecompress(static_cast<size_t>(asset->end - asset->begin), asset->begin,
                                                &decodedSize, reinterpret_cast<uint8_t*>(out.data()));
    // Output that is too long fails in the decoder, and output that is too short shows in the
    // size: 990 bytes where originalSize says 1000 is refused.
    if (status != BROTLI_DECODER_RESULT_SUCCESS || decodedSize != out.size()) {
        throw std::runtime_error("asset " + std::string(name) + " is corrupt");
    }
    return out;
}

std::vector<std::string> assetNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < embeddedAssetCount; ++i) {
        names.emplace_back(embeddedAssets[i].name);
    }
    return names;
}

} // namespace tw
