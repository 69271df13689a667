// Ogg Opus encoding through libopusenc, into memory.
#include "opus_writer.h"

#include <opus/opusenc.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace tw::sound {

namespace {

// Encodes mono samples into an Ogg Opus file held in a string. libopusenc passes finished bytes to
// appendBytes, which adds them to the string given as user data; closeNothing has nothing to
// release, as encodeOpus owns that string. check turns error codes into exceptions, and the
// deleters then free the encoder and comments. Settings go in before the samples, and the drain
// comes last.
int appendBytes(void* userData, const unsigned char* bytes, opus_int32 length) {
    static_cast<std::string*>(userData)->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    return 0;
}

int closeNothing(void*) {
    return 0;
}

struct EncoderDeleter {
    void operator()(OggOpusEnc* encoder) const { ope_encoder_destroy(encoder); }
};
struct CommentsDeleter {
    void operator()(OggOpusComments* comments) const { ope_comments_destroy(comments); }
};

void check(int result, const char* what) {
    if (result != OPE_OK) {
        throw std::runtime_error(std::string(what) + " failed: " + ope_strerror(result));
    }
}

} // namespace

std::string encodeOpus(const std::vector<float>& samples, int bitrate, const std::string& title) {
    std::string bytes;
    std::unique_ptr<OggOpusComments, CommentsDeleter> comments(ope_comments_create());
    if (!comments) {
        throw std::runtime_error("cannot create Opus comments");
    }
    check(ope_comments_add(comments.get(), "TITLE", title.c_str()), "adding the Opus title");
    OpusEncCallbacks callbacks{appendBytes, closeNothing};
    int error = OPE_OK;
    // The encoder keeps the address of bytes, which is declared earlier and therefore outlives it.
    std::unique_ptr<OggOpusEnc, EncoderDeleter> encoder(
        ope_encoder_create_callbacks(&callbacks, &bytes, comments.get(), 48000, 1, 0, &error));
    check(error, "creating the Opus encoder");
    // An FNV-1a hash of the title replaces the library's random serial, which would change the
    // output on each run. The mask below keeps it within 31 bits, so the signed cast stays
    // non-negative.
    std::uint32_t serial = 2166136261u;
    for (char c : title) {
        serial = (serial ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    check(ope_encoder_ctl(encoder.get(), OPE_SET_SERIALNO(static_cast<opus_int32>(serial & 0x7fffffff))),
          "setting the Ogg serial number");
    check(ope_encoder_ctl(encoder.get(), OPUS_SET_BITRATE(bitrate)), "setting the Opus bitrate");
    check(ope_encoder_ctl(encoder.get(), OPUS_SET_COMPLEXITY(10)), "setting the Opus complexity");
    check(ope_encoder_write_float(encoder.get(), samples.data(), static_cast<int>(samples.size())),
          "encoding Opus audio");
    // Writes out audio still buffered in the encoder; bytes is not a complete file until this
    // succeeds.
    check(ope_encoder_drain(encoder.get()), "finishing the Opus stream");
    return bytes;
}

} // namespace tw::sound
