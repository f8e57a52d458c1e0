/*
 * Runs AudioClip::fromWav on the shipped sounds, on small WAV byte strings built in memory and on
 * damaged input, then checks that loading a scene turns such failures into an error naming the
 * object and field. fromWav returns a clip, or null with an error text, so the good cases print
 * that text when they fail and the bad cases search it. The byte strings come from wavBytes, whose
 * data chunk begins at byte 36 and its samples at byte 44; the tests cut and insert at these
 * offsets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "audio/AudioFixture.h"
#include "platform/AudioClip.h"
#include "support/Headless.h"

namespace ly::test {
namespace {

std::string readFile(const std::string& path) {
    // A file that cannot be opened gives an empty string, which fromWav refuses as "not a WAV
    // file", so a missing sound still fails the test.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The shipped sounds: 22050 Hz mono, the lengths the game's loops and sequences were tuned to,
// clearly audible and never clipped.
TEST(AudioClip, ShippedSoundsLoadAtTheirLengths) {
    const struct { const char* file; float seconds; } sounds[] = {
        {"engine_idle.wav", 2.0f},     {"engine_start.wav", 1.6f}, {"engine_stop.wav", 1.3f},
        {"horn.wav", 0.9f},            {"hydraulic.wav", 2.0f},    {"indicator_tick.wav", 0.7f},
        {"door.wav", 0.7f},            {"coupling.wav", 1.0f},     {"suspension_motor.wav", 1.0f},
        {"suspension_stop.wav", 0.8f}, {"menu_music.wav", 16.0f},
    };
    for (auto& s : sounds) {
        SCOPED_TRACE(s.file);
        std::string error;
        auto clip = AudioClip::fromWav(readFile(std::string(LIFTYARD_SOURCE_DATA) + "/audio/" + s.file),
                                       s.file, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_NEAR(clip->length(), s.seconds, 0.001f);
        int peak = 0;
        // As an int, -32768 becomes 32768, so a sample at the negative limit also counts as
        // clipped below.
        for (int16_t x : clip->samples) peak = std::max(peak, std::abs(int(x)));
        // Integer arithmetic makes this bound 9830, about 30% of full scale.
        EXPECT_GT(peak, 32767 * 3 / 10);
        EXPECT_LT(peak, 32767);
    }
}

TEST(AudioClip, DecodesEightBitStereoAndSkipsOtherChunks) {
    // 8-bit samples are unsigned around 128; a LIST chunk of odd size is padded to even.
    std::string wav = wavBytes(8000, 2, 8, std::string("\x80\xff\x00\x80", 4));
    std::string list = "LIST";
    // The size counts the three letters but not the padding byte, so the loader must step over 8 +
    // 3 + 1 = 12 bytes; without the padding it would look for "data" one byte early.
    put32(list, 3);
    list += "abc";
    list += '\0';
    wav.insert(36, list); // between the format and the data chunk
    std::string error;
    auto clip = AudioClip::fromWav(wav, "t.wav", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, 2);
    // Four one-byte samples over two channels make two frames.
    EXPECT_EQ(clip->frames(), 2u);
    // Each byte becomes (byte - 128) * 256: 0x80 gives 0, 0xff gives 32512, 0x00 gives -32768.
    EXPECT_EQ(clip->samples, (std::vector<int16_t>{0, 127 * 256, -128 * 256, 0}));
    EXPECT_FLOAT_EQ(clip->length(), 2.0f / 8000);
    EXPECT_EQ(clip->path, "t.wav");
}

TEST(AudioClip, BrokenFilesAreClearErrors) {
    std::string pcm;
    put16(pcm, 1000);
    put16(pcm, uint16_t(-1000));
    std::string truncated = wavBytes(22050, 1, 16, pcm);
    // The data chunk still announces 4 bytes, but only 2 are left.
    truncated.resize(truncated.size() - 2);
    std::string noFmt = "RIFF";
    // 12 counts "WAVE", "data" and the 4-byte chunk size, so the lack of a format chunk is the one
    // thing wrong.
    put32(noFmt, 12);
    noFmt += "WAVEdata";
    put32(noFmt, 0);
    // Each case breaks one rule and keeps the rest valid. The 24-bit and three-channel files carry
    // 6 bytes, which is two whole frames and one whole frame, so a partial frame cannot be the
    // reason for the refusal. Cutting at 36 keeps the complete format chunk and drops everything
    // from "data" on.
    const struct { const char* name; std::string bytes; const char* message; } cases[] = {
        {"empty", "", "not a WAV file"},
        {"text", "just some text, not a sound", "not a WAV file"},
        {"truncated", truncated, "runs past the end"},
        {"no format", noFmt, "no format chunk"},
        {"no data", wavBytes(22050, 1, 16, pcm).substr(0, 36), "no data chunk"},
        {"float samples", wavBytes(22050, 1, 32, pcm + pcm, 3), "not PCM"},
        {"24-bit", wavBytes(22050, 1, 24, pcm + pcm.substr(0, 2)), "8- and 16-bit"},
        {"three channels", wavBytes(22050, 3, 16, pcm + pcm.substr(0, 2)), "mono and stereo"},
        {"no samples", wavBytes(22050, 1, 16, ""), "no samples"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(AudioClip::fromWav(c.bytes, "x.wav", error), nullptr);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// A scene naming a clip that is broken or missing does not load, and says which field.
TEST(AudioClip, SceneWithBadClipReportsTheField) {
    // Declared before the game, so the folder is removed only after the game is gone. Only the
    // broken clip is written; the missing one must stay absent.
    DataDir data;
    data.write("audio/t_broken.wav", "RIFF....not a wave at all");
    HeadlessOptions o;
    o.dataDir = data.path();
    HeadlessGame game(o);
    const struct { const char* clip; const char* message; } cases[] = {
        {"audio/t_broken.wav", "not a WAV file"},
        {"audio/t_missing.wav", "cannot be read"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.clip);
        nlohmann::json scene = {{"objects", {{{"name", "Horn"},
                                              {"components", {{{"type", "AudioSource"}, {"clip", c.clip}}}}}}}};
        std::vector<std::string> errors;
        EXPECT_FALSE(game.engine().loadSceneJson(scene, "bad", &errors, "bad.json"));
        // The errors are joined so that the checks do not depend on how many there are or in which
        // order they come.
        std::string all;
        for (auto& e : errors) all += e + "\n";
        EXPECT_NE(all.find("/Horn [AudioSource].clip"), std::string::npos) << all;
        EXPECT_NE(all.find(c.message), std::string::npos) << all;
    }
}

} // namespace
} // namespace ly::test
