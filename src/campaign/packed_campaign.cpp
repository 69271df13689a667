// Base64url and gzip wrapping of campaign JSON.
#include "campaign/packed_campaign.h"

#include "campaign/columnar_campaign.h"
#include "support/error_chain.h"

#include <zlib.h>

#include <array>
#include <stdexcept>

namespace tw {

namespace {

// Converts campaign JSON to and from compact text held wholly in memory. Packing dumps the JSON,
// compresses it with zlib and encodes the bytes; unpacking runs the inverse steps in reverse
// order, then expands the result if it is in columnar form. Packing does not bring that form back.
// The helpers share no state beyond this alphabet and report bad input by throwing, which
// unpackCampaignData turns into one outer error.
constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string base64UrlDecode(std::string_view text) {
    std::array<int, 256> values{};
    // Every byte outside the alphabet stays at -1, including '+' and '/' of ordinary base64.
    // Indexing through unsigned char keeps bytes from 0x80 up from becoming negative indices.
    values.fill(-1);
    for (size_t i = 0; i < alphabet.size(); ++i) {
        values[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    }
    while (!text.empty() && text.back() == '=') {
        text.remove_suffix(1);
    }
    // Four characters carry three bytes, and a remainder of two or three carries one or two. A
    // single leftover character holds only 6 bits, too few for a byte.
    if (text.size() % 4 == 1) {
        throw std::runtime_error("base64url text has an impossible length");
    }
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    uint32_t buffer = 0;
    int bits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int value = values[static_cast<unsigned char>(text[i])];
        if (value < 0) {
            throw std::runtime_error("invalid base64url character at offset " + std::to_string(i));
        }
        // Only the lowest `bits` bits still matter; older ones shift out of the unsigned buffer
        // harmlessly. "TWE" gives 19, 22, 4: after 12 bits the byte 77 comes out, after 6 more the
        // byte 97, and the last 2 bits are dropped.
        buffer = (buffer << 6) | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return bytes;
}

std::string base64UrlEncode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    uint32_t buffer = 0;
    int bits = 0;
    for (const char c : bytes) {
        buffer = (buffer << 8) | static_cast<unsigned char>(c);
        bits += 8;
        // Up to 4 bits can be waiting when a byte arrives, making 12, so one byte may yield two
        // characters.
        while (bits >= 6) {
            bits -= 6;
            text.push_back(alphabet[(buffer >> bits) & 0x3F]);
        }
    }
    // The remaining 2 or 4 bits are moved to the top of a last character: the single byte 77 gives
    // 19 and then 16, "TQ".
    if (bits > 0) {
        text.push_back(alphabet[(buffer << (6 - bits)) & 0x3F]);
    }
    return text;
}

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
        parsed = parseJsonText(gunzip(base64UrlDecode(packed)));
    } catch (const std::exception&) {
        throwWithCause("error decompressing object");
    }
    return isColumnar(parsed) ? decodeColumnarCampaign(parsed) : parsed;
}

std::string packCampaignData(const Json& campaign) {
    return base64UrlEncode(gzip(campaign.dump()));
}

} // namespace tw
