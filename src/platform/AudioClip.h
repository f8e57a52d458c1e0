#pragma once
/// A sound clip: PCM samples read from a WAV file under data/ (8- or 16-bit, mono or stereo,
/// kept as 16-bit). Clips are shared assets: every field naming the same path shares one clip.
///
/// In scene data a clip is a data-relative path on an asset field, e.g. on a sound source:
///   { "type": "AudioSource", "clip": "audio/engine_idle.wav", "loop": true }
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ly {

class AudioClip {
public:
    static constexpr const char* kAssetType = "AudioClip";

    std::string path;             ///< data-relative path it was loaded from
    int sampleRate = 0;           ///< frames per second
    int channels = 0;             ///< 1 mono, 2 stereo
    std::vector<int16_t> samples; ///< interleaved frames

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    /// Seconds at pitch 1.
    float length() const { return sampleRate > 0 ? float(frames()) / float(sampleRate) : 0.0f; }

    /// Reads a RIFF/WAVE file's bytes (path: where they came from); nullptr with what is wrong
    /// when they are not a PCM WAV this game can play.
    static std::shared_ptr<AudioClip> fromWav(const std::string& bytes, const std::string& path,
                                              std::string& error);
};

} // namespace ly
