// Reading PCM WAV files into clips.
#include "platform/AudioClip.h"

#include <cstring>

namespace ly {

namespace {

// The top byte is widened to unsigned before the shift: as a plain int, a byte of 128 or more
// shifted by 24 would not fit.
uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

struct WavFormat {
    uint16_t tag = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
};

std::shared_ptr<AudioClip> fail(std::string& error, const char* what) {
    error = what;
    return nullptr;
}

// WAVE_FORMAT_EXTENSIBLE carries the real format in the first two bytes of its sub-format id.
uint16_t formatTag(const unsigned char* fmt, uint32_t size) {
    uint16_t tag = le16(fmt);
    // The sub-format id starts at byte 24 of the chunk, so its first two bytes need a size of at
    // least 26. A shorter chunk keeps 0xFFFE and is refused later as not PCM.
    if (tag == 0xFFFE && size >= 26) tag = le16(fmt + 24);
    return tag;
}

} // namespace

// Walks all chunks before judging the format, so the format and data chunks may come in either
// order and unknown ones are skipped. On failure it returns null with the reason in error.
std::shared_ptr<AudioClip> AudioClip::fromWav(const std::string& bytes, const std::string& path,
                                              std::string& error) {
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
        return fail(error, "not a WAV file (no RIFF/WAVE header)");

    WavFormat f;
    bool haveFmt = false;
    const unsigned char* data = nullptr;
    uint32_t dataSize = 0;
    for (size_t pos = 12; pos + 8 <= n;) {
        const uint32_t size = le32(d + pos + 4);
        const unsigned char* body = d + pos + 8;
        // The loop condition keeps pos + 8 within n, so this subtraction cannot wrap. Passing it
        // means the whole body lies inside the bytes.
        if (size > n - pos - 8) return fail(error, "a chunk runs past the end of the file");
        if (std::memcmp(d + pos, "fmt ", 4) == 0) {
            if (size < 16) return fail(error, "format chunk too short");
            f.tag = formatTag(body, size);
            f.channels = le16(body + 2);
            f.rate = le32(body + 4);
            f.bits = le16(body + 14);
            haveFmt = true;
        } else if (std::memcmp(d + pos, "data", 4) == 0) {
            data = body;
            dataSize = size;
        }
        pos += 8 + size + (size & 1); // chunks are padded to an even size
    }
    if (!haveFmt) return fail(error, "no format chunk");
    if (!data) return fail(error, "no data chunk");
    if (f.tag != 1) return fail(error, "not PCM (only 8- and 16-bit PCM WAV is played)");
    if (f.bits != 8 && f.bits != 16) return fail(error, "only 8- and 16-bit samples are played");
    if (f.channels != 1 && f.channels != 2) return fail(error, "only mono and stereo are played");
    if (f.rate < 1000 || f.rate > 192000) return fail(error, "sample rate out of range");

    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->sampleRate = int(f.rate);
    clip->channels = f.channels;
    const size_t bytesPerFrame = size_t(f.channels) * f.bits / 8;
    // Only whole frames count: 10 data bytes of 16-bit stereo give 10 / 4 = 2 frames, so 4
    // samples, and the last 2 bytes are dropped.
    const size_t count = dataSize / bytesPerFrame * f.channels;
    clip->samples.resize(count);
    // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0 and
    // 255 becomes 32512.
    for (size_t i = 0; i < count; ++i)
        clip->samples[i] = f.bits == 16 ? int16_t(le16(data + 2 * i))
                                        : int16_t((int(data[i]) - 128) * 256);
    if (count == 0) return fail(error, "no samples");
    return clip;
}

} // namespace ly
