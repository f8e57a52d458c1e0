#pragma once
// Small WAV files made in the test, in a data folder of their own.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace ly::test {

inline void put16(std::string& s, uint32_t v) { s += char(v & 255); s += char(v >> 8 & 255); }
inline void put32(std::string& s, uint32_t v) { put16(s, v & 0xFFFF); put16(s, v >> 16); }

/// A RIFF/WAVE file: a 16-byte format chunk (format tag 1 = PCM) and a data chunk.
inline std::string wavBytes(int rate, int channels, int bits, const std::string& data,
                            int formatTag = 1) {
    std::string d = "RIFF";
    put32(d, uint32_t(36 + data.size()));
    d += "WAVEfmt ";
    put32(d, 16);
    put16(d, uint32_t(formatTag));
    put16(d, uint32_t(channels));
    put32(d, uint32_t(rate));
    put32(d, uint32_t(rate * channels * bits / 8));
    put16(d, uint32_t(channels * bits / 8));
    put16(d, uint32_t(bits));
    d += "data";
    put32(d, uint32_t(data.size()));
    return d + data;
}

/// 16-bit mono sine (amplitude 0.5) of a frequency and length.
inline std::string sineWav(double hz, double seconds, int rate = 22050) {
    std::string data;
    const int n = int(std::lround(seconds * rate));
    for (int i = 0; i < n; ++i)
        put16(data, uint16_t(int16_t(std::lround(16383 * std::sin(6.283185307179586 * hz * i / rate)))));
    return wavBytes(rate, 1, 16, data);
}

/// A temporary data folder, removed afterwards.
class DataDir {
public:
    DataDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("liftyard-audio-" + std::to_string(rd()));
        std::filesystem::create_directories(path_ / "audio");
    }
    ~DataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    /// Writes a file under the folder (e.g. "audio/tone.wav").
    void write(const std::string& rel, const std::string& bytes) const {
        std::ofstream(path_ / rel, std::ios::binary) << bytes;
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

} // namespace ly::test
