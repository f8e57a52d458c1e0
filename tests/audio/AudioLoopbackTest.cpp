// The OpenAL path, heard through a loopback device that mixes into memory.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioFixture.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "support/Headless.h"

namespace ly::test {
namespace {

constexpr int kRate = 44100;
constexpr float kDt = 1.0f / 60.0f;

struct Stereo {
    std::vector<float> left, right;
    float rms(const std::vector<float>& ch) const {
        double s = 0;
        for (float x : ch) s += double(x) * x;
        return ch.empty() ? 0.0f : float(std::sqrt(s / double(ch.size())));
    }
    // Upward zero crossings, first to last, give the frequency without a window or an FFT.
    double frequency() const {
        int first = -1, last = -1, count = 0;
        for (size_t i = 1; i < left.size(); ++i)
            if (left[i - 1] < 0 && left[i] >= 0) {
                if (first < 0) first = int(i);
                last = int(i);
                ++count;
            }
        return count > 1 ? (count - 1) * double(kRate) / (last - first) : 0.0;
    }
};

class Loopback : public ::testing::Test {
protected:
    Loopback() {
        data_.write("audio/t_sine441_2s.wav", sineWav(441, 2.0, 44100));
        data_.write("audio/t_sine441_short.wav", sineWav(441, 0.2, 44100));
        HeadlessOptions o;
        o.dataDir = data_.path();
        o.modules.audio = false;
        game_ = std::make_unique<HeadlessGame>(o);
        auto dev = OpenAlAudioDevice::openLoopback(kRate, whyNoDevice_);
        if (!dev) return;
        device_ = dev.get();
        game_->engine().addModule(std::make_unique<AudioModule>(std::move(dev)));
    }
    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no OpenAL loopback device: " << whyNoDevice_;
    }
    // A camera at the origin looking along +Z (turned by yaw) and a source node "S".
    AudioSource* load(nlohmann::json source, Vec3 at = {}, float cameraYaw = 0) {
        source["type"] = "AudioSource";
        nlohmann::json scene = {
            {"objects",
             {{{"name", "Cam"}, {"rotation", {0, cameraYaw, 0}}, {"components", {{{"type", "Camera"}}}}},
              {{"name", "S"}, {"position", {at.x, at.y, at.z}}, {"components", {source}}}}}};
        game_->load(scene);
        return game_->get<AudioSource>("/S");
    }
    // One game frame, then the next `seconds` of sound as the card would play them.
    Stereo listen(float seconds) {
        game_->frames(1, kDt);
        const int n = int(seconds * kRate);
        std::vector<float> buf(size_t(2 * n));
        device_->render(buf.data(), n);
        Stereo out;
        for (int i = 0; i < n; ++i) {
            out.left.push_back(buf[size_t(2 * i)]);
            out.right.push_back(buf[size_t(2 * i + 1)]);
        }
        return out;
    }
    DataDir data_;
    std::unique_ptr<HeadlessGame> game_;
    OpenAlAudioDevice* device_ = nullptr;
    std::string whyNoDevice_;
};

TEST_F(Loopback, PitchChangesTheFrequency) {
    for (float pitch : {1.0f, 1.5f, 0.75f}) {
        SCOPED_TRACE(pitch);
        AudioSource* s = load({{"clip", "audio/t_sine441_2s.wav"}, {"playOnAwake", true}, {"pitch", pitch}});
        listen(0.05f); // past the start
        EXPECT_NEAR(listen(0.5f).frequency(), 441.0 * pitch, 2.0);
        listen(0.0f); // the next frame reads back where the card is
        EXPECT_TRUE(s->isPlaying());
        EXPECT_NEAR(s->time(), 0.55f * pitch, 0.01f);
    }
}

TEST_F(Loopback, StopAndGroupMuteSilenceTheCard) {
    AudioSource* s = load({{"clip", "audio/t_sine441_2s.wav"}, {"playOnAwake", true},
                           {"loop", true}, {"group", "music"}});
    listen(0.05f);
    const float loud = [&] { auto a = listen(0.2f); return a.rms(a.left); }();
    EXPECT_GT(loud, 0.1f);

    Audio::setEffectsMuted(true); // another group: no change
    listen(0.05f);
    { auto a = listen(0.2f); EXPECT_NEAR(a.rms(a.left), loud, loud * 0.05f); }

    Audio::setMusicMuted(true);
    listen(0.05f);
    { auto a = listen(0.2f); EXPECT_LT(a.rms(a.left), 1e-4f); }
    EXPECT_TRUE(s->isPlaying());

    Audio::setMusicMuted(false);
    listen(0.05f);
    { auto a = listen(0.2f); EXPECT_NEAR(a.rms(a.left), loud, loud * 0.05f); }

    s->stop();
    listen(0.05f);
    { auto a = listen(0.2f); EXPECT_LT(a.rms(a.left), 1e-4f); }
    EXPECT_FALSE(s->isPlaying());
}

// The card decides when a clip or a one-shot is over; the source reads it back.
TEST_F(Loopback, ClipAndOneShotEndOnTheCard) {
    AudioSource* s = load({{"clip", "audio/t_sine441_short.wav"}, {"playOnAwake", true}});
    s->playOneShot(s->clip);
    listen(0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 1);
    EXPECT_EQ(device_->voiceCount(), 2u);
    listen(0.2f);
    listen(0.0f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_EQ(device_->voiceCount(), 0u);
}

// The listener sits on the rendering camera: a sound to the camera's right is louder on the
// right, and turning the camera round puts it on the left.
TEST_F(Loopback, ListenerFollowsTheCamera) {
    for (float yaw : {0.0f, 180.0f}) {
        SCOPED_TRACE(yaw);
        load({{"clip", "audio/t_sine441_2s.wav"}, {"playOnAwake", true}, {"loop", true},
              {"spatialBlend", 1}},
             {4, 0, 0}, yaw);
        listen(0.05f);
        Stereo a = listen(0.2f);
        const float l = a.rms(a.left), r = a.rms(a.right);
        if (yaw == 0) EXPECT_GT(r, 2 * l);
        else EXPECT_GT(l, 2 * r);
        EXPECT_EQ(game_->engine().module<AudioModule>()->listener(), game_->find("/Cam"));
    }
}

} // namespace
} // namespace ly::test
