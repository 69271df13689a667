// Base64url and gzip wrapping of campaign JSON.
#include "campaign/packed_campaign.h"

#include "campaign/columnar_campaign.h"
#include "support/base64.h"
#include "support/error_chain.h"

#include <zlib.h>

#include <array>
#include <stdexcept>

namespace tw {

namespace {

std::string gunzip(const std::string& compressed) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // wrapper.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        throw std::runtime_error("cannot start gzip decompression");
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    std::array<char, 64 * 1024> chunk{};
    int status = Z_OK;
    // Each pass refills the same chunk. Input that ends early cannot loop forever: once inflate
    // can make no progress it returns Z_BUF_ERROR, which is thrown below.
    while (status != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            const std::string reason = stream.msg != nullptr ? stream.msg : "truncated or corrupt data";
            inflateEnd(&stream);
            throw std::runtime_error("gzip: " + reason);
        }
        out.append(chunk.data(), chunk.size() - stream.avail_out);
        // Tested after each chunk, so the output passes the limit by at most one chunk before
        // decompression stops.
        if (out.size() > maxUnpackedBytes) {
            inflateEnd(&stream);
            throw std::runtime_error("gzip: decompressed data larger than " + std::to_string(maxUnpackedBytes) +
                                     " bytes");
        }
    }
    inflateEnd(&stream);
    return out;
}

std::string gzip(const std::string& data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("cannot start gzip compression");
    }
    // deflateBound gives a worst-case size, so one call with Z_FINISH can complete the stream; the
    // surplus is cut off at the end.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    // Released before the status is tested, so that the throw does not leak zlib's state.
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        throw std::runtime_error("gzip compression failed");
    }
    out.resize(stream.total_out);
    return out;
}

} // namespace

Json unpackCampaignData(std::string_view packed) {
    Json parsed;
    try {
        parsed = parseJsonText(gunzip(base64Decode(packed, Base64Alphabet::url)));
    } catch (const std::exception&) {
        throwWithCause("error decompressing object");
    }
    return isColumnar(parsed) ? decodeColumnarCampaign(parsed) : parsed;
}

std::string packCampaignData(const Json& campaign) {
    return base64Encode(gzip(campaign.dump()), Base64Alphabet::url);
}

} // namespace tw
