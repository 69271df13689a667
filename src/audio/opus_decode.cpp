// Ogg Opus decoding through libopusfile.
#include "audio/opus_decode.h"

#include <opus/opusfile.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace tw::audio {
namespace {

// Turns an Ogg Opus stream held in memory into interleaved stereo float samples. Both public
// functions go through openStream, which returns an owning handle or throws; checkOpusStream stops
// there, while decodeOpus reads on to the end of the stream. Negative codes from libopusfile
// become std::runtime_error, worded by opusErrorText.
std::string opusErrorText(int code) {
    switch (code) {
    case OP_EREAD:
        return "read error";
    case OP_EFAULT:
        return "internal fault";
    case OP_EIMPL:
        return "uses a feature that is not implemented";
    case OP_EINVAL:
        return "invalid argument";
    case OP_ENOTFORMAT:
        return "not an Ogg Opus stream";
    case OP_EBADHEADER:
        return "bad Opus header";
    case OP_EVERSION:
        return "unsupported Opus version";
    case OP_EBADPACKET:
        return "bad packet";
    case OP_EBADLINK:
        return "bad link";
    case OP_EBADTIMESTAMP:
        return "bad timestamp";
    case OP_HOLE:
        return "gap in the stream";
    default:
        return "error " + std::to_string(code);
    }
}

struct OpusFileCloser {
    void operator()(OggOpusFile* file) const { op_free(file); }
};

// The handle reads from `bytes` in place, so that memory has to outlive it.
std::unique_ptr<OggOpusFile, OpusFileCloser> openStream(std::string_view bytes) {
    int error = 0;
    std::unique_ptr<OggOpusFile, OpusFileCloser> file(
        op_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &error));
    if (!file) {
        throw std::runtime_error("cannot open Opus stream: " + opusErrorText(error));
    }
    return file;
}

} // namespace

void checkOpusStream(std::string_view bytes) {
    // The handle is a temporary, freed at the end of this statement. Audio packets are not decoded
    // into samples here, so damage inside them may surface only in decodeOpus.
    openStream(bytes);
}

AudioBuffer decodeOpus(std::string_view bytes) {
    const auto file = openStream(bytes);
    AudioBuffer buffer;
    // Negative when the length cannot be told; the reserve is then skipped and the vector grows as
    // it is filled.
    const ogg_int64_t total = op_pcm_total(file.get(), -1);
    if (total > 0) {
        buffer.samples.reserve(static_cast<std::size_t>(total) * channelCount);
    }
    // 120 ms at 48 kHz is the longest packet Opus has, so one read never needs more.
    constexpr int chunkFrames = 5760;
    float chunk[chunkFrames * channelCount];
    for (;;) {
        // The capacity is passed in floats but the result counts frames per channel: 960 frames
        // returned means 1920 floats to append.
        const int frames = op_read_float_stereo(file.get(), chunk, chunkFrames * channelCount);
        // OP_HOLE is negative too, so a gap in the stream fails the whole decode.
        if (frames < 0) {
            throw std::runtime_error("cannot decode Opus stream: " + opusErrorText(frames));
        }
        if (frames == 0) {
            break;
        }
        buffer.samples.insert(buffer.samples.end(), chunk, chunk + static_cast<std::ptrdiff_t>(frames) * channelCount);
    }
    return buffer;
}

} // namespace tw::audio
